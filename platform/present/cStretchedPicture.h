#pragma once
// Lays parts of the picture stretched over its place on the window, as the linear filter lays
// it: read from the picture's framebuffer, stretched by cPictureScaler, and copied onto the
// window a band of rows at a time. Mesa's software rasteriser samples a stretch several times
// slower than this, and each of its draws costs as much as a small box.
#include "platform/present/cPictureScaler.h"

#include <cstdint>
#include <vector>

namespace platform {

class cGlState;
class cPicture;

class cStretchedPicture {
public:
    // Rows stretched and copied at a time: the buffers stay small whatever the screen.
    static constexpr int32_t bandRows = 128;

    // The picture laid over `on` (window pixels, rows from the top). Needs the GL context.
    void prepare(const cPicture& picture, cGlState& gl, const PixelBox& on);
    // The window's pixels a box of the picture reaches, stretched over `on` with the linear filter.
    PixelBox reached(const PixelBox& box) const;
    // Lays `box` (within `on`) from the picture on the window's buffer, which is `windowHeight`
    // rows high.
    void lay(const PixelBox& box, cPicture& picture, cGlState& gl, int windowHeight);
    // Stretches `band` (within `on`, at most bandRows rows) from the picture into memory: `out` is
    // the band's top-left pixel, its rows `outStride` pixels apart. False when it does not fit the
    // buffers. Needs the GL context.
    bool stretchBand(const PixelBox& band, cPicture& picture, uint32_t* out, size_t outStride);
    // Gives back the GL objects. Needs the GL context.
    void release(cGlState& gl);

private:
    // The band and its GL objects that lay() copies through, made at its first use: a band
    // stretched straight into the window's memory needs none of them.
    void makeBand(cGlState& gl);

    cPictureScaler m_scaler;
    uint32_t m_pictureWidth = 0, m_pictureHeight = 0;
    PixelBox m_on;
    uint32_t m_bandColor = 0, m_bandFrame = 0;
    int32_t m_bandWidth = 0;
    std::vector<uint32_t> m_read, m_band;
};

} // namespace platform
