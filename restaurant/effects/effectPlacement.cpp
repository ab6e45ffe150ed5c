/*
 * Moves a point by 0 to count - 1 units on each axis with random signs, and adds a random amount
 * to rate. For example, a = 3 and b = 4 give distance 5, so with limit 2.5 up to 2 is added
 * instead of up to 0.5.
 */
#include "restaurant/effects/effectPlacement.h"

#include "engine/base/cRandom.h"

#include <cmath>

cPoint scatterAround(const cPoint& position, int count, float limit, float& rate)
{
    const int a = cRandom::rand() % count;
    const int b = cRandom::rand() % count;
    cPoint placed = position;
    placed.x += cRandom::rand() % 2 == 0 ? static_cast<float>(a) : -static_cast<float>(a);
    placed.y += cRandom::rand() % 2 == 0 ? static_cast<float>(b) : -static_cast<float>(b);
    const double share = cRandom::rand() % 10000;
    if (std::sqrt(static_cast<double>(a * a + b * b)) >= limit)
        rate += static_cast<float>(share / 5000.0);
    else
        rate += static_cast<float>(share / 20000.0);
    return placed;
}
