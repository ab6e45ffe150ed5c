#include "platform/gpu/pixelBoxes.h"

#include <algorithm>

namespace platform {

int64_t boxArea(const PixelBox& box)
{
    return int64_t(box.width) * box.height;
}

PixelBox boxBounds(const PixelBox& a, const PixelBox& b)
{
    const int32_t left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    const int32_t right = std::max(a.left + a.width, b.left + b.width);
    const int32_t bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

int64_t joiningWaste(const PixelBox& a, const PixelBox& b)
{
    const int64_t overlapWidth = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const int64_t overlapHeight = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    const int64_t overlap = overlapWidth > 0 && overlapHeight > 0 ? overlapWidth * overlapHeight : 0;
    return boxArea(boxBounds(a, b)) - boxArea(a) - boxArea(b) + overlap;
}

BoxPair cheapestPair(std::span<const PixelBox> boxes)
{
    BoxPair cheapest;
    if (boxes.size() < 2)
        return cheapest;
    cheapest.waste = joiningWaste(boxes[0], boxes[1]);
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (const int64_t waste = joiningWaste(boxes[i], boxes[j]); waste < cheapest.waste)
                cheapest = {i, j, waste};
    return cheapest;
}

} // namespace platform
