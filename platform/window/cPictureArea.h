#pragma once
// Where the game's picture shows on a surface of another size: scaled to fit
// whole with its proportions kept, centred, the rest left as bars.
#include <cstdint>

namespace platform {

class cPictureArea {
public:
    cPictureArea() = default;
    // The picture's place on a surface of surfaceWidth x surfaceHeight; a
    // surface or picture of no size gives the picture unscaled at the origin.
    static cPictureArea fit(uint32_t pictureWidth, uint32_t pictureHeight, uint32_t surfaceWidth,
                            uint32_t surfaceHeight);

    int32_t left() const { return m_left; }
    int32_t top() const { return m_top; }
    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }

    // A surface point to the picture pixel shown there; points on the bars
    // go to the nearest edge pixel.
    void toPicture(int32_t& x, int32_t& y) const;

private:
    uint32_t m_pictureWidth = 0, m_pictureHeight = 0;
    int32_t m_left = 0, m_top = 0, m_width = 0, m_height = 0;
};

} // namespace platform
