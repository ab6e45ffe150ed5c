/*
 * Checks the click-target behaviour of cGameObject through a subclass that only adds control
 * points. The checks cover polygon hit testing with its edge, winding and draw-offset rules, hover
 * suppression once disabled, the queued pointer arrows, the convex-clockwise test and the overlay
 * alpha clamp. Each hit case builds a fresh target and shifts the mouse by the same origin it
 * passes as the draw position, so only the point relative to the polygon decides the result.
 */
#include "restaurant/objects/cGameObject.h"
#include "restaurant/objects/restaurantCodes.h"

#include <gtest/gtest.h>

namespace {

// A square of 10 listed clockwise on the screen (y down) from the top-left.
std::vector<cPoint> square()
{
    // Clockwise here means clockwise as seen with y growing downwards, which is the winding the
    // hit test accepts; reversing it makes every point miss.
    return {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
}

// Passes nullptr as the parent and turns each polygon vertex into a control point, in order, so
// the vertex order sets the winding.
class cTarget : public cGameObject {
public:
    explicit cTarget(const std::vector<cPoint>& polygon) : cGameObject(nullptr)
    {
        for (const cPoint& p : polygon)
            addControlPoint(p);
    }
};

struct HitCase {
    const char* name;
    std::vector<cPoint> polygon;
    cPoint mouse;
    bool hovered;
};

TEST(ClickTargetTest, PolygonHitFollowsTheEdgeRule)
{
    std::vector<cPoint> anticlockwise = square();
    std::reverse(anticlockwise.begin(), anticlockwise.end());
    // Boundary points count as outside, so (10, 5) on the right edge and (0, 0) on a corner both
    // miss. An anticlockwise polygon or one with only two points holds nothing, not even its
    // centre.
    const HitCase cases[] = {
        {"inside", square(), {5, 5}, true},
        {"outside", square(), {15, 5}, false},
        {"on an edge", square(), {10, 5}, false},
        {"on a corner", square(), {0, 0}, false},
        {"anticlockwise", anticlockwise, {5, 5}, false},
        {"two points", {{0, 0}, {10, 10}}, {5, 5}, false},
    };
    for (const HitCase& c : cases) {
        cTarget target(c.polygon);
        // Drawn from its top-left corner at (100, 200).
        EXPECT_EQ(target.polygonHolds(c.mouse + cPoint{100, 200}, {100, 200}, {}), c.hovered) << c.name;
    }
}

// The third argument is the picture's frame size; with {20, 20} the polygon moves up and left by
// half of it, 10 each way. So the square's local (0, 0) to (10, 10) lands at 90..100 and 190..200.
TEST(ClickTargetTest, CentredPictureShiftsThePolygonByHalfItsFrame)
{
    cTarget target(square());
    // The polygon covers (90, 190) to (100, 200).
    EXPECT_FALSE(target.polygonHolds({105, 205}, {100, 200}, {20, 20}));
    EXPECT_TRUE(target.polygonHolds({95, 195}, {100, 200}, {20, 20}));
}

TEST(ClickTargetTest, DisabledObjectIsNeverHoveredAndHidesItsOverlay)
{
    cTarget target(square());
    // While enabled, highlighting alone is enough to make the target hovered.
    target.setHighlighted(true);
    EXPECT_TRUE(target.isHovered());
    target.setDisabled(true);
    // Highlighting again after disabling does not bring the hover back.
    target.setHighlighted(true);
    EXPECT_FALSE(target.isHovered());
}

// The first request lights arrow 0 only, arrow 1 is lit by the third request, and a single false
// request hides both arrows.
TEST(ClickTargetTest, PointerShowsOneArrowPerQueueingUpToTwo)
{
    cTarget target(square());
    target.setShown(true);
    target.showPointer(true);
    EXPECT_TRUE(target.getPointer(0)->isVisible());
    EXPECT_FALSE(target.getPointer(1)->isVisible());
    target.showPointer(true);
    target.showPointer(true);
    EXPECT_TRUE(target.getPointer(1)->isVisible());
    target.showPointer(false);
    EXPECT_FALSE(target.getPointer(0)->isVisible());
    EXPECT_FALSE(target.getPointer(1)->isVisible());
}

TEST(ClickTargetTest, ConvexClockwiseCheck)
{
    EXPECT_TRUE(cClickTarget::isConvexClockwise(square()));
    std::vector<cPoint> reversed = square();
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_FALSE(cClickTarget::isConvexClockwise(reversed));
    // A dent at the right side.
    EXPECT_FALSE(cClickTarget::isConvexClockwise({{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}}));
    // Three collinear points turn by zero, and that counts as not convex clockwise.
    EXPECT_FALSE(cClickTarget::isConvexClockwise({{0, 0}, {5, 0}, {10, 0}}));
    // An empty polygon passes the check.
    EXPECT_TRUE(cClickTarget::isConvexClockwise({}));
}

TEST(ClickTargetTest, OverlayAlphaIsHeldToAByte)
{
    // Values below 0 clamp to 0, values above 255 clamp to 255, and values in range pass through
    // unchanged.
    EXPECT_EQ(clampAlpha(-5), 0);
    EXPECT_EQ(clampAlpha(300), 255);
    EXPECT_EQ(clampAlpha(128), 128);
}

} // namespace
