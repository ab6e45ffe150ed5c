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

private:
    struct cPending {
        platform::PixelBox box;
        // False for a box joined to keep within maxBoxes: it takes in whatever it overlaps,
        // so making room never cuts boxes into more.
        bool mayCut = true;
    };
    // Places the pending boxes one by one until none is left.
    void settle();
    void remove(size_t at);
    // Joins the two boxes that grow least by it, to make room.
    void joinCheapestPair();

    std::array<platform::PixelBox, maxBoxes + 1> m_boxes{};
    size_t m_count = 0;
    std::vector<cPending> m_pending; // its memory kept from frame to frame
    bool m_whole = false;
    bool m_lines = false;
    uint64_t m_screenArea = 0;
    int32_t m_width = 0, m_height = 0;
};
