/*
 * Picks the nearest free slot of a kind for a dropped ingredient and tests whether a drop lies
 * near the pizza's centre.
 */
#include "minigame/cMgJudge.h"

#include <cstddef>

cMgNearestSlot findNearestSlot(const std::vector<cMgSlot>& slots, uint32_t type, const cPoint& rel)
{
    cMgNearestSlot result;
    int32_t best = 1000;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].type != type || !slots[i].free)
            continue;
        // Compared before the cast: a slot at a huge or unreadable place is no candidate.
        const float length = vectorLength(slots[i].position - rel);
        if (!(length < static_cast<float>(best)))
            continue;
        // The distance is truncated: slots at 12.3 and 12.9 both give 12, and the strict test
        // keeps the first.
        const auto d = static_cast<int32_t>(length);
        if (d < best) {
            best = d;
            result = {d, static_cast<int32_t>(i)};
        }
    }
    return result;
}

bool acceptsDrop(const cPoint& pizzaPosition, const cPoint& point, bool complete)
{
    return !complete && vectorLength(point - (pizzaPosition + mgPizzaCentre)) < mgDropRadius;
}
