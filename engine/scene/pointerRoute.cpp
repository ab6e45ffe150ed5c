/*
 * Holds one process-wide pointer state (the drawable under the pointer, the one that took the last
 * press, and whether the button is down) and moves it on each press, release and hover refresh.
 */
#include "engine/scene/pointerRoute.h"

#include "engine/scene/cDrawable.h"

namespace {

struct cRouteState {
    cDrawable* hovered = nullptr;
    cDrawable* pressed = nullptr;
    bool down = false;
};

cRouteState& routeState()
{
    static cRouteState route;
    return route;
}

} // namespace

namespace pointerroute {

cDrawable* receiverAt(const cPoint& point)
{
    return topmost([&point](const cDrawable& drawable) { return drawable.takesPress(point); });
}

void press(const cPoint& at)
{
    cRouteState& route = routeState();
    route.down = true;
    route.hovered = receiverAt(at);
    route.pressed = route.hovered;
    if (route.pressed)
        route.pressed->onPress();
}

// The release goes to the drawable that took the press, wherever the pointer is now. pressed is
// cleared first, so the handler sees no press in progress.
void release(const cPoint& at)
{
    cRouteState& route = routeState();
    route.down = false;
    route.hovered = receiverAt(at);
    cDrawable* receiver = route.pressed;
    route.pressed = nullptr;
    if (receiver)
        receiver->onRelease();
}

void refreshHover(const cPoint& at)
{
    routeState().hovered = receiverAt(at);
}

cDrawable* hovered()
{
    return routeState().hovered;
}

bool isDown()
{
    return routeState().down;
}

void reset()
{
    routeState() = {};
}

// Clears only the fields that point at this drawable; down is kept.
void forget(const cDrawable* drawable)
{
    cRouteState& route = routeState();
    if (route.hovered == drawable)
        route.hovered = nullptr;
    if (route.pressed == drawable)
        route.pressed = nullptr;
}

} // namespace pointerroute
