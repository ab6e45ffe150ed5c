#pragma once
// A fade's alpha (kept as a float so slow fades still move) as a colour byte.
#include <algorithm>
#include <cstdint>

inline uint8_t alphaByte(float alpha)
{
    return static_cast<uint8_t>(std::clamp(alpha, 0.0f, 255.0f));
}
