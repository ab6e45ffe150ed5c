#include "restaurant/characters/randomRange.h"

#include "engine/base/cRandom.h"

int32_t randomRange(int32_t min, int32_t max)
{
    // Drawn either way, so a bad bound does not shift the numbers that follow.
    const int64_t value = cRandom::rand();
    if (max < min)
        return min;
    const int64_t span = static_cast<int64_t>(max) - min + 1;
    return static_cast<int32_t>(min + value % span);
}
