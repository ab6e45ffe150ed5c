#pragma once
// A whole picture drawn over a few frames where drawing it at once would hold the game's thread
// too long (the software rasteriser spends about 8 ms on one busy level's picture): the frame's
// triangles in draw order, cut into parts of about a budget of pixels each. Each frame draws the
// next part from its own records, which must equal those the parts were cut from, and only the
// frame of the last part is shown.
#include "engine/records/cDrawChunk.h"
#include "engine/redraw/cFramePlan.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class cPictureParts {
public:
    // Cuts the records into parts that each cover at most `budget` pixels of a picture of this
    // size, a triangle counted as half the pixels of its box there (one larger than that is a
    // part of its own). Records a model draws, or that fit one part, are not cut: none pending.
    void cut(std::span<const cDrawChunk> chunks, const std::byte* vertices, const uint16_t* indices, uint32_t width,
             uint32_t height, uint64_t budget);
    // Parts are left to draw.
    bool pending() const { return m_next < m_starts.size(); }
    // Some part was drawn already: the picture holds the parts so far.
    bool started() const { return m_next > 0; }
    // The next part into the plan as its pieces, none in a box (no scissor); the chunks are those cut.
    void next(cFramePlan& plan);
    void cancel();

private:
    // Where a part starts: a chunk, and a triangle in it.
    struct cStart {
        uint32_t chunk = 0;
        uint32_t triangle = 0;
    };
    std::vector<cStart> m_starts;
    // The first index and triangles of each chunk, as cut.
    std::vector<cFramePlan::cPiece> m_chunks;
    size_t m_next = 0;
};
