/*
 * Combines a list of rectangles into fewer copy boxes. It skips empty boxes and reads at most
 * maxBoxes of the input. It then keeps joining the pair whose bounding box adds the fewest extra
 * pixels, until at most maxCopies remain and the cheapest join would add at least copyCost pixels.
 * The returned span points into m_copies, so it is valid only until the next merge.
 */
#include "platform/gpu/cMergedCopies.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {

int64_t area(const PixelBox& box)
{
    return int64_t(box.width) * box.height;
}

PixelBox bounds(const PixelBox& a, const PixelBox& b)
{
    const int32_t left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    const int32_t right = std::max(a.left + a.width, b.left + b.width);
    const int32_t bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

// The pixels copied beyond the two boxes' own when their bounds are copied instead.
int64_t addedPixels(const PixelBox& a, const PixelBox& b)
{
    // Subtracting both areas counts the shared pixels twice, so the overlap is added back. For
    // (0,0,10,10) and (5,0,10,10): 150 − 100 − 100 + 50 = 0.
    const int64_t overlapWidth = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const int64_t overlapHeight = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    const int64_t overlap = overlapWidth > 0 && overlapHeight > 0 ? overlapWidth * overlapHeight : 0;
    return area(bounds(a, b)) - area(a) - area(b) + overlap;
}

} // namespace

std::span<const PixelBox> cMergedCopies::merge(std::span<const PixelBox> boxes)
{
    size_t count = 0;
    for (const PixelBox& box : boxes.first(std::min(boxes.size(), maxBoxes)))
        if (box.width > 0 && box.height > 0)
            m_copies[count++] = box;
    // The cheapest pair to join first, until joining costs more than the copy it saves.
    while (count > 1) {
        int64_t cheapest = std::numeric_limits<int64_t>::max();
        size_t first = 0, second = 0;
        for (size_t i = 0; i < count; ++i)
            for (size_t j = i + 1; j < count; ++j)
                if (const int64_t added = addedPixels(m_copies[i], m_copies[j]); added < cheapest) {
                    cheapest = added;
                    first = i;
                    second = j;
                }
        // While more than maxCopies remain, the pair is joined however many pixels it adds.
        if (count <= maxCopies && cheapest >= copyCost)
            break;
        m_copies[first] = bounds(m_copies[first], m_copies[second]);
        // The last box moves into the freed slot, so only positions below count stay in use.
        m_copies[second] = m_copies[--count];
    }
    return {m_copies.data(), count};
}

} // namespace platform
