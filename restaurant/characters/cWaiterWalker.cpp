/*
 * Moves a walker body along a route of points, one straight leg at a time. findPath fills the
 * route from the graph, and startTrip then adds to the trip distance, records the destination
 * depth and may set the slide flag. walkStep runs each frame: it starts a leg whenever the
 * direction is zero, moves the body, and snaps it onto a waypoint it would pass. From waiter level
 * 2 on, a running animation close enough to the last point turns into the slide of the same
 * direction and the speed brakes down; at the last waypoint the body stands.
 */
#include "restaurant/characters/cWaiterWalker.h"

#include "restaurant/characters/cPathGraph.h"
#include "restaurant/characters/cWalkerBody.h"

namespace {

// Trips longer than this may end in a slide.
constexpr float slideTripLength = 250.0f;
// The slide starts this many units per waiter level before the destination.
constexpr float slideReachPerLevel = 50.0f;
constexpr float slideBraking = 1500.0f;
constexpr float slideLeastSpeed = 100.0f;

} // namespace

int32_t cWaiterWalker::runningDirection(const cPoint& direction)
{
    // The thresholds are doubles compared with the float component.
    const double c = direction.x;
    const float y = direction.y;
    // Bands on x pick the direction and the sign of y picks up or down. For example, (0.6, 0.8)
    // falls in the 0.38..0.92 band with y > 0, so it gives runDownRight. In the middle bands, a y
    // of exactly 0 gives runNone.
    if (c < -0.92)
        return runLeft;
    if (c > 0.92)
        return runRight;
    if (c >= -0.92 && c < -0.38)
        return y > 0.0f ? runDownLeft : y < 0.0f ? runUpLeft : runNone;
    if (c >= -0.38 && c < 0.38)
        return y > 0.0f ? runDown : y < 0.0f ? runUp : runNone;
    if (c >= 0.38 && c <= 0.92)
        return y > 0.0f ? runDownRight : y < 0.0f ? runUpRight : runNone;
    return runNone;
}

bool cWaiterWalker::isRunning(int32_t id)
{
    // Blocks of nine with ids 9, 18 and 27 left out; each block holds the eight running ids in
    // direction-code order.
    return (id >= 1 && id <= 8) || (id >= 10 && id <= 17) || (id >= 19 && id <= 26);
}

int32_t cWaiterWalker::directionOf(int32_t id)
{
    if (isSlide(id))
        return id - firstSlideId + 1;
    if (!isRunning(id))
        return runNone;
    // Folds each block of nine onto the codes. For example, id 12 gives (11 % 9) + 1 = 3, which is
    // runDown.
    return (id - 1) % 9 + 1;
}

bool cWaiterWalker::findPath(const cPathGraph& graph, const cPoint& position, const cPoint& goal)
{
    return graph.findRoute(position, goal, m_route);
}

void cWaiterWalker::startTrip(const cPoint& position, int32_t waiterLevel)
{
    if (m_route.empty())
        return;
    const cPoint& destination = m_route.back();
    // A straight line from the body to the route's last point, not the length along the route; the
    // distance accumulates over trips.
    const float length = vectorLength(destination - position);
    m_tripDistance += length;
    m_destinationDepth = destination.y;
    // Nothing clears the flag here: only a slide's start does.
    if (waiterLevel > 1 && length > slideTripLength)
        m_slideFlag = true;
}

void cWaiterWalker::walkStep(cWalkerBody& body, float dt, int32_t waiterLevel)
{
    if (m_route.empty())
        return;
    // A zero direction marks a leg not yet begun. This frame only aims the body, it does not move
    // it.
    if (pointEquals(m_direction, cPoint())) {
        startLeg(body);
        return;
    }

    const cPoint& waypoint = m_route.front();
    cPoint next = body.getBodyPosition() + vec2Scaled(m_direction, m_currentSpeed * dt);
    const float dx = m_direction.x, dy = m_direction.y;
    bool reached = false;
    // The test per quadrant of the direction asks whether the step would carry the body past the
    // waypoint on either axis. For example, moving (0.6, 0.8), it counts as reached once next.x or
    // next.y exceeds the waypoint's.
    if (dx >= 0.0f && dy > 0.0f)
        reached = next.x > waypoint.x || next.y > waypoint.y;
    else if (dx > 0.0f && dy <= 0.0f)
        reached = next.x > waypoint.x || next.y < waypoint.y;
    else if (dx <= 0.0f && dy < 0.0f)
        reached = next.x < waypoint.x || next.y < waypoint.y;
    else if (dx < 0.0f && dy >= 0.0f)
        reached = next.x < waypoint.x || next.y > waypoint.y;
    if (reached) {
        // The body lands exactly on the waypoint, and the cleared direction makes the next frame's
        // startLeg aim at the following one.
        next = waypoint;
        m_route.pop_front();
        m_direction = cPoint();
    }
    body.setBodyPosition(next);

    // The slide zone grows with the level: at level 3 it starts 150 units before the last point.
    // The emptiness check comes first because back() needs a non-empty route.
    if (!m_route.empty() && waiterLevel > 1 &&
        vectorLength(m_route.back() - next) < static_cast<float>(waiterLevel) * slideReachPerLevel) {
        const int32_t animation = body.getBodyAnimation();
        if (isSlide(animation)) {
            // At a dt of 0.02 the speed drops by 30 per frame, and never below 100.
            m_currentSpeed -= slideBraking * dt;
            if (m_currentSpeed < slideLeastSpeed)
                m_currentSpeed = slideLeastSpeed;
        }
        if (m_slideFlag && isRunning(animation)) {
            m_slideFlag = false;
            // The slide of the same direction: running id 12 has direction 3, so it becomes slide
            // 28 + 3 - 1 = 30.
            body.setBodyAnimation(firstSlideId + directionOf(animation) - 1);
        }
    }
    if (m_route.empty())
        arrive(body, next);
}

void cWaiterWalker::startLeg(cWalkerBody& body)
{
    const cPoint position = body.getBodyPosition();
    const cPoint waypoint = m_route.front();
    // A waypoint where the waiter already stands has no direction: it is
    // passed at once rather than normalising a zero vector.
    if (pointEquals(waypoint, position)) {
        m_route.pop_front();
        if (m_route.empty())
            arrive(body, position);
        return;
    }
    // Normalised so that walkStep's step is speed times dt in units.
    m_direction = waypoint - position;
    vec2Normalize(m_direction);
    const int32_t code = runningDirection(m_direction);
    // A slide keeps both its animation and its braked speed across legs. Only a new run resets the
    // speed to the base speed.
    if (code != runNone && !isSlide(body.getBodyAnimation())) {
        m_currentSpeed = m_baseSpeed;
        body.setBodyAnimation(code);
    }
}

void cWaiterWalker::arrive(cWalkerBody& body, const cPoint& at)
{
    // Code 0 is the standing animation.
    body.setBodyAnimation(0);
    // Again, so the carried items take the standing offsets.
    body.setBodyPosition(at);
}
