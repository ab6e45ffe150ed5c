/*
 * Steps one shared, counted sequence for the game's draws, or any caller-held state by the same
 * rule.
 */
#include "engine/base/cRandom.h"

void cRandom::srand(uint32_t seed)
{
    s_state = seed;
}

int cRandom::rand()
{
    ++s_draws;
    return next(s_state);
}

int cRandom::next(uint32_t& state)
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}
