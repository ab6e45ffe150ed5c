#pragma once

#include <array>
#include <cstddef>
#include <span>

// Where a picture changed, in a few boxes of its pixels: changes far apart keep boxes of
// their own, so what lies between them need not be drawn again.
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

    // Joins the box to those it touches; past the last box, to the one it grows least.
    void add(cBox box);
    void clear() { m_count = 0; }
    bool empty() const { return m_count == 0; }
    // The boxes' areas together (they do not touch).
    double area() const;
    std::span<const cBox> boxes() const { return {m_boxes.data(), m_count}; }

private:
    std::array<cBox, maxBoxes> m_boxes{};
    size_t m_count = 0;
};
