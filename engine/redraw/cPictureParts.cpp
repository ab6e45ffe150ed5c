#include "engine/redraw/cPictureParts.h"

#include <algorithm>

void cPictureParts::cut(const cRedraw::cRecords& records, uint32_t width, uint32_t height, uint64_t budget)
{
    cancel();
    const bool modelled = std::any_of(records.chunks.begin(), records.chunks.end(),
                                      [](const cDrawChunk& chunk) { return chunk.model != nullptr; });
    if (modelled || budget == 0)
        return;
    const float w = float(width), h = float(height);
    uint64_t filled = 0;
    for (uint32_t at = 0; at < records.chunks.size(); ++at) {
        const cDrawChunk& chunk = records.chunks[at];
        m_chunks.push_back({0, chunk.firstIndex, chunk.primitiveCount});
        for (uint32_t p = 0; p < chunk.primitiveCount; ++p) {
            // A shader places the corners where it likes: counted as all of the picture.
            uint64_t pixels = uint64_t(width) * height;
            if (chunk.placedByRecords()) {
                const cFloatBox box = cRedraw::triangleBox(records.vertices, records.indices, chunk, p);
                const float across = std::clamp(box.right, 0.0f, w) - std::clamp(box.left, 0.0f, w);
                const float down = std::clamp(box.bottom, 0.0f, h) - std::clamp(box.top, 0.0f, h);
                // Half its box: a sprite's two triangles share one.
                pixels = box.empty() ? 0 : uint64_t(std::max(across, 0.0f) * std::max(down, 0.0f) / 2.0f);
            }
            if (m_starts.empty() || (filled > 0 && filled + pixels > budget)) {
                m_starts.push_back({at, p});
                filled = 0;
            }
            filled += pixels;
        }
    }
    if (m_starts.size() < 2)
        cancel();
}

const cFramePlan& cPictureParts::next()
{
    m_plan.whole = false;
    m_plan.overlaysWhole = false;
    m_plan.boxCount = 0;
    m_plan.pieceList.clear();
    m_plan.pieceEnds.clear();
    m_plan.indexLists.clear();
    if (!pending())
        return m_plan;
    const cStart from = m_starts[m_next];
    const cStart to = m_next + 1 < m_starts.size() ? m_starts[m_next + 1] : cStart{uint32_t(m_chunks.size()), 0};
    ++m_next;
    for (uint32_t at = 0; at < m_chunks.size(); ++at) {
        const uint32_t first = at == from.chunk ? from.triangle : 0;
        const uint32_t end = at == to.chunk ? to.triangle : m_chunks[at].triangles;
        if (at >= from.chunk && at <= to.chunk && end > first)
            m_plan.pieceList.push_back({0, m_chunks[at].firstIndex + 3 * first, end - first});
        m_plan.pieceEnds.push_back(uint32_t(m_plan.pieceList.size()));
    }
    return m_plan;
}

void cPictureParts::cancel()
{
    m_starts.clear();
    m_chunks.clear();
    m_next = 0;
}
