// The graphics manager's kept start: a picture of the frame's lower layers, laid back
// each frame instead of drawn, and drawn again only in the boxes where they changed.
#include "engine/devices/cGraphics.h"

#include "platform/gpu/cDevice.h"
#include "platform/gpu/cTexture.h"
#include "platform/window/cWindow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// A kept start must cover this part of the screen in layers to be worth the copy.
constexpr double keptStartScreens = 0.25;
// Whole frames' drawing a shallower start must save before it replaces the kept one.
constexpr double shallowerStartFrames = 4;
// Frames in a row a deeper start must be cheaper before it is kept.
constexpr uint32_t deeperStartFrames = 60;
// The triangles of a kept start may move or change, as long as the boxes where they were
// and are cover no more than this part of the screen.
constexpr double changedScreens = 1.0 / 3;
// What one draw call costs llvmpipe beside its pixels, in pixels: each box drawn again
// draws every chunk of the start once more.
constexpr double drawCallPixels = 300;

} // namespace

cGraphics::cDrawPoint cGraphics::drawFrameStart(bool usesDepth)
{
    platform::cDevice& device = *m_device;
    const bool keptHolds = m_startKept && m_keptStartHolds;
    if (keptHolds && m_frameArea > 0)
        m_betterStartSavings = std::max(0.0, m_betterStartSavings + m_keptStartCost - m_bestStartCost);
    m_deeperStartFrames =
        keptHolds && m_keptStart < m_bestStart && m_bestStartCost < m_keptStartCost ? m_deeperStartFrames + 1 : 0;
    // A deeper start is drawn over the kept one and kept where it drew, once it has lasted (what
    // moves often would soon make it fail); a shallower one needs a whole frame drawn, so it
    // waits until what it would have saved adds up to a few.
    const bool deeper = m_deeperStartFrames > deeperStartFrames;
    const bool shallower = m_bestStart < m_keptStart && m_betterStartSavings > shallowerStartFrames * m_frameArea;
    if (keptHolds && !shallower) {
        if (usesDepth)
            device.clear(platform::clearDepth, m_clearColor, m_clearDepth);
        if (device.restoreKeptPicture()) {
            redrawKeptChanges();
            ++m_framesFromKeptStart;
            if (deeper) {
                drawChunks(m_keptStart, m_bestStart);
                const cChangedBoxes drawn = drawnBoxes(m_keptStart, m_bestStart);
                for (const cChangedBoxes::cBox& box : drawn.boxes()) {
                    const cPixelArea area = pixelArea(box);
                    device.keepPictureBox(area.left, area.top, area.width, area.height);
                }
                m_keptStart = m_bestStart;
                m_betterStartSavings = 0;
                m_deeperStartFrames = 0;
            }
            return m_keptStart;
        }
    }
    m_startKept = false;
    m_betterStartSavings = 0;
    m_deeperStartFrames = 0;
    device.clear(platform::clearTarget | (usesDepth ? platform::clearDepth : 0u), m_clearColor, m_clearDepth);
    if (m_bestStartArea < keptStartScreens * double(m_width) * double(m_height))
        return {};
    drawChunks({}, m_bestStart);
    m_startKept = device.keepPicture();
    m_keptStart = m_bestStart;
    return m_keptStart;
}

void cGraphics::redrawKeptChanges()
{
    platform::cDevice& device = *m_device;
    for (const cChangedBoxes::cBox& box : m_keptChanges.boxes()) {
        const cPixelArea area = pixelArea(box);
        if (area.width <= 0 || area.height <= 0)
            continue;
        // Inside the box the start is drawn as a whole frame draws it, so its pixels are the same.
        device.setScissor(area.left, area.top, area.width, area.height);
        device.clear(platform::clearTarget, m_clearColor, m_clearDepth);
        drawChunks({}, m_keptStart);
        device.keepPictureBox(area.left, area.top, area.width, area.height);
    }
}

cGraphics::cPixelArea cGraphics::pixelArea(const cChangedBoxes::cBox& box) const
{
    // A pixel more each way: the box is of corners, the pixels are whole.
    const float width = float(m_device->width()), height = float(m_device->height());
    const int32_t left = int32_t(std::clamp(std::floor(box.left) - 1.0f, 0.0f, width));
    const int32_t top = int32_t(std::clamp(std::floor(box.top) - 1.0f, 0.0f, height));
    const int32_t right = int32_t(std::clamp(std::ceil(box.right) + 1.0f, 0.0f, width));
    const int32_t bottom = int32_t(std::clamp(std::ceil(box.bottom) + 1.0f, 0.0f, height));
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

cChangedBoxes cGraphics::drawnBoxes(cDrawPoint from, cDrawPoint to) const
{
    // The frame's own records: the last picture is this frame's by the time it is drawn.
    const cShownPicture& shown = m_shown;
    cChangedBoxes boxes;
    const uint32_t last = std::min<uint32_t>(to.primitives ? to.chunk + 1 : to.chunk, shown.chunks.size());
    for (uint32_t at = from.chunk; at < last; ++at) {
        const cDrawChunk& chunk = shown.chunks[at];
        const uint32_t first = at == from.chunk ? from.primitives : 0;
        const uint32_t end = at == to.chunk ? to.primitives : chunk.primitiveCount;
        for (uint32_t p = first; p < end; ++p) {
            cChangedBoxes::cBox box;
            for (uint32_t c = 0; c < 3; ++c) {
                float xy[2];
                const size_t vertex = size_t(chunk.firstVertex) + shown.indices[chunk.firstIndex + 3 * p + c];
                std::memcpy(xy, shown.vertices.data() + vertex * spriteVertexBytes, sizeof xy);
                box.add(xy[0], xy[1]);
            }
            boxes.add(box);
        }
    }
    return boxes;
}

void cGraphics::compareWithLastPicture()
{
    const cShownPicture& shown = m_shown;
    const double screen = double(m_width) * double(m_height);
    m_sameStart = m_bestStart = {};
    m_bestStartArea = m_bestStartCost = 0;
    m_keptStartCost = std::numeric_limits<double>::infinity();
    m_keptStartHolds = false;
    m_frameArea = 0;
    if (m_window && m_window->pictureLosses() != shown.windowLosses)
        return;

    const auto corner = [](const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk, uint32_t at) {
        return vertices + (size_t(chunk.firstVertex) + indices[chunk.firstIndex + at]) * spriteVertexBytes;
    };
    const auto box = [&](const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk, uint32_t p) {
        cChangedBoxes::cBox b;
        for (uint32_t c = 0; c < 3; ++c) {
            float xy[2];
            std::memcpy(xy, corner(vertices, indices, chunk, 3 * p + c), sizeof xy);
            b.add(xy[0], xy[1]);
        }
        return b;
    };
    const auto boxNow = [&](const cDrawChunk& chunk, uint32_t p) { return box(m_vertexWrite, m_indexWrite, chunk, p); };
    const auto boxThen = [&](const cDrawChunk& chunk, uint32_t p) {
        return box(shown.vertices.data(), shown.indices.data(), chunk, p);
    };
    // Pixels a triangle of this frame covers.
    const auto cover = [&](const cDrawChunk& chunk, uint32_t p) {
        float xy[3][2];
        for (uint32_t c = 0; c < 3; ++c)
            std::memcpy(xy[c], corner(m_vertexWrite, m_indexWrite, chunk, 3 * p + c), sizeof xy[c]);
        return std::abs((xy[1][0] - xy[0][0]) * (xy[2][1] - xy[0][1]) - (xy[2][0] - xy[0][0]) * (xy[1][1] - xy[0][1])) /
               2.0;
    };
    // What a model, a callback or a shader draws is not all in the records, and the kept
    // picture holds no depth.
    const auto plain = [](const cDrawChunk& chunk) {
        return !chunk.model && !chunk.draw && !chunk.shader && !(chunk.flags & renderWriteToStencil);
    };
    // The pixels the whole frame draws: what a start laid back saves is counted against it.
    double& frameArea = m_frameArea;
    frameArea = 0;
    for (const cDrawChunk& chunk : m_chunks)
        if (!chunk.model && !chunk.draw)
            for (uint32_t p = 0; p < chunk.primitiveCount; ++p)
                frameArea += cover(chunk, p);
    const size_t shownVertices = shown.vertices.size() / spriteVertexBytes;
    for (const cDrawChunk& before : shown.chunks)
        for (uint32_t at = 0; at < 3 * before.primitiveCount; ++at)
            if (size_t(before.firstVertex) + shown.indices[before.firstIndex + at] >= shownVertices)
                return;
    // Drawn alike: the same states and textures, wherever the chunks lie in the buffers.
    const auto alike = [&](uint32_t i, uint32_t j) {
        const cDrawChunk& chunk = m_chunks[i];
        const cDrawChunk& before = shown.chunks[j];
        if (!plain(chunk) || !plain(before))
            return false;
        cDrawChunk key = before;
        key.firstIndex = chunk.firstIndex;
        key.firstVertex = chunk.firstVertex;
        key.primitiveCount = chunk.primitiveCount;
        key.vertexCount = chunk.vertexCount;
        for (uint32_t stage = 0; stage < 2; ++stage)
            if ((chunk.textures[stage] ? chunk.textures[stage]->serial() : 0) != shown.resources[3 * j + stage])
                return false;
        return key == chunk;
    };

    // A place past a chunk's last triangle is the next chunk's start.
    const auto whole = [&](cDrawPoint at) {
        return at.chunk < m_chunks.size() && at.primitives && at.primitives >= m_chunks[at.chunk].primitiveCount
                   ? cDrawPoint{at.chunk + 1, 0}
                   : at;
    };
    cChangedBoxes changes;
    double area = 0;
    // The kept start as this frame's chunks place it (a chunk come or gone below moves it), and
    // the pixels this frame's triangles below it cover.
    bool keptPlaced = false, keptLost = false;
    cDrawPoint keptNow;
    double keptArea = 0;
    const auto belowKeptNow = [&](cDrawPoint at) { return m_startKept && (!keptPlaced || at < keptNow); };
    const auto belowKeptThen = [&](cDrawPoint at) { return m_startKept && at < m_keptStart; };
    const auto placeKept = [&](uint32_t i, uint32_t j, bool paired) {
        if (!m_startKept || keptPlaced || j != m_keptStart.chunk)
            return;
        keptPlaced = true;
        keptNow = whole({i, m_keptStart.primitives});
        keptLost = m_keptStart.primitives && !paired;
    };
    // A start ending here: laid back, drawn again in the boxes of its changes, the rest drawn.
    const auto weigh = [&](cDrawPoint at, const cChangedBoxes& boxes, double startArea) {
        const double chunks = double(at.chunk) + (at.primitives ? 1.0 : 0.0);
        return boxes.area() * startArea / screen + double(boxes.boxes().size()) * chunks * drawCallPixels +
               (frameArea - startArea);
    };
    const auto candidate = [&](cDrawPoint place) {
        const cDrawPoint at = whole(place);
        const double cost = weigh(at, changes, area);
        if (at == cDrawPoint{} || cost < m_bestStartCost) {
            m_bestStart = at;
            m_bestStartCost = cost;
            m_bestStartArea = area;
        }
    };
    // Notes where a triangle was or is as changed; false when the changes spread too wide.
    const auto change = [&](const cChangedBoxes::cBox& where, bool belowKept) {
        cChangedBoxes grown = changes;
        grown.add(where);
        if (grown.area() > changedScreens * screen)
            return false;
        changes = grown;
        if (belowKept)
            m_keptChanges.add(where);
        return true;
    };
    const auto drawnNow = [&](const cDrawChunk& chunk, uint32_t i, uint32_t p) {
        area += cover(chunk, p);
        if (belowKeptNow({i, p}))
            keptArea += cover(chunk, p);
    };
    const auto end = [&](cDrawPoint place) {
        const cDrawPoint at = whole(place);
        candidate(at);
        m_sameStart = at;
        m_keptStartHolds = keptPlaced && !keptLost && keptNow <= at;
        if (m_keptStartHolds) {
            m_keptStart = keptNow;
            m_keptStartCost = weigh(keptNow, m_keptChanges, keptArea);
        }
    };

    candidate({});
    uint32_t i = 0, j = 0;
    const uint32_t chunksNow = uint32_t(m_chunks.size()), chunksThen = uint32_t(shown.chunks.size());
    // How many chunks in a row from here are drawn alike in both frames (a few looked at).
    const auto run = [&](uint32_t now, uint32_t then) {
        uint32_t n = 0;
        while (n < 3 && now + n < chunksNow && then + n < chunksThen && alike(now + n, then + n))
            ++n;
        return n;
    };
    while (i < chunksNow && j < chunksThen) {
        const cDrawChunk& chunk = m_chunks[i];
        const cDrawChunk& before = shown.chunks[j];
        const bool paired = alike(i, j);
        // Unpaired, a chunk may be gone from the last frame or come into this one: whichever
        // lines more chunks up after it.
        const uint32_t goneRun = paired ? 0 : run(i, j + 1), comeRun = paired ? 0 : run(i + 1, j);
        if (goneRun && goneRun >= comeRun) {
            // A chunk gone from below this one.
            placeKept(i, j, false);
            for (uint32_t p = 0; p < before.primitiveCount; ++p)
                if (!change(boxThen(before, p), belowKeptThen({j, p})))
                    return end({i, 0});
            ++j;
            continue;
        }
        if (comeRun) {
            // A chunk come in below the next one.
            candidate({i, 0});
            for (uint32_t p = 0; p < chunk.primitiveCount; ++p) {
                if (!change(boxNow(chunk, p), belowKeptNow({i, p})))
                    return end({i, p});
                drawnNow(chunk, i, p);
            }
            ++i;
            continue;
        }
        placeKept(i, j, paired);
        if (!plain(chunk) || !plain(before))
            return end({i, 0});
        // Triangle by triangle: the same corners, every byte of them, or a change where it was and is.
        const uint32_t common = paired ? std::min(chunk.primitiveCount, before.primitiveCount) : 0;
        for (uint32_t p = 0; p < common; ++p) {
            bool changed = false;
            for (uint32_t c = 0; c < 3 && !changed; ++c)
                changed = std::memcmp(corner(m_vertexWrite, m_indexWrite, chunk, 3 * p + c),
                                      corner(shown.vertices.data(), shown.indices.data(), before, 3 * p + c),
                                      spriteVertexBytes) != 0;
            if (changed) {
                candidate({i, p});
                if (!change(boxThen(before, p), belowKeptThen({j, p})) ||
                    !change(boxNow(chunk, p), belowKeptNow({i, p})))
                    return end({i, p});
            }
            drawnNow(chunk, i, p);
        }
        // Triangles gone, then triangles new.
        if (common < std::max(chunk.primitiveCount, before.primitiveCount))
            candidate({i, common});
        for (uint32_t p = common; p < before.primitiveCount; ++p)
            if (!change(boxThen(before, p), belowKeptThen({j, p})))
                return end({i, common});
        for (uint32_t p = common; p < chunk.primitiveCount; ++p) {
            if (!change(boxNow(chunk, p), belowKeptNow({i, p})))
                return end({i, p});
            drawnNow(chunk, i, p);
        }
        ++i;
        ++j;
    }
    // Chunks the last frame drew past this one's last: gone where the kept picture shows them.
    for (; j < chunksThen; ++j) {
        placeKept(i, j, false);
        if (!plain(shown.chunks[j]))
            return end({i, 0});
        for (uint32_t p = 0; p < shown.chunks[j].primitiveCount; ++p)
            if (belowKeptThen({j, p}) && !change(boxThen(shown.chunks[j], p), true))
                return end({i, 0});
    }
    placeKept(i, j, false);
    end({i, 0});
}
