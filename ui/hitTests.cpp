/*
 * Point tests for the buttons: a rectangle whose edges count as inside, and a convex polygon
 * checked edge by edge.
 */
#include "ui/hitTests.h"

#include <cstddef>

namespace hittest {

bool inRectangle(const cPoint& p, const cPoint& topLeft, const cPoint& size)
{
    const cPoint bottomRight = topLeft + size;
    return topLeft.x <= p.x && p.x <= bottomRight.x && topLeft.y <= p.y && p.y <= bottomRight.y;
}

bool inPolygon(const cPoint& p, const std::vector<cPoint>& corners, const cPoint& topLeft)
{
    const size_t n = corners.size();
    if (n < 3)
        return false;
    // Edges 0-1, 1-2, ... and last the closing edge back to the first corner.
    for (size_t i = 1; i <= n; ++i) {
        const cPoint a = corners[i - 1] + topLeft;
        const cPoint b = corners[i % n] + topLeft;
        // Example: corners (0,0),(10,0),(0,10) and p (2,2) give 20, 60 and 20 over the three
        // edges, all positive, so p is inside.
        const float cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        // Written as !(cross > 0) so that zero, a point on an edge, and NaN both fail.
        if (!(cross > 0.0f))
            return false;
    }
    return true;
}

} // namespace hittest
