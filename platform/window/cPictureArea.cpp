/*
 * Fits a picture into a surface, keeping its proportions and centring it. Surface points map back
 * to picture pixels by floored scaling, clamped to the picture's edges.
 */
#include "platform/window/cPictureArea.h"

#include <algorithm>

namespace platform {
namespace {

// Example: at -1 with start 0, shown 1920 and picture 640 gives -(2559 / 1920) = -1, which is
// clamped to pixel 0; at 960 it gives 320.
int32_t toPictureAxis(int32_t at, int32_t start, int32_t shown, uint32_t picture)
{
    // An area or picture of no size leaves the point as it is instead of dividing by zero.
    if (shown <= 0 || picture == 0)
        return at;
    // Floored, so a point just left of the area does not round into its first pixel.
    const int64_t offset = int64_t(at) - start;
    const int64_t scaled = offset >= 0 ? offset * picture / shown : -((-offset * picture + shown - 1) / shown);
    return static_cast<int32_t>(std::clamp<int64_t>(scaled, 0, int64_t(picture) - 1));
}

} // namespace

cPictureArea cPictureArea::fit(uint32_t pictureWidth, uint32_t pictureHeight, uint32_t surfaceWidth,
                               uint32_t surfaceHeight)
{
    cPictureArea area;
    area.m_pictureWidth = pictureWidth;
    area.m_pictureHeight = pictureHeight;
    area.m_width = static_cast<int32_t>(pictureWidth);
    area.m_height = static_cast<int32_t>(pictureHeight);
    if (pictureWidth == 0 || pictureHeight == 0 || surfaceWidth == 0 || surfaceHeight == 0)
        return area;
    const uint64_t pw = pictureWidth, ph = pictureHeight, sw = surfaceWidth, sh = surfaceHeight;
    // The two ratios are compared by cross-multiplying in 64 bits, which avoids both division and
    // overflow. Example: 640x480 on 1920x1080 gives 921600 > 691200, so the height binds; the
    // width is (640 * 1080 + 240) / 480 = 1440 and left is (1920 - 1440) / 2 = 240.
    if (sw * ph <= sh * pw) {
        // The width is the tighter bound: bars above and below.
        area.m_width = static_cast<int32_t>(sw);
        // Rounded to nearest by adding half the divisor, and at least 1, so even a very thin
        // picture keeps one row.
        area.m_height = static_cast<int32_t>(std::max<uint64_t>(1, (ph * sw + pw / 2) / pw));
    } else {
        area.m_height = static_cast<int32_t>(sh);
        area.m_width = static_cast<int32_t>(std::max<uint64_t>(1, (pw * sh + ph / 2) / ph));
    }
    area.m_left = (static_cast<int32_t>(sw) - area.m_width) / 2;
    area.m_top = (static_cast<int32_t>(sh) - area.m_height) / 2;
    return area;
}

void cPictureArea::toPicture(int32_t& x, int32_t& y) const
{
    x = toPictureAxis(x, m_left, m_width, m_pictureWidth);
    y = toPictureAxis(y, m_top, m_height, m_pictureHeight);
}

} // namespace platform
