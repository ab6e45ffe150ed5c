#pragma once
// What both rooms and their decorations share: the random draws in the form
// they use them, and switching a picture on or off as a whole.
#include "engine/core/cPoint.h"

class cIniReader;
class cPicture;

namespace room {

// a + r * (b - a) / 32767 with a fresh draw: both ends can occur.
float randomBetween(float a, float b);
// A fresh draw over 32767: 0 to 1.
float randomShare();
// Shown and enabled, or hidden and disabled.
void setShown(cPicture& picture, bool on);
// A configuration file, or null when it is not loaded (logged): the room or
// the kernel then keeps its defaults.
const cIniReader* roomConfig(const char* name);

} // namespace room
