#pragma once
// The absolute cursor position in the game window's points (the graphics manager maps them to
// the picture's pixels).
#include <cstdint>

namespace platform {

// False while no keyboard or mouse device exists or no position has been seen yet;
// x and y are then left as they were.
bool cursorPosition(int32_t& x, int32_t& y);

} // namespace platform
