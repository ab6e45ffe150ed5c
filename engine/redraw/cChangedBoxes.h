#pragma once

#include "engine/base/cFloatBox.h"
#include "platform/gpu/gpuTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Where a frame differs from the last one drawn, in a few boxes of whole pixels that share none:
// changes far apart keep boxes of their own, so what lies between them need not be drawn again,
// and boxes that overlap are joined only where the pixels between them cost less than another
// box would. Once the boxes cover most of the screen, or something changed whose place is not
// known, the frame is whole.
class cChangedBoxes {
public:
    static constexpr size_t maxBoxes = 24;

    // Nothing changed yet, on a screen of this size.
    void start(uint32_t width, uint32_t height);
    // The box's pixels change: they join the boxes, which still share none.
    void add(const cFloatBox& box);
    // A change that may lie anywhere: the frame is drawn whole.
    void addWholeScreen() { m_whole = true; }
    bool whole() const { return m_whole; }
    bool empty() const { return !m_whole && m_count == 0; }
    // The pixels in the boxes.
    uint64_t area() const;
    // None once the frame is whole. Only of a named object: a temporary's would dangle.
    std::span<const platform::PixelBox> boxes() const& { return {m_boxes.data(), m_whole ? 0 : m_count}; }
    std::span<const platform::PixelBox> boxes() const&& = delete;
    // Triangles drawn as lines or points: those reach a pixel beyond their corners.
    void setLines(bool on) { m_lines = on; }
    bool lines() const { return m_lines; }
    // The pixels, within the screen, that a filled triangle whose corners lie in the box may cover.
    platform::PixelBox pixels(const cFloatBox& box) const;

    // The passes the last add took: each joins in a box, cuts a piece or places a box. Never more
    // than maxPasses (see settle).
    size_t passes() const { return m_passes; }
    static constexpr size_t maxPasses = maxBoxes * maxBoxes + 3 * maxBoxes + 3;

private:
    // Places the box among the others, which it then shares no pixels with.
    void settle(platform::PixelBox box);
    // Joins into the box every box it overlaps (with cheapOnly, only those whose joining costs
    // less than cutting around them), again as it grows; false when one already held it.
    bool takeIn(platform::PixelBox& box, bool cheapOnly);
    // The pieces of the box being placed, less what the box at `at` covers.
    void cutAround(size_t at);
    // Adds the box, joined with whatever it overlaps.
    void place(platform::PixelBox box);
    void remove(size_t at);
    // Joins the two boxes that grow least by it, to make room.
    void joinCheapestPair();
    // False, with the frame whole, once the passes went past maxPasses: a guard should the
    // reasoning in settle ever be broken.
    bool pass();

    std::array<platform::PixelBox, maxBoxes + 1> m_boxes{};
    size_t m_count = 0;
    std::vector<platform::PixelBox> m_pieces; // its memory kept from frame to frame
    size_t m_passes = 0;
    bool m_whole = false;
    bool m_lines = false;
    uint64_t m_screenArea = 0;
    int32_t m_width = 0, m_height = 0;
};
