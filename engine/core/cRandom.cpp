/*
 * Steps one shared linear congruential state and returns its bits 16 to 30.
 */
#include "engine/core/cRandom.h"

void cRandom::srand(uint32_t seed)
{
    s_state = seed;
}

int cRandom::rand()
{
    ++s_draws;
    s_state = s_state * 214013u + 2531011u;
    return static_cast<int>((s_state >> 16) & 0x7FFF);
}
