#include "engine/redraw/cRedraw.h"

#include "platform/gpu/cTexture.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

void cRedraw::listResources(std::span<const cDrawChunk> chunks, cChunkResources& out)
{
    out.serials.clear();
    out.constants.clear();
    out.constantEnds.clear();
    for (const cDrawChunk& chunk : chunks) {
        for (const platform::cTexture* texture : chunk.textures)
            out.serials.push_back(texture ? texture->serial() : 0);
        out.serials.push_back(chunk.shader);
        if (chunk.shaderConstants)
            for (const cShaderConstant& constant : *chunk.shaderConstants)
                if (constant.data)
                    out.constants.insert(out.constants.end(), constant.data,
                                         constant.data + 4 * size_t(constant.count));
        out.constantEnds.push_back(uint32_t(out.constants.size()));
    }
}

void cRedraw::findChanges(const cRecords& frame, std::span<const cOverlayLook> overlays, uint64_t windowLosses,
                          uint32_t width, uint32_t height)
{
    m_frame = frame;
    m_overlaysWhole = false;
    m_sameRecords = false;
    m_overlaysNow.resize(overlays.size());
    for (size_t at = 0; at < overlays.size(); ++at) {
        cOverlayKept& now = m_overlaysNow[at];
        now.shows.assign(overlays[at].shows.begin(), overlays[at].shows.end());
        now.where = overlays[at].where;
        now.anywhere = overlays[at].anywhere;
    }
    m_changes.start(width, height);
    listResources(frame.chunks, m_frameResources);
    findSharedChunks(frame);
    m_lowerKnown = m_lowerLimit > 0 && frame.chunks.size() >= m_lowerLimit && m_last.chunks.size() >= m_lowerLimit;
    m_lowerCount = 0;
    m_inLower = false;
    if (m_mustDraw || windowLosses != m_last.windowLosses ||
        std::any_of(frame.chunks.begin(), frame.chunks.end(), [](const cDrawChunk& c) { return c.model; })) {
        m_changes.addWholeScreen();
        return;
    }
    // An overlay that came or went since the last frame drawn counts as changed.
    for (size_t at = 0; at < m_overlaysNow.size(); ++at) {
        const cOverlayKept& now = m_overlaysNow[at];
        const cOverlayKept* then = at < m_overlaysThen.size() ? &m_overlaysThen[at] : nullptr;
        if (then && then->shows == now.shows)
            continue;
        if (!then) {
            m_changes.addWholeScreen();
        } else if (then->anywhere || now.anywhere) {
            // Over all of the picture, but the records under it may still have changed in boxes.
            m_overlaysWhole = true;
        } else {
            m_changes.add(then->where);
            m_changes.add(now.where);
        }
    }
    if (m_overlaysThen.size() > m_overlaysNow.size())
        m_changes.addWholeScreen();
    if (m_changes.whole())
        return;
    // The same records byte for byte: nothing moved.
    const size_t vertexBytes = size_t(frame.vertexCount) * spriteVertexBytes;
    if (std::equal(frame.chunks.begin(), frame.chunks.end(), m_last.chunks.begin(), m_last.chunks.end()) &&
        m_frameResources == m_last.resources && vertexBytes == m_last.vertices.size() &&
        frame.indexCount == m_last.indices.size() &&
        // An empty frame has no buffers to compare: memcmp takes no null pointer, even for no bytes.
        (!vertexBytes || std::memcmp(frame.vertices, m_last.vertices.data(), vertexBytes) == 0) &&
        (!frame.indexCount ||
         std::memcmp(frame.indices, m_last.indices.data(), frame.indexCount * sizeof(uint16_t)) == 0)) {
        m_sameRecords = true;
        return;
    }
    compareChunks();
}

void cRedraw::findSharedChunks(const cRecords& frame)
{
    m_sharedChunks = 0;
    if (!m_sharedWanted)
        return;
    constexpr size_t serials = std::extent_v<decltype(cDrawChunk::textures)> + 1;
    const size_t shared = std::min(frame.chunks.size(), m_last.chunks.size());
    const size_t lastVertices = m_last.vertices.size() / spriteVertexBytes;
    uint32_t at = 0;
    for (; at < shared; ++at) {
        const cDrawChunk& chunk = frame.chunks[at];
        if (!(chunk == m_last.chunks[at]) || !chunk.placedByRecords())
            break;
        const size_t serialFrom = serials * at, constantsFrom = at ? m_frameResources.constantEnds[at - 1] : 0,
                     lastConstantsFrom = at ? m_last.resources.constantEnds[at - 1] : 0;
        if (!std::equal(m_frameResources.serials.begin() + ptrdiff_t(serialFrom),
                        m_frameResources.serials.begin() + ptrdiff_t(serialFrom + serials),
                        m_last.resources.serials.begin() + ptrdiff_t(serialFrom)) ||
            !std::equal(m_frameResources.constants.begin() + ptrdiff_t(constantsFrom),
                        m_frameResources.constants.begin() + ptrdiff_t(m_frameResources.constantEnds[at]),
                        m_last.resources.constants.begin() + ptrdiff_t(lastConstantsFrom),
                        m_last.resources.constants.begin() + ptrdiff_t(m_last.resources.constantEnds[at])))
            break;
        const size_t vertexEnd = size_t(chunk.firstVertex) + chunk.vertexCount,
                     indexEnd = size_t(chunk.firstIndex) + 3 * size_t(chunk.primitiveCount);
        if (vertexEnd > frame.vertexCount || vertexEnd > lastVertices || indexEnd > frame.indexCount ||
            indexEnd > m_last.indices.size())
            break;
        if (chunk.vertexCount && std::memcmp(frame.vertices + size_t(chunk.firstVertex) * spriteVertexBytes,
                                             m_last.vertices.data() + size_t(chunk.firstVertex) * spriteVertexBytes,
                                             size_t(chunk.vertexCount) * spriteVertexBytes) != 0)
            break;
        if (chunk.primitiveCount &&
            std::memcmp(frame.indices + chunk.firstIndex, m_last.indices.data() + chunk.firstIndex,
                        3 * size_t(chunk.primitiveCount) * sizeof(uint16_t)) != 0)
            break;
    }
    m_sharedChunks = at;
}

void cRedraw::noteLowerChange(const cFloatBox& box)
{
    if (!m_inLower || !m_lowerKnown || box.empty())
        return;
    if (m_lowerCount == m_lowerChanges.size())
        m_lowerKnown = false;
    else
        m_lowerChanges[m_lowerCount++] = box;
}

bool cRedraw::addLastAboveShared(uint64_t extra)
{
    // Tried on a copy (its memory kept from try to try): a try that costs too much leaves the
    // boxes as they were.
    cChangedBoxes& tried = m_triedChanges;
    tried = m_changes;
    for (size_t at = m_sharedChunks; at < m_last.chunks.size(); ++at) {
        const cDrawChunk& chunk = m_last.chunks[at];
        if (!chunk.placedByRecords())
            return false;
        for (uint32_t p = 0; p < chunk.primitiveCount; ++p) {
            tried.add(triangleBox(m_last.vertices.data(), m_last.indices.data(), chunk, p));
            if (tried.whole())
                return false;
        }
    }
    if (tried.area() > m_changes.area() + extra)
        return false;
    std::swap(m_changes, tried);
    return true;
}

void cRedraw::keep(const cRecords& frame, uint64_t windowLosses)
{
    m_mustDraw = false;
    m_last.windowLosses = windowLosses;
    std::swap(m_overlaysThen, m_overlaysNow);
    m_last.chunks.assign(frame.chunks.begin(), frame.chunks.end());
    m_last.vertices.assign(frame.vertices, frame.vertices + size_t(frame.vertexCount) * spriteVertexBytes);
    m_last.indices.assign(frame.indices, frame.indices + frame.indexCount);
    std::swap(m_last.resources, m_frameResources);
    m_last.chunkBounds.resize(frame.chunks.size());
    for (size_t at = 0; at < frame.chunks.size(); ++at) {
        cFloatBox& bounds = m_last.chunkBounds[at] = {};
        for (uint32_t p = 0; p < frame.chunks[at].primitiveCount; ++p)
            bounds.add(triangleBox(frame.vertices, frame.indices, frame.chunks[at], p));
    }
}

void cRedraw::hold(bool offScreen, bool inPicture)
{
    m_held = true;
    m_heldInPicture = inPicture;
    m_heldOffScreen = offScreen;
    m_heldTexturesGone = platform::cTexture::gone();
    // What the window shows once it is back is not known.
    if (offScreen)
        m_mustDraw = true;
}

bool cRedraw::heldToDraw() const
{
    return m_held && !m_heldInPicture && platform::cTexture::gone() == m_heldTexturesGone;
}

const cFramePlan& cRedraw::planFrame(const cFramePlan::cClear& clear, bool picturePersists, uint32_t indexFrom,
                                     uint32_t indexCapacity, bool recordsAtHand)
{
    m_plan.clear = clear;
    m_plan.boxCount = 0;
    m_plan.pieceList.clear();
    m_plan.pieceEnds.clear();
    m_plan.indexLists.clear();
    m_plan.whole = m_changes.whole() || m_wholeFrames || !picturePersists || (m_overlaysWhole && !recordsAtHand);
    m_plan.overlaysWhole = !m_plan.whole && m_overlaysWhole;
    if (m_plan.whole)
        return m_plan;
    for (const platform::PixelBox& pixels : m_changes.boxes()) {
        m_plan.boxList[m_plan.boxCount++] = pixels;
        m_pixelsInBoxes += uint64_t(pixels.width) * uint64_t(pixels.height);
    }
    if (m_plan.boxCount)
        cutIntoBoxes(indexFrom, indexCapacity);
    ++m_framesInBoxes;
    return m_plan;
}
