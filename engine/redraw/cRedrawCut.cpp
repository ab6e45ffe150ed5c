// The cutting of the last frame's chunks into the boxes where it changed: in each box only the
// triangles that reach into it.
#include "engine/redraw/cRedraw.h"

#include "platform/gpu/cTexture.h"

#include <algorithm>
#include <cstring>

namespace {

// Whether what lies in the box of corners may show in the pixels: a pixel to spare each way, as
// a triangle's corners lie on pixel centres or between them.
bool reaches(const cFloatBox& b, const platform::PixelBox& box)
{
    return !b.empty() && b.right + 1.0f >= float(box.left) && b.left - 1.0f <= float(box.left + box.width) &&
           b.bottom + 1.0f >= float(box.top) && b.top - 1.0f <= float(box.top + box.height);
}

} // namespace

void cRedraw::readTriangles(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk)
{
    m_triangleMappings.clear();
    for (uint32_t p = 0; p < chunk.primitiveCount; ++p)
        m_triangleBoxes.push_back(triangleBox(vertices, indices, chunk, p));
    if (chunk.blendsPlainly() && !m_changes.lines())
        for (uint32_t p = 0; p < chunk.primitiveCount; ++p)
            m_triangleMappings.push_back(texelMapping(vertices, indices, chunk, p));
}

bool cRedraw::clearIn(const cDrawChunk& chunk, uint32_t p, const platform::PixelBox& box) const
{
    const cTexelMapping& mapping = m_triangleMappings[p];
    if (!mapping.straight())
        return false;
    const cFloatBox& corners = m_triangleBoxes[p];
    cFloatBox part;
    part.left = std::max(corners.left, float(box.left));
    part.top = std::max(corners.top, float(box.top));
    part.right = std::min(corners.right, float(box.left + box.width));
    part.bottom = std::min(corners.bottom, float(box.top + box.height));
    if (part.empty() || part.bottom < part.top)
        return false;
    const platform::PixelBox texels = mapping.texelsUnder(part);
    const platform::cTexture& texture = *chunk.textures[0];
    // Past the texture's edge it wraps: kept rather than looked for on the other side.
    if (texels.left < 0 || texels.top < 0 || texels.left + texels.width > int32_t(texture.width()) ||
        texels.top + texels.height > int32_t(texture.height()))
        return false;
    return !texture.visibleTexels().anyWithin(texels);
}

void cRedraw::cutIntoBoxes(uint32_t indexFrom, uint32_t indexCapacity)
{
    const std::byte* vertices = m_last.vertices.data();
    const uint16_t* indices = m_last.indices.data();
    const std::span<const platform::PixelBox> boxes = m_plan.boxes();
    std::vector<cFramePlan::cPiece>& pieces = m_plan.pieceList;
    std::vector<uint16_t>& lists = m_plan.indexLists;
    m_plan.indexListsFrom = indexFrom;
    // The triangles that reach into a box are listed again after the frame's own indices, so
    // the driver sets up none that lie outside it.
    const size_t free = indexCapacity > indexFrom ? indexCapacity - indexFrom : 0;
    size_t listed = 0;
    for (uint32_t at = 0; at < m_last.chunks.size(); ++at) {
        const cDrawChunk& chunk = m_last.chunks[at];
        // Each triangle's box read once, for all the boxes.
        m_triangleBoxes.clear();
        for (uint32_t b = 0; b < boxes.size(); ++b) {
            const platform::PixelBox& box = boxes[b];
            // What a model or a shader draws is not where its records lie.
            if (!chunk.placedByRecords()) {
                pieces.push_back({b, chunk.firstIndex, chunk.primitiveCount});
                continue;
            }
            if (at >= m_last.chunkBounds.size() || !reaches(m_last.chunkBounds[at], box))
                continue;
            if (m_triangleBoxes.empty())
                readTriangles(vertices, indices, chunk);
            const size_t from = listed;
            uint32_t first = chunk.primitiveCount, end = 0, count = 0;
            for (uint32_t p = 0; p < chunk.primitiveCount; ++p) {
                if (!reaches(m_triangleBoxes[p], box) || (!m_triangleMappings.empty() && clearIn(chunk, p, box)))
                    continue;
                first = std::min(first, p);
                end = p + 1;
                ++count;
                if (listed + 3 <= free)
                    lists.insert(lists.end(), indices + chunk.firstIndex + 3 * p,
                                 indices + chunk.firstIndex + 3 * p + 3);
                listed += 3;
            }
            if (!count)
                continue;
            if (listed <= free)
                pieces.push_back({b, uint32_t(indexFrom + from), count});
            else // no room left: the run from the first triangle that reaches in to the last
                pieces.push_back({b, chunk.firstIndex + 3 * first, end - first});
        }
        if (!chunk.model)
            for (size_t piece = at ? m_plan.pieceEnds[at - 1] : 0; piece < pieces.size(); ++piece)
                m_trianglesInBoxes += pieces[piece].triangles;
        m_plan.pieceEnds.push_back(uint32_t(pieces.size()));
    }
}
