#pragma once
// The scatter of the waiter's particles: an offset of up to count - 1 units on
// each axis, either sign, and a random share added to the particle's rate
// (a larger one when the offset reaches `limit`, so far particles change size
// faster).
#include "engine/base/cPoint.h"

cPoint scatterAround(const cPoint& position, int count, float limit, float& rate);
