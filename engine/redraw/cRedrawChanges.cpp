// The comparison of a frame's records with the last frame drawn: where they changed, triangle
// by triangle, in a few boxes.
#include "engine/redraw/cRedraw.h"

#include "platform/gpu/cTexture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

// The vertex at the chunk's index `at`, counted in its buffer.
size_t cornerAt(const uint16_t* indices, const cDrawChunk& chunk, uint32_t at)
{
    return size_t(chunk.firstVertex) + indices[chunk.firstIndex + at];
}

// The serials listed for each chunk: its textures' and its shader's.
constexpr size_t serialsPerChunk = std::extent_v<decltype(cDrawChunk::textures)> + 1;
// Whether an unpaired chunk went from the last frame or came into this one is told by how many
// chunks line up after it. A few tell it; looking no further keeps short the comparison of a
// frame whose chunks all changed (each look compares states, textures and shader constants).
constexpr uint32_t chunksLookedAhead = 3;

} // namespace

cFloatBox cRedraw::triangleBox(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk, uint32_t p)
{
    cFloatBox box;
    for (uint32_t c = 0; c < 3; ++c) {
        float xy[2];
        std::memcpy(xy, vertices + cornerAt(indices, chunk, 3 * p + c) * spriteVertexBytes, sizeof xy);
        box.add(xy[0], xy[1]);
    }
    return box;
}

cTexelMapping cRedraw::texelMapping(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk,
                                    uint32_t p)
{
    cTexelMapping::cCorner corners[3];
    for (uint32_t c = 0; c < 3; ++c) {
        const std::byte* corner = vertices + cornerAt(indices, chunk, 3 * p + c) * spriteVertexBytes;
        std::memcpy(&corners[c].x, corner, sizeof(float));
        std::memcpy(&corners[c].y, corner + sizeof(float), sizeof(float));
        std::memcpy(&corners[c].u, corner + spriteTexCoordsAt, sizeof(float));
        std::memcpy(&corners[c].v, corner + spriteTexCoordsAt + sizeof(float), sizeof(float));
    }
    const platform::cTexture& texture = *chunk.textures[0];
    return cTexelMapping(corners, float(texture.width()), float(texture.height()));
}

cFloatBox cRedraw::visibleBox(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk,
                              uint32_t p) const
{
    const cFloatBox box = triangleBox(vertices, indices, chunk, p);
    if (!chunk.blendsPlainly() || m_changes.lines() || box.empty())
        return box;
    // A sprite drawn straight: u follows x alone and v follows y alone (a turned one keeps its box).
    const cTexelMapping mapping = texelMapping(vertices, indices, chunk, p);
    if (!mapping.straight())
        return box;
    // The texels it samples, and one more each way for filtering. One past the texture's edge
    // is the first on its other side (textures wrap): harmless where that side is transparent.
    const platform::cTexture& texture = *chunk.textures[0];
    const platform::cVisibleTexels& texels = texture.visibleTexels();
    const platform::PixelBox sampled = mapping.texelsUnder(box);
    const int32_t columns = int32_t(texture.width()), rows = int32_t(texture.height());
    if (sampled.left < -1 || sampled.top < -1 || sampled.left + sampled.width > columns + 1 ||
        sampled.top + sampled.height > rows + 1)
        return box;
    const auto clearSide = [&](int32_t left, int32_t top, int32_t w, int32_t h) {
        return !texels.anyWithin({left, top, w, h});
    };
    if ((sampled.left < 0 && !clearSide(columns - 1, 0, 1, rows)) ||
        (sampled.left + sampled.width > columns && !clearSide(0, 0, 1, rows)) ||
        (sampled.top < 0 && !clearSide(0, rows - 1, columns, 1)) ||
        (sampled.top + sampled.height > rows && !clearSide(0, 0, columns, 1)))
        return box;
    const platform::PixelBox seen = texels.within(sampled);
    if (seen.width == 0)
        return {};
    // Where on the screen those texels, and a texel round them, are sampled.
    const float xa = mapping.screenX(float(seen.left - 1)), xb = mapping.screenX(float(seen.left + seen.width + 1));
    const float ya = mapping.screenY(float(seen.top - 1)), yb = mapping.screenY(float(seen.top + seen.height + 1));
    cFloatBox visible;
    visible.left = std::max(box.left, std::min(xa, xb));
    visible.right = std::min(box.right, std::max(xa, xb));
    visible.top = std::max(box.top, std::min(ya, yb));
    visible.bottom = std::min(box.bottom, std::max(ya, yb));
    return visible.left <= visible.right && visible.top <= visible.bottom ? visible : cFloatBox{};
}

void cRedraw::compareChunks()
{
    const uint32_t chunksNow = uint32_t(m_frame.chunks.size()), chunksThen = uint32_t(m_last.chunks.size());
    uint32_t i = 0, j = 0;
    while ((i < chunksNow || j < chunksThen) && !m_changes.whole()) {
        if (i < chunksNow && j < chunksThen && alike(i, j)) {
            compareTriangles(i++, j++);
            continue;
        }
        // Unpaired, a chunk may be gone from the last frame or come into this one: whichever
        // lines more chunks up after it; neither, it was replaced.
        bool gone = j < chunksThen, come = i < chunksNow;
        if (gone && come) {
            const uint32_t goneRun = alikeRun(i, j + 1), comeRun = alikeRun(i + 1, j);
            if (goneRun && goneRun >= comeRun)
                come = false;
            else if (comeRun)
                gone = false;
        }
        if (gone)
            addTriangles(m_last.vertices.data(), m_last.indices.data(), m_last.chunks[j++]);
        if (come)
            addTriangles(m_frame.vertices, m_frame.indices, m_frame.chunks[i++]);
    }
}

bool cRedraw::alike(uint32_t now, uint32_t then) const
{
    const cDrawChunk &chunk = m_frame.chunks[now], &before = m_last.chunks[then];
    // A model's colour is its look too.
    if (chunk.key() != before.key() || chunk.modelColor != before.modelColor)
        return false;
    const cChunkResources &a = m_frameResources, &b = m_last.resources;
    const auto serials = [](const cChunkResources& r, uint32_t at) { return r.serials.begin() + serialsPerChunk * at; };
    if (!std::equal(serials(a, now), serials(a, now + 1), serials(b, then)))
        return false;
    const uint32_t aFrom = now ? a.constantEnds[now - 1] : 0, bFrom = then ? b.constantEnds[then - 1] : 0;
    return std::equal(a.constants.begin() + aFrom, a.constants.begin() + a.constantEnds[now],
                      b.constants.begin() + bFrom, b.constants.begin() + b.constantEnds[then]);
}

uint32_t cRedraw::alikeRun(uint32_t now, uint32_t then) const
{
    uint32_t n = 0;
    while (n < chunksLookedAhead && now + n < m_frame.chunks.size() && then + n < m_last.chunks.size() &&
           alike(now + n, then + n))
        ++n;
    return n;
}

void cRedraw::triangleKeys(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk,
                           std::vector<uint64_t>& out)
{
    out.clear();
    for (uint32_t p = 0; p < chunk.primitiveCount; ++p) {
        // The corners' bytes mixed a word at a time: a quick first look, the bytes decide.
        uint64_t key = 0;
        for (uint32_t c = 0; c < 3; ++c) {
            const std::byte* corner = vertices + cornerAt(indices, chunk, 3 * p + c) * spriteVertexBytes;
            for (size_t b = 0; b < spriteVertexBytes; b += sizeof(uint64_t)) {
                uint64_t word;
                std::memcpy(&word, corner + b, sizeof word);
                key = (std::rotl(key, 5) ^ word) * 0x9e3779b97f4a7c15ull;
            }
        }
        out.push_back(key);
    }
}

void cRedraw::compareTriangles(uint32_t now, uint32_t then)
{
    const cDrawChunk& chunk = m_frame.chunks[now];
    const cDrawChunk& before = m_last.chunks[then];
    const std::byte* vertices = m_last.vertices.data();
    const uint16_t* indices = m_last.indices.data();
    triangleKeys(vertices, indices, before, m_keysBefore);
    triangleKeys(m_frame.vertices, m_frame.indices, chunk, m_keysNow);
    const auto same = [&](size_t p, size_t q) {
        for (uint32_t c = 0; c < 3; ++c)
            if (std::memcmp(m_frame.vertices +
                                cornerAt(m_frame.indices, chunk, 3 * uint32_t(q) + c) * spriteVertexBytes,
                            vertices + cornerAt(indices, before, 3 * uint32_t(p) + c) * spriteVertexBytes,
                            spriteVertexBytes) != 0)
                return false;
        return true;
    };
    // Triangles kept in the same order draw the same pixels wherever nothing else changed, so a
    // sprite come between others, or two that swapped places, leave the rest where it was.
    if (!m_triangleMatch.match(m_keysBefore, m_keysNow, same)) {
        addTriangles(vertices, indices, before);
        addTriangles(m_frame.vertices, m_frame.indices, chunk);
        return;
    }
    for (uint32_t p = 0; p < before.primitiveCount && !m_changes.whole(); ++p)
        if (!m_triangleMatch.keptBefore(p))
            addChangedTriangle(vertices, indices, before, p);
    for (uint32_t p = 0; p < chunk.primitiveCount && !m_changes.whole(); ++p)
        if (!m_triangleMatch.keptAfter(p))
            addChangedTriangle(m_frame.vertices, m_frame.indices, chunk, p);
}

void cRedraw::addChangedTriangle(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk,
                                 uint32_t p)
{
    // Where such a chunk's change shows is not known: the frame is drawn whole.
    if (!chunk.placedByRecords())
        m_changes.addWholeScreen();
    else
        m_changes.add(visibleBox(vertices, indices, chunk, p));
}

void cRedraw::addTriangles(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk)
{
    // A chunk come or gone that is not placed by its records: whatever it holds.
    if (!chunk.placedByRecords())
        m_changes.addWholeScreen();
    for (uint32_t p = 0; p < chunk.primitiveCount && !m_changes.whole(); ++p)
        m_changes.add(triangleBox(vertices, indices, chunk, p));
}
