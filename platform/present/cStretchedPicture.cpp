#include "platform/present/cStretchedPicture.h"

#include "platform/gpu/cGlState.h"
#include "platform/gpu/cPicture.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <algorithm>
#include <cmath>

namespace platform {

void cStretchedPicture::prepare(const cPicture& picture, cGlState& gl, const PixelBox& on)
{
    const uint32_t pictureWidth = picture.width(), pictureHeight = picture.height();
    m_pictureWidth = pictureWidth;
    m_pictureHeight = pictureHeight;
    m_on = on;
    if (m_scaler.preparedFor(pictureWidth, pictureHeight, on) && m_bandWidth == std::max(on.width, 1))
        return;
    release(gl);
    m_scaler.prepare(pictureWidth, pictureHeight, on);
    m_bandWidth = std::max(on.width, 1);
    // A band of screen rows reads at most this many picture rows (and the one either side).
    const size_t readRows = size_t(bandRows) * pictureHeight / size_t(std::max(on.height, 1)) + 3;
    m_read.assign(size_t(pictureWidth) * std::min<size_t>(readRows, pictureHeight), 0);
}

void cStretchedPicture::makeBand(cGlState& gl)
{
    if (m_bandFrame)
        return;
    m_band.assign(size_t(m_bandWidth) * bandRows, 0);
    // BGRA as the window's buffer holds it: llvmpipe copies between the two a row at a time.
    glGenTextures(1, &m_bandColor);
    gl.bindTexture(m_bandColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_bandWidth, bandRows, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &m_bandFrame);
    gl.bindFrames(m_bandFrame, 0);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_bandColor, 0);
}

PixelBox cStretchedPicture::reached(const PixelBox& box) const
{
    // A window pixel's centre lies at u in the picture; the linear filter reads the two texels
    // round u - 0.5, so texels from .. to - 1 reach the centres from `from` - 0.5 to `to` + 0.5
    // (the pixel on either end reads them with a weight under 1 / scale). Never beyond the
    // picture's place.
    const auto reach = [](int32_t from, int32_t to, int32_t onFrom, int32_t onSize, double scale, int32_t& outFrom,
                          int32_t& outSize) {
        const int32_t first = int32_t(std::floor(onFrom + (from - 0.5) * scale - 0.5));
        const int32_t last = int32_t(std::ceil(onFrom + (to + 0.5) * scale - 0.5));
        outFrom = std::max(first, onFrom);
        outSize = std::min(last, onFrom + onSize) - outFrom;
    };
    PixelBox out;
    reach(box.left, box.left + box.width, m_on.left, m_on.width, double(m_on.width) / m_pictureWidth, out.left,
          out.width);
    reach(box.top, box.top + box.height, m_on.top, m_on.height, double(m_on.height) / m_pictureHeight, out.top,
          out.height);
    return out;
}

bool cStretchedPicture::stretchBand(const PixelBox& band, cPicture& picture, uint32_t* out, size_t outStride)
{
    const PixelBox read = m_scaler.reads(band);
    if (read.width <= 0 || band.width > m_bandWidth || band.height > bandRows ||
        size_t(read.width) * size_t(read.height) > m_read.size())
        return false;
    picture.readStored(read, m_read.data());
    // Rows read from the bottom are walked backwards.
    const bool topFirst = picture.rowsFromTop();
    const uint32_t* rows = topFirst ? m_read.data() : m_read.data() + size_t(read.height - 1) * read.width;
    m_scaler.scale(band, rows, topFirst ? read.width : -ptrdiff_t(read.width), out, outStride);
    return true;
}

void cStretchedPicture::lay(const PixelBox& box, cPicture& picture, cGlState& gl, int windowHeight)
{
    makeBand(gl);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (int32_t top = box.top; top < box.top + box.height; top += bandRows) {
        const PixelBox band{box.left, top, std::min(box.width, m_bandWidth),
                            std::min(bandRows, box.top + box.height - top)};
        if (!stretchBand(band, picture, m_band.data(), size_t(band.width)))
            break;
        gl.bindTexture(m_bandColor);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, band.width, band.height, GL_BGRA, GL_UNSIGNED_BYTE, m_band.data());
        // The band's first row is its top in memory, as the window's is: turned over in GL's
        // coordinates, the copy keeps the rows' order and stays a plain copy.
        gl.setScissor({});
        gl.bindFrames(m_bandFrame, 0);
        const GLint to = windowHeight - band.top;
        glBlitFramebuffer(0, 0, band.width, band.height, band.left, to, band.left + band.width, to - band.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
}

void cStretchedPicture::release(cGlState& gl)
{
    if (m_bandFrame) {
        gl.bindFrames(0, 0);
        glDeleteFramebuffers(1, &m_bandFrame);
    }
    gl.deleteTexture(m_bandColor);
    m_bandFrame = m_bandColor = 0;
    m_bandWidth = 0;
    // Given back, not only emptied.
    std::vector<uint32_t>().swap(m_band);
    std::vector<uint32_t>().swap(m_read);
    m_scaler.prepare(0, 0, {});
}

} // namespace platform
