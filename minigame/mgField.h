#pragma once
// Where the minigame's positions may lie: the screen with a screen's room on
// every side, for tables that slide off it and pictures set beside it. A
// position far past that (3e38, say) would turn the belt's and the tables'
// sums infinite.
#include "engine/base/cPoint.h"
#include "engine/base/cString.h"

class cConfigSection;

// Reads the key as get does, then keeps the point within the field; one
// outside it is logged with the point used.
bool getFieldPoint(const cConfigSection& section, const cNarrowString& key, cPoint& out);
// One coordinate of a position, read and kept the same way.
bool getFieldX(const cConfigSection& section, const cNarrowString& key, float& out);
bool getFieldY(const cConfigSection& section, const cNarrowString& key, float& out);
