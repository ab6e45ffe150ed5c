/*
 * Component-wise cPoint arithmetic, plus exact float equality and integer-to-float conversion.
 */
#include "engine/core/cPoint.h"

cPoint& cPoint::operator+=(const cPoint& o)
{
    x += o.x;
    y += o.y;
    return *this;
}

cPoint& cPoint::operator-=(const cPoint& o)
{
    x -= o.x;
    y -= o.y;
    return *this;
}

cPoint& cPoint::operator*=(const cPoint& o)
{
    x *= o.x;
    y *= o.y;
    return *this;
}

cPoint cPoint::operator/(float s) const
{
    // Computes one reciprocal and multiplies both components by it.
    const float r = 1.0f / s;
    return {x * r, y * r};
}

bool pointEquals(const cPoint& a, const cPoint& b)
{
    return a.x == b.x && a.y == b.y;
}

cPoint pointToVector2(int32_t x, int32_t y)
{
    return {static_cast<float>(x), static_cast<float>(y)};
}
