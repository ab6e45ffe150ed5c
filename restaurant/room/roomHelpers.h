#pragma once
// What both rooms and their decorations share: the random draws in the form
// they use them.
#include "engine/base/cPoint.h"

class cIniReader;

namespace room {

// a + r * (b - a) / 32767 with a fresh draw: both ends can occur.
float randomBetween(float a, float b);
// A fresh draw over 32767: 0 to 1.
float randomShare();
// A configuration file, or null when it is not loaded (logged): the room or
// the kernel then keeps its defaults.
const cIniReader* roomConfig(const char* name);

} // namespace room
