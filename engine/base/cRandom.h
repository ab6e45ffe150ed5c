#pragma once
// The game's random numbers: the linear congruential rule the game's tables
// and behaviour were tuned with (values 0 to 32767), never the C library's.
#include <cstdint>

class cRandom {
public:
    static constexpr int maxValue = 32767;

    static void srand(uint32_t seed);
    static int rand();
    // The same rule on a sequence of the caller's own, which the game's draws
    // leave alone.
    static int next(uint32_t& state);
    // Where the sequence stands and how many numbers were drawn, so that two
    // runs of one game can be compared draw for draw.
    static uint32_t state() { return s_state; }
    static uint64_t drawCount() { return s_draws; }

private:
    static inline uint32_t s_state = 1;
    static inline uint64_t s_draws = 0;
};
