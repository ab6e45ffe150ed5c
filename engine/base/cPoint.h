#pragma once
// A 2D point of two floats: every position, size and offset of the engine.
#include <cstdint>

class cPoint {
public:
    float x = 0.0f;
    float y = 0.0f;

    cPoint() = default;
    cPoint(float px, float py) : x(px), y(py) {}

    cPoint operator+(const cPoint& o) const { return {x + o.x, y + o.y}; }
    cPoint operator-(const cPoint& o) const { return {x - o.x, y - o.y}; }
    cPoint operator-() const { return {-x, -y}; }
    cPoint operator*(const cPoint& o) const { return {x * o.x, y * o.y}; }
    cPoint& operator+=(const cPoint& o);
    cPoint& operator-=(const cPoint& o);
    cPoint& operator*=(const cPoint& o);
    // One reciprocal in single precision, then two products.
    cPoint operator/(float s) const;
    // Ordered by x, then by y.
    bool operator<(const cPoint& o) const { return x < o.x || (x == o.x && y < o.y); }
};

// Exact comparison of both components.
bool pointEquals(const cPoint& a, const cPoint& b);
// x first, then y: the key order of point maps.
bool pointLess(const cPoint& a, const cPoint& b);
float vectorLength(const cPoint& v);
// Scales the vector to length 1 in place; a zero vector stays zero instead of
// turning into NaN.
void vec2Normalize(cPoint& v);
cPoint vec2Scaled(const cPoint& v, float factor);

// A point from two whole numbers, such as a texture size.
cPoint pointToVector2(int32_t x, int32_t y);
