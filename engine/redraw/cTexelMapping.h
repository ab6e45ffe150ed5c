#pragma once
// How a triangle drawn straight samples its texture: u follows x alone and v follows y alone, so
// a box on the screen samples a box of texels and a box of texels lands in a box on the screen.
#include "engine/base/cFloatBox.h"
#include "platform/gpu/gpuTypes.h"

class cTexelMapping {
public:
    struct cCorner {
        float x = 0, y = 0, u = 0, v = 0;
    };
    cTexelMapping() = default;
    // The corners' places and texture coordinates, on a texture of this many texels.
    cTexelMapping(const cCorner (&corners)[3], float width, float height);
    // False for a turned or flat triangle: its texels follow no box.
    bool straight() const { return m_straight; }
    // Where on the screen texel column or row `texel` (a texel's left or top edge) is sampled.
    float screenX(float texel) const { return m_x0 + (texel / m_width - m_u0) * m_area / m_du; }
    float screenY(float texel) const { return m_y0 + (texel / m_height - m_v0) * m_area / m_dv; }
    // The texels sampled anywhere in the box on the screen, with one more round them for filtering;
    // it may reach past the texture's edges.
    platform::PixelBox texelsUnder(const cFloatBox& screen) const;

private:
    float texelX(float x) const { return (m_u0 + (x - m_x0) * m_du / m_area) * m_width; }
    float texelY(float y) const { return (m_v0 + (y - m_y0) * m_dv / m_area) * m_height; }

    float m_x0 = 0, m_y0 = 0, m_u0 = 0, m_v0 = 0;
    float m_width = 1, m_height = 1;
    // u = u0 + (x - x0) * du / area, v = v0 + (y - y0) * dv / area.
    float m_area = 0, m_du = 0, m_dv = 0;
    bool m_straight = false;
};
