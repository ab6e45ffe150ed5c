#pragma once
// The kitchen a player could have bought in the shop by each level.
#include "game/cPlayerProfile.h"

#include <cstdint>
#include <vector>

namespace playtest {

// A step of the kitchen a player buys in the shop before a level (1..50).
struct cPurchase {
    int32_t before;
    int field;
    int32_t step;
};

// What a player could have bought by each level: the steps in the order a
// player who wants speed first would pick them, each bought before the
// first level whose start the goals of the levels before it pay for (a
// player who just reaches every goal). Dearer dishes come last: they raise
// the goals. The popcorn machine is sold once a level has set it up (the
// second world's third). SampleLevelsTest checks that the money is there.
inline const std::vector<cPurchase>& purchaseSchedule()
{
    using P = cPlayerProfile;
    static const std::vector<cPurchase> schedule = {
        {5, P::waiterLevel, 2},
        {7, P::ovenLevel, 2},
        {8, P::pizzaLevel, 2},
        {9, P::coffeeStationLevel, 2},
        {10, P::iceCreamStationLevel, 2},
        {11, P::waiterLevel, 3},
        {13, P::ovenLevel, 3},
        {14, P::pizzaLevel, 3},
        {16, P::ovenLevel, 4},
        {17, P::coffeeStationLevel, 3},
        {18, P::cakeStationLevel, 2},
        {18, P::refrigeratorLevel, 2},
        {19, P::cakeStationLevel, 3},
        {20, P::refrigeratorLevel, 3},
        {22, P::cakeStationLevel, 4},
        {23, P::refrigeratorLevel, 4},
        {29, P::popcornStationLevel, 2},
        {30, P::popcornStationLevel, 3},
    };
    return schedule;
}

} // namespace playtest
