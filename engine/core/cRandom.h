#pragma once
// The game's random numbers: the linear congruential rule the game's tables
// and behaviour were tuned with (values 0 to 32767), never the C library's.
#include <cstdint>

class cRandom {
public:
    static constexpr int maxValue = 32767;

    static void srand(uint32_t seed);
    static int rand();

private:
    static inline uint32_t s_state = 1;
};
