#pragma once
// Boxes of the picture and their arithmetic, shared by all that places or joins them: the
// changed boxes a frame is drawn in, the boxes a present lays and the copies it hands the window.
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// A box of the picture in whole pixels, rows from the top.
struct PixelBox {
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PixelBox&) const = default;
};

inline int32_t boxRight(const PixelBox& box)
{
    return box.left + box.width;
}
inline int32_t boxBottom(const PixelBox& box)
{
    return box.top + box.height;
}
inline PixelBox boxFromCorners(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return {left, top, right - left, bottom - top};
}
bool boxesOverlap(const PixelBox& a, const PixelBox& b);
bool boxContains(const PixelBox& outer, const PixelBox& inner);

int64_t boxArea(const PixelBox& box);
// The smallest box holding both.
PixelBox boxBounds(const PixelBox& a, const PixelBox& b);
// The pixels the bounds of the two take that neither holds.
int64_t joiningWaste(const PixelBox& a, const PixelBox& b);

struct BoxPair {
    size_t first = 0, second = 1;
    int64_t waste = 0;
};
// The two boxes (of at least two) whose bounds waste the fewest pixels, the first found of equals.
BoxPair cheapestPair(std::span<const PixelBox> boxes);

} // namespace platform
