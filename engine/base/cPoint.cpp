/*
 * Component-wise arithmetic, ordering and length helpers on cPoint, which serves both as a
 * position and as a vector.
 */
#include "engine/base/cPoint.h"

#include <cmath>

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
    // A zero divisor makes the reciprocal infinite, so nonzero components become infinite and zero
    // components become NaN.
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

bool pointLess(const cPoint& a, const cPoint& b)
{
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

float vectorLength(const cPoint& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

void vec2Normalize(cPoint& v)
{
    const float length = vectorLength(v);
    // A zero, infinite or NaN length leaves the vector as it was, since dividing by it would give
    // NaN components.
    if (length > 0.0f && std::isfinite(length))
        v = v / length;
}

cPoint vec2Scaled(const cPoint& v, float factor)
{
    return {v.x * factor, v.y * factor};
}
