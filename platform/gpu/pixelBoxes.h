#pragma once
// Sums over boxes of the picture, shared by what joins them: the changed boxes a frame is
// drawn in and the copies a present hands the window.
#include "platform/gpu/gpuTypes.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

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
