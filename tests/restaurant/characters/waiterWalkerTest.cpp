/*
 * Tests cWaiterWalker with a stub body and small path graphs built from point lists. Static
 * helpers turn a direction vector into a running code, and an animation id into its direction and
 * running flag. In the fixture a trip is findPath followed by startTrip, and then each walkStep
 * moves the body by one frame. The tests follow several behaviours: a leg's first frame does not
 * move the body, a leg ends exactly on its waypoint instead of passing it, the level and trip
 * length decide the slide flag, a slide brakes, and trip distances add up across trips.
 */
#include "pathDocument.h"
#include "restaurant/characters/cPathGraph.h"
#include "restaurant/characters/cWaiterWalker.h"
#include "restaurant/characters/cWalkerBody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace pathtest;

// The waiter as the walker sees it: empty hands, so a code is its id.
class cTestBody : public cWalkerBody {
public:
    explicit cTestBody(cPoint at) : position(at) {}
    cPoint getBodyPosition() const override { return position; }
    void setBodyPosition(const cPoint& p) override
    {
        // Every position write is counted, so a frame that leaves the body where it was shows up
        // as an unchanged count.
        position = p;
        ++moves;
    }
    int32_t getBodyAnimation() const override { return animation; }
    void setBodyAnimation(int32_t code) override
    {
        animation = code;
        // Every code set is kept in order, so a test can check the last one written even when it
        // equals the value already held.
        animations.push_back(code);
    }

    cPoint position;
    int32_t animation = 0;
    int moves = 0;
    std::vector<int32_t> animations;
};

// One input vector and the code runningDirection must return for it.
struct DirectionCase {
    float x, y;
    int32_t code;
};

TEST(WaiterWalker, RunningDirectionBoundaries)
{
    // The thresholds are doubles: the float nearest 0.92 lies above 0.92, the
    // float nearest 0.38 below 0.38.
    const DirectionCase cases[] = {
        {-1.0f, 0.0f, 1},         {1.0f, 0.0f, 5},         {0.0f, 1.0f, 3},         {0.0f, -1.0f, 7},
        {-0.93f, 0.3f, 1},        {-0.92f, 0.39f, 1},      {-0.9199999f, 0.39f, 4}, {-0.9199999f, -0.39f, 8},
        {-0.3800001f, 0.9f, 4},   {-0.3800001f, -0.9f, 8}, {-0.38f, 0.9f, 3},       {-0.38f, -0.9f, 7},
        {0.3799999f, 0.9f, 3},    {0.38f, -0.9f, 7},       {0.3800001f, 0.9f, 2},   {0.3800001f, -0.9f, 6},
        {0.9199999f, 0.39f, 2},   {0.9199999f, -0.39f, 6}, {0.92f, 0.39f, 5},       {0.93f, -0.3f, 5},
        {std::nanf(""), 0.0f, 0},
    };
    // Each row lies on or just beside a boundary. -0.92f is below -0.92, so it still gives 1,
    // while -0.9199999f crosses into 4 or 8 depending on the sign of y. 0.38f is below 0.38, so
    // with y = -0.9 it stays 7, while 0.3800001f gives 6. A NaN component gives 0.
    for (const DirectionCase& c : cases) {
        // The trace labels any failing expectation with the vector that caused it.
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(cWaiterWalker::runningDirection({c.x, c.y}), c.code);
    }
}

TEST(WaiterWalker, AnimationIdsByKind)
{
    // Ids of different kinds can share a direction, as 13 and 31 both give 4, and an id without a
    // direction gives 0.
    EXPECT_EQ(cWaiterWalker::directionOf(13), 4) << "one item, down-left";
    EXPECT_EQ(cWaiterWalker::directionOf(26), 8);
    EXPECT_EQ(cWaiterWalker::directionOf(31), 4);
    EXPECT_EQ(cWaiterWalker::directionOf(9), 0);
    EXPECT_FALSE(cWaiterWalker::isRunning(18));
    EXPECT_FALSE(cWaiterWalker::isRunning(27));
    EXPECT_TRUE(cWaiterWalker::isRunning(19));
}

class WalkTest : public ::testing::Test {
protected:
    void load(const std::vector<cPointEntry>& points)
    {
        m_graph.load(*pathDocument(pathText(points)), cNarrowString("test.xml"));
    }
    // A trip as the waiter starts it: search, then the bookkeeping.
    void trip(cTestBody& body, cPoint goal, int32_t level)
    {
        // The trip distance, depth and slide flag are only read after both calls, in this order.
        m_walker.findPath(m_graph, body.position, goal);
        m_walker.startTrip(body.position, level);
    }

    cPathGraph m_graph;
    cWaiterWalker m_walker;
};

TEST_F(WalkTest, LegsStartStandingAndEndExactlyOnTheirWaypoints)
{
    load({{1, "100,100", {"100,200"}}, {2, "100,200", {"40,200"}}, {3, "40,200", {"100,200"}}});
    m_walker.setBaseSpeed(300.0f);
    cTestBody body({100, 100});
    trip(body, {40, 200}, 1);
    // The distance is the straight line from start to goal, about 116.6, not the 160 of the two
    // legs.
    EXPECT_FLOAT_EQ(m_walker.getTripDistance(), vectorLength(cPoint(-60, 100)));
    // The destination depth is the goal's y.
    EXPECT_FLOAT_EQ(m_walker.getDestinationDepth(), 200.0f);

    const float dt = 0.1f;
    // At speed 300 and dt 0.1 a moving frame covers 30 units.
    m_walker.walkStep(body, dt, 1);
    EXPECT_EQ(body.moves, 0) << "the frame that starts a leg does not move";
    EXPECT_EQ(body.animation, 3) << "straight down";
    EXPECT_FLOAT_EQ(m_walker.getCurrentSpeed(), 300.0f);

    m_walker.walkStep(body, dt, 1);
    // One moving frame: 100 + 30 = 130.
    EXPECT_FLOAT_EQ(body.position.y, 130.0f);
    m_walker.walkStep(body, dt, 1);
    m_walker.walkStep(body, dt, 1);
    // Three moving frames after the leg start give 190.
    EXPECT_FLOAT_EQ(body.position.y, 190.0f);
    m_walker.walkStep(body, dt, 1); // would pass 200: ends on it (first overshoot row)
    EXPECT_TRUE(pointEquals(body.position, {100, 200}));
    // The direction is zeroed when a leg ends on its waypoint.
    EXPECT_TRUE(pointEquals(m_walker.getDirection(), {}));

    const int moves = body.moves;
    m_walker.walkStep(body, dt, 1);
    EXPECT_EQ(body.moves, moves) << "the next leg starts one frame later without moving";
    EXPECT_EQ(body.animation, 1) << "straight left";
    m_walker.walkStep(body, dt, 1);
    // The second leg runs left: 100 - 30 = 70.
    EXPECT_FLOAT_EQ(body.position.x, 70.0f);
    m_walker.walkStep(body, dt, 1); // lands on 40: not passed yet
    EXPECT_TRUE(m_walker.hasRoute());
    m_walker.walkStep(body, dt, 1); // would pass 40 leftwards: fourth overshoot row
    EXPECT_TRUE(pointEquals(body.position, {40, 200}));
    EXPECT_FALSE(m_walker.hasRoute());
    EXPECT_EQ(body.animation, 0) << "standing at the end of the route";
    EXPECT_EQ(body.animations.back(), 0);
}

// The body is put on the goal after the trip starts, so the remaining leg has length zero. The
// step must end the route there, with a finite direction and the standing code.
TEST_F(WalkTest, AWaypointUnderTheWaiterIsPassedWithoutANaN)
{
    load({{1, "100,100", {"200,100"}}, {2, "200,100", {"100,100"}}});
    m_walker.setBaseSpeed(100.0f);
    cTestBody body({100, 100});
    trip(body, {200, 100}, 1);
    body.position = {200, 100}; // the figure was moved onto its destination meanwhile
    m_walker.walkStep(body, 0.1f, 1);
    EXPECT_FALSE(m_walker.hasRoute());
    EXPECT_TRUE(pointEquals(body.position, {200, 100}));
    EXPECT_FALSE(std::isnan(m_walker.getDirection().x));
    EXPECT_EQ(body.animation, 0);
}

struct SlideCase {
    const char* name;
    int32_t level;
    float tripLength;
    bool slideFlag;
};

TEST_F(WalkTest, SlideFlagByLevelAndTripLength)
{
    const SlideCase cases[] = {
        {"level 1 never slides", 1, 400.0f, false},
        {"level 2, long trip", 2, 260.0f, true},
        {"level 3, 240 is not over 250", 3, 240.0f, false},
        {"level 4, exactly 250 is not over", 4, 250.0f, false},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh graph and walker, so no route or flag carries over from the
        // previous case.
        cPathGraph graph;
        // The end lies tripLength to the right of the start, for example 100 + 260 gives
        // "360,100", so the trip is exactly the case's length.
        const std::string end = std::to_string(100 + static_cast<int>(c.tripLength)) + ",100";
        graph.load(*pathDocument(pathText({{1, "100,100", {end}}, {2, end, {"100,100"}}})), cNarrowString("t"));
        cWaiterWalker walker;
        cTestBody body({100, 100});
        walker.findPath(graph, body.position, {100 + c.tripLength, 100});
        walker.startTrip(body.position, c.level);
        // In these cases the flag needs a level above 1 and a trip strictly longer than 250.
        EXPECT_EQ(walker.getSlideFlag(), c.slideFlag);
    }
}

TEST_F(WalkTest, ASlideStartsWithinFiftyPerLevelAndBrakesFromTheNextFrame)
{
    // Right along y = 100: 100 -> 300 (middle waypoint) -> 500.
    load({{1, "100,100", {"300,100"}}, {2, "300,100", {"500,100"}}, {3, "500,100", {"300,100"}}});
    m_walker.setBaseSpeed(400.0f);
    cTestBody body({100, 100});
    trip(body, {500, 100}, 4); // slides within 200 of the destination
    ASSERT_TRUE(m_walker.getSlideFlag());
    const float dt = 0.05f;
    m_walker.walkStep(body, dt, 4); // leg start
    EXPECT_EQ(body.animation, 5);
    // Up to the middle waypoint, 200 from the destination: not below 200.
    while (m_walker.getRoute().size() > 1) {
        m_walker.walkStep(body, dt, 4);
        EXPECT_EQ(body.animation, 5) << "at x = " << body.position.x;
    }
    EXPECT_TRUE(pointEquals(body.position, {300, 100}));
    m_walker.walkStep(body, dt, 4); // next leg starts, running right again
    EXPECT_EQ(body.animation, 5);
    // Speed 400 at dt 0.05 moves 20 per frame, so 300 becomes 320, which is 180 from the
    // destination.
    m_walker.walkStep(body, dt, 4); // 320: within 200
    EXPECT_EQ(body.animation, 32) << "the slide to the right";
    EXPECT_FALSE(m_walker.getSlideFlag()) << "starting the slide clears the flag";
    EXPECT_FLOAT_EQ(m_walker.getCurrentSpeed(), 400.0f) << "braking starts the frame after";
    m_walker.walkStep(body, dt, 4);
    // Braking takes 75 off in this frame, 400 to 325, but the move still used the old speed: 320 +
    // 400 × 0.05 = 340.
    EXPECT_FLOAT_EQ(m_walker.getCurrentSpeed(), 325.0f);
    EXPECT_FLOAT_EQ(body.position.x, 340.0f);
    for (int i = 0; i < 4; ++i)
        m_walker.walkStep(body, dt, 4);
    // Four more frames at 75 each would take 325 down to 25, so the speed is held at 100.
    EXPECT_FLOAT_EQ(m_walker.getCurrentSpeed(), 100.0f) << "never below 100";
    while (m_walker.hasRoute())
        m_walker.walkStep(body, dt, 4);
    EXPECT_TRUE(pointEquals(body.position, {500, 100}));
    EXPECT_EQ(body.animation, 0);
}

TEST_F(WalkTest, SlidingOverAMiddleWaypointKeepsTheSlideAndItsSpeed)
{
    load({{1, "100,100", {"400,100"}}, {2, "400,100", {"400,200"}}, {3, "400,200", {"400,100"}}});
    m_walker.setBaseSpeed(400.0f);
    cTestBody body({100, 100});
    trip(body, {400, 200}, 4);
    ASSERT_TRUE(m_walker.getSlideFlag());
    const float dt = 0.05f;
    // Run right until the slide starts (within 200 of (400, 200)).
    for (int i = 0; i < 40 && body.animation != 32; ++i)
        m_walker.walkStep(body, dt, 4);
    ASSERT_EQ(body.animation, 32);
    while (!pointEquals(body.position, {400, 100}))
        m_walker.walkStep(body, dt, 4);
    // The speed on reaching the corner waypoint is already lowered by braking.
    const float speed = m_walker.getCurrentSpeed();
    EXPECT_LT(speed, 400.0f);
    m_walker.walkStep(body, dt, 4); // the leg down starts
    EXPECT_EQ(body.animation, 32) << "a new leg keeps the slide";
    EXPECT_FLOAT_EQ(m_walker.getCurrentSpeed(), speed) << "and the lowered speed";
}

TEST_F(WalkTest, TripDistanceAddsUpStraightLines)
{
    load({{1, "100,100", {"100,400"}}, {2, "100,400", {"100,100"}}});
    cTestBody body({100, 100});
    trip(body, {100, 400}, 1);
    body.position = {100, 400};
    // With the body already on the goal, one step ends the route without moving, so the next trip
    // can start from there.
    m_walker.walkStep(body, 0.1f, 1);
    trip(body, {100, 100}, 1);
    // Trips add up: 300 there plus 300 back.
    EXPECT_FLOAT_EQ(m_walker.getTripDistance(), 600.0f);
    trip(body, {100, 400}, 1); // standing at the goal: no trip
    m_walker.setTripDistance(0.0f);
    EXPECT_FLOAT_EQ(m_walker.getTripDistance(), 0.0f);
}

} // namespace
