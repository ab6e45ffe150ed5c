/*
 * Builds the straight mapping from a triangle's three corners and maps a box on the screen back to
 * the box of texels it samples. The constructor solves the corners for how u and v change with x
 * and y, and texelsUnder runs that in reverse through texelX and texelY.
 */
#include "engine/redraw/cTexelMapping.h"

#include <algorithm>
#include <cmath>

cTexelMapping::cTexelMapping(const cCorner (&c)[3], float width, float height)
    : m_x0(c[0].x),
      m_y0(c[0].y),
      m_u0(c[0].u),
      m_v0(c[0].v),
      m_width(width),
      m_height(height)
{
    // For corners (0,0,0,0), (10,0,1,0) and (0,20,0,1): area 200, du 20 and dv 10, so u grows 0.1
    // per pixel and reaches 1 at x 10. Both cross terms are 0, so the mapping is straight.
    const float ax = c[1].x - c[0].x, bx = c[2].x - c[0].x, ay = c[1].y - c[0].y, by = c[2].y - c[0].y;
    m_area = ax * by - bx * ay;
    m_du = (c[1].u - c[0].u) * by - (c[2].u - c[0].u) * ay;
    m_dv = ax * (c[2].v - c[0].v) - bx * (c[1].v - c[0].v);
    const float duAcross = ax * (c[2].u - c[0].u) - bx * (c[1].u - c[0].u);
    const float dvAcross = (c[1].v - c[0].v) * by - (c[2].v - c[0].v) * ay;
    m_straight = m_area != 0.0f && m_du != 0.0f && m_dv != 0.0f && duAcross == 0.0f && dvAcross == 0.0f &&
                 width > 0.0f && height > 0.0f;
}

platform::PixelBox cTexelMapping::texelsUnder(const cFloatBox& screen) const
{
    const float xa = texelX(screen.left), xb = texelX(screen.right);
    const float ya = texelY(screen.top), yb = texelY(screen.bottom);
    // Far past any texture (or not a number): a box that holds the whole texture and more.
    const float limit = 1 << 24;
    // Written as a negated test so that a NaN, which fails every comparison, also takes the
    // whole-texture box.
    if (!(std::fabs(xa) < limit && std::fabs(xb) < limit && std::fabs(ya) < limit && std::fabs(yb) < limit))
        return {-1, -1, int32_t(m_width) + 2, int32_t(m_height) + 2};
    // min and max because u or v may fall as x or y grows. For xa 3.2 and xb 7.5, left is 2 and
    // right is 9: the floor and ceiling, plus one texel more each side for filtering.
    const int32_t left = int32_t(std::floor(std::min(xa, xb))) - 1;
    const int32_t top = int32_t(std::floor(std::min(ya, yb))) - 1;
    const int32_t right = int32_t(std::ceil(std::max(xa, xb))) + 1;
    const int32_t bottom = int32_t(std::ceil(std::max(ya, yb))) + 1;
    return {left, top, right - left, bottom - top};
}
