/*
 * Splits a frame's triangles, in draw order, into runs whose estimated pixels fit a budget,
 * keeping where each run starts and each chunk's first index and triangle count. next then hands
 * one run at a time to the plan as per-chunk pieces and moves m_next on, so its calls must follow
 * the frames in order until pending turns false.
 */
#include "engine/redraw/cPictureParts.h"

#include "engine/redraw/cRedraw.h"

#include <algorithm>

void cPictureParts::cut(std::span<const cDrawChunk> chunks, const std::byte* vertices, const uint16_t* indices,
                        uint32_t width, uint32_t height, uint64_t budget)
{
    cancel();
    const bool modelled =
        std::any_of(chunks.begin(), chunks.end(), [](const cDrawChunk& chunk) { return chunk.model != nullptr; });
    if (modelled || budget == 0)
        return;
    const float w = float(width), h = float(height);
    uint64_t filled = 0;
    for (uint32_t at = 0; at < chunks.size(); ++at) {
        const cDrawChunk& chunk = chunks[at];
        m_chunks.push_back({0, chunk.firstIndex, chunk.primitiveCount});
        for (uint32_t p = 0; p < chunk.primitiveCount; ++p) {
            // A shader places the corners where it likes: counted as all of the picture.
            uint64_t pixels = uint64_t(width) * height;
            if (chunk.placedByRecords()) {
                const cFloatBox box = cRedraw::triangleBox(vertices, indices, chunk, p);
                const float across = std::clamp(box.right, 0.0f, w) - std::clamp(box.left, 0.0f, w);
                const float down = std::clamp(box.bottom, 0.0f, h) - std::clamp(box.top, 0.0f, h);
                // Half its box: a sprite's two triangles share one.
                pixels = box.empty() ? 0 : uint64_t(std::max(across, 0.0f) * std::max(down, 0.0f) / 2.0f);
            }
            // A part starts at the first triangle and wherever this one would take a non-empty
            // part past the budget; with a budget of 100 and triangles of 60, 50 and 200 pixels, a
            // part starts at each of the three.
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

void cPictureParts::next(cFramePlan& plan)
{
    plan.whole = false;
    plan.overlaysWhole = false;
    plan.boxCount = 0;
    plan.pieceList.clear();
    plan.pieceEnds.clear();
    plan.indexLists.clear();
    if (!pending())
        return;
    const cStart from = m_starts[m_next];
    // The last part ends at a start past the final chunk, so it takes every remaining triangle.
    const cStart to = m_next + 1 < m_starts.size() ? m_starts[m_next + 1] : cStart{uint32_t(m_chunks.size()), 0};
    ++m_next;
    for (uint32_t at = 0; at < m_chunks.size(); ++at) {
        const uint32_t first = at == from.chunk ? from.triangle : 0;
        const uint32_t end = at == to.chunk ? to.triangle : m_chunks[at].triangles;
        // Each triangle takes three indices; a part that ends at triangle 0 of a chunk gives that
        // chunk no piece.
        if (at >= from.chunk && at <= to.chunk && end > first)
            plan.pieceList.push_back({0, m_chunks[at].firstIndex + 3 * first, end - first});
        // Every chunk gets an end, even with no piece, so pieces(at) holds for each of them.
        plan.pieceEnds.push_back(uint32_t(plan.pieceList.size()));
    }
}

void cPictureParts::cancel()
{
    m_starts.clear();
    m_chunks.clear();
    m_next = 0;
}
