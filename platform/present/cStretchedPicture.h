#pragma once
// Lays parts of the picture stretched over its place on the window, as the linear filter lays
// it: read from the picture's framebuffer, stretched by cPictureScaler, and copied onto the
// window a band of rows at a time. Mesa's software rasteriser samples a stretch several times
// slower than this, and each of its draws costs as much as a small box.
#include "platform/present/cPictureScaler.h"

#include <cstdint>
#include <vector>

namespace platform {

class cStretchedPicture {
public:
    // Rows stretched and copied at a time: the buffers stay small whatever the screen.
    static constexpr int32_t bandRows = 128;

    // A picture of this size (its rows from the top in its framebuffer's memory, or from the
    // bottom) laid over `on` (window pixels, rows from the top). Needs the GL context.
    void prepare(uint32_t pictureWidth, uint32_t pictureHeight, bool rowsFromTop, const PixelBox& on);
    // The window's pixels a box of the picture reaches, stretched over `on` with the linear filter.
    PixelBox reached(const PixelBox& box) const;
    // Lays `box` (within `on`) from the picture in `pictureFrame` on the window's buffer, which
    // is `windowHeight` rows high. Leaves the window's framebuffer bound to draw.
    void lay(const PixelBox& box, uint32_t pictureFrame, int windowHeight);
    // Stretches `band` (within `on`, at most bandRows rows) from the picture into memory: `out` is
    // the band's top-left pixel, its rows `outStride` pixels apart. False when it does not fit the
    // buffers. Needs the GL context.
    bool stretchBand(const PixelBox& band, uint32_t pictureFrame, uint32_t* out, size_t outStride);
    // Gives back the GL objects. Needs the GL context.
    void release();

private:
    // The band and its GL objects that lay() copies through, made at its first use: a band
    // stretched straight into the window's memory needs none of them.
    void makeBand();

    cPictureScaler m_scaler;
    uint32_t m_pictureWidth = 0, m_pictureHeight = 0;
    PixelBox m_on;
    bool m_rowsFromTop = false;
    uint32_t m_bandColor = 0, m_bandFrame = 0;
    int32_t m_bandWidth = 0;
    std::vector<uint32_t> m_read, m_band;
};

} // namespace platform
