/*
 * Arithmetic on half-open pixel boxes, whose right and bottom edges lie outside the box, so boxes
 * that only touch do not overlap. joiningWaste scores merging two boxes by the area their bounds
 * add beyond both, and cheapestPair tries every pair for the lowest score.
 */
#include "platform/gpu/pixelBoxes.h"

#include <algorithm>

namespace platform {

bool boxesOverlap(const PixelBox& a, const PixelBox& b)
{
    return a.left < boxRight(b) && b.left < boxRight(a) && a.top < boxBottom(b) && b.top < boxBottom(a);
}

bool boxContains(const PixelBox& outer, const PixelBox& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && boxRight(inner) <= boxRight(outer) &&
           boxBottom(inner) <= boxBottom(outer);
}

int64_t boxArea(const PixelBox& box)
{
    // The 64-bit product keeps large boxes from overflowing int32.
    return int64_t(box.width) * box.height;
}

PixelBox boxBounds(const PixelBox& a, const PixelBox& b)
{
    return boxFromCorners(std::min(a.left, b.left), std::min(a.top, b.top), std::max(boxRight(a), boxRight(b)),
                          std::max(boxBottom(a), boxBottom(b)));
}

int64_t joiningWaste(const PixelBox& a, const PixelBox& b)
{
    const int64_t overlapWidth = std::min(boxRight(a), boxRight(b)) - std::max(a.left, b.left);
    const int64_t overlapHeight = std::min(boxBottom(a), boxBottom(b)) - std::max(a.top, b.top);
    // Overlap is added back because it is subtracted twice. Example: {0,0,2,2} and {2,0,2,2} give
    // 8 - 4 - 4 + 0 = 0, while {0,0,1,1} and {2,2,1,1} give 9 - 1 - 1 = 7.
    const int64_t overlap = overlapWidth > 0 && overlapHeight > 0 ? overlapWidth * overlapHeight : 0;
    return boxArea(boxBounds(a, b)) - boxArea(a) - boxArea(b) + overlap;
}

BoxPair cheapestPair(std::span<const PixelBox> boxes)
{
    BoxPair cheapest;
    // With fewer than two boxes the default pair {0, 1, waste 0} comes back.
    if (boxes.size() < 2)
        return cheapest;
    // Starts from the first pair; the strict < keeps the first found of equal wastes.
    cheapest.waste = joiningWaste(boxes[0], boxes[1]);
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (const int64_t waste = joiningWaste(boxes[i], boxes[j]); waste < cheapest.waste)
                cheapest = {i, j, waste};
    return cheapest;
}

} // namespace platform
