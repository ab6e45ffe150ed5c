#pragma once
// The waiter's walk along a route of the path graph: one leg at a time towards
// the next waypoint in one of eight running directions, and from waiter
// upgrade 2 on a slide into the destination. The waiter owns one and calls
// startTrip after each route search and walkStep every frame the route is not
// empty.
#include "engine/base/cPoint.h"

#include <cstdint>
#include <list>

class cPathGraph;
class cWalkerBody;

class cWaiterWalker {
public:
    // Running direction codes, in the order of the waiter's animations.
    enum eRunDirection : int32_t {
        runNone = 0,
        runLeft = 1,
        runDownRight = 2,
        runDown = 3,
        runDownLeft = 4,
        runRight = 5,
        runUpRight = 6,
        runUp = 7,
        runUpLeft = 8,
    };
    static constexpr int32_t firstSlideId = 28;
    static constexpr int32_t lastSlideId = 35;

    // The code for a unit direction vector; runNone when none fits (NaN).
    static int32_t runningDirection(const cPoint& direction);
    static bool isSlide(int32_t animationId) { return animationId >= firstSlideId && animationId <= lastSlideId; }
    // Ids 1 to 8, 10 to 17 and 19 to 26.
    static bool isRunning(int32_t animationId);
    // The direction code of a running or slide id; runNone for the others.
    static int32_t directionOf(int32_t animationId);

    // Replaces the route with the shortest one from position to goal (the
    // graph's search); true when standing at goal or a route was found.
    bool findPath(const cPathGraph& graph, const cPoint& position, const cPoint& goal);
    // The trip bookkeeping after a search: trip distance, destination depth,
    // and the slide flag for long trips from waiter upgrade 2 on.
    void startTrip(const cPoint& position, int32_t waiterLevel);
    // One frame of walking; dt in seconds.
    void walkStep(cWalkerBody& body, float dt, int32_t waiterLevel);

    bool hasRoute() const { return !m_route.empty(); }
    const std::list<cPoint>& getRoute() const { return m_route; }
    const cPoint& getDirection() const { return m_direction; }
    float getBaseSpeed() const { return m_baseSpeed; }
    void setBaseSpeed(float speed) { m_baseSpeed = speed; }
    float getCurrentSpeed() const { return m_currentSpeed; }
    float getTripDistance() const { return m_tripDistance; }
    void setTripDistance(float distance) { m_tripDistance = distance; }
    float getDestinationDepth() const { return m_destinationDepth; }
    bool getSlideFlag() const { return m_slideFlag; }
    // Starting a slide animation clears it.
    void clearSlideFlag() { m_slideFlag = false; }

private:
    void startLeg(cWalkerBody& body);
    void arrive(cWalkerBody& body, const cPoint& at);

    std::list<cPoint> m_route;
    cPoint m_direction;
    float m_baseSpeed = 0.0f;
    float m_currentSpeed = 0.0f;
    float m_tripDistance = 0.0f;
    float m_destinationDepth = 0.0f;
    bool m_slideFlag = false;
};
