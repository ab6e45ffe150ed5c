#pragma once
// One record of the route search: a node reached at some distance from the
// start, and the node it was reached from.
#include "engine/base/cPoint.h"

struct cRouteNode {
    cPoint position;
    float distance = 0.0f;
    cPoint previous;
};

// The candidate order of the route search.
inline bool byRouteDistance(const cRouteNode& a, const cRouteNode& b)
{
    return a.distance < b.distance;
}
