#pragma once
// The hit tests of the buttons: an axis-aligned rectangle with its edges, and
// a convex polygon listed clockwise on the screen (y grows downwards).
#include "engine/base/cPoint.h"

#include <vector>

namespace hittest {

// Inside when topLeft <= p <= topLeft + size on both axes.
bool inRectangle(const cPoint& p, const cPoint& topLeft, const cPoint& size);
// Corners relative to topLeft; fewer than 3 corners hold nothing, and a point
// on an edge is outside.
bool inPolygon(const cPoint& p, const std::vector<cPoint>& corners, const cPoint& topLeft);

} // namespace hittest
