#pragma once
// A whole number from min to max, both included, from the game's generator:
// rand() modulo (max - min + 1), plus min. Bounds the wrong way round (a
// configuration fault) give min, so a count of 0 cycles still plays once and
// nothing divides by zero.
#include <cstdint>

int32_t randomRange(int32_t min, int32_t max);
