#pragma once

#include "platform/gpu/gpuTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Where a frame differs from the last one drawn, in a few boxes of its pixels: changes far
// apart keep boxes of their own, so what lies between them need not be drawn again. Once the
// boxes cover most of the screen, or something changed whose place is not known, the frame
// is whole.
class cChangedBoxes {
public:
    // A box of the picture in its pixels; empty until something is added.
    struct cBox {
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        bool empty() const { return right < left; }
        double area() const { return empty() ? 0.0 : double(right - left) * double(bottom - top); }
        void add(float x, float y);
        void add(const cBox& box);
        // Overlapping, or close enough that the pixels drawn again around each would.
        bool touches(const cBox& box) const;
    };
    static constexpr size_t maxBoxes = 12;

    // Nothing changed yet, on a screen of this size.
    void start(uint32_t width, uint32_t height);
    // Joins the box to those it touches; past the last box, to the one it grows least.
    void add(cBox box);
    // A change that may lie anywhere: the frame is drawn whole.
    void addWholeScreen() { m_whole = true; }
    bool whole() const { return m_whole; }
    bool empty() const { return !m_whole && m_count == 0; }
    // The boxes' areas together (they do not touch).
    double area() const;
    // None once the frame is whole. Only of a named object: a temporary's would dangle.
    std::span<const cBox> boxes() const& { return {m_boxes.data(), m_whole ? 0 : m_count}; }
    std::span<const cBox> boxes() const&& = delete;
    // The whole pixels a box touches, and a pixel round them, within the screen.
    platform::PixelBox pixels(const cBox& box) const;

private:
    std::array<cBox, maxBoxes> m_boxes{};
    size_t m_count = 0;
    bool m_whole = false;
    double m_screenArea = 0;
    float m_width = 0, m_height = 0;
};
