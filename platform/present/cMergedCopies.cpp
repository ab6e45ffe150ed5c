/*
 * Keeps the non-empty boxes, then greedily joins the cheapest pair into their bounds until few
 * enough remain and joining wastes too much.
 */
#include "platform/present/cMergedCopies.h"

#include "platform/gpu/pixelBoxes.h"

#include <algorithm>

namespace platform {

std::span<const PixelBox> cMergedCopies::merge(std::span<const PixelBox> boxes)
{
    size_t count = 0;
    for (const PixelBox& box : boxes)
        if (box.width <= 0 || box.height <= 0)
            continue;
        else if (count < maxBoxes)
            m_copies[count++] = box;
        else
            m_copies[maxBoxes - 1] = boxBounds(m_copies[maxBoxes - 1], box);
    // The cheapest pair to join first, until joining costs more than the copy it saves.
    while (count > 1) {
        const BoxPair cheapest = cheapestPair({m_copies.data(), count});
        // Above maxCopies joining goes on whatever it wastes; at or below, it stops once the
        // cheapest join would waste copyCost pixels or more.
        if (count <= maxCopies && cheapest.waste >= copyCost)
            break;
        m_copies[cheapest.first] = boxBounds(m_copies[cheapest.first], m_copies[cheapest.second]);
        // The last box fills the freed slot, so the live boxes stay packed in the first count
        // entries.
        m_copies[cheapest.second] = m_copies[--count];
    }
    return {m_copies.data(), count};
}

} // namespace platform
