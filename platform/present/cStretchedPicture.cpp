#include "platform/present/cStretchedPicture.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <algorithm>
#include <cmath>

namespace platform {

void cStretchedPicture::prepare(uint32_t pictureWidth, uint32_t pictureHeight, bool rowsFromTop, const PixelBox& on)
{
    m_rowsFromTop = rowsFromTop;
    m_pictureWidth = pictureWidth;
    m_pictureHeight = pictureHeight;
    m_on = on;
    if (m_scaler.preparedFor(pictureWidth, pictureHeight, on) && m_bandWidth == std::max(on.width, 1))
        return;
    release();
    m_scaler.prepare(pictureWidth, pictureHeight, on);
    m_bandWidth = std::max(on.width, 1);
    // A band of screen rows reads at most this many picture rows (and the one either side).
    const size_t readRows = size_t(bandRows) * pictureHeight / size_t(std::max(on.height, 1)) + 3;
    m_read.assign(size_t(pictureWidth) * std::min<size_t>(readRows, pictureHeight), 0);
}

void cStretchedPicture::makeBand()
{
    if (m_bandFrame)
        return;
    m_band.assign(size_t(m_bandWidth) * bandRows, 0);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // BGRA as the window's buffer holds it: llvmpipe copies between the two a row at a time.
    glGenTextures(1, &m_bandColor);
    glBindTexture(GL_TEXTURE_2D, m_bandColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_bandWidth, bandRows, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    glGenFramebuffers(1, &m_bandFrame);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_bandFrame);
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

bool cStretchedPicture::stretchBand(const PixelBox& band, uint32_t pictureFrame, uint32_t* out, size_t outStride)
{
    const PixelBox read = m_scaler.reads(band);
    if (read.width <= 0 || band.width > m_bandWidth || band.height > bandRows ||
        size_t(read.width) * size_t(read.height) > m_read.size())
        return false;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFrame);
    const GLint readRow = m_rowsFromTop ? read.top : GLint(m_pictureHeight) - read.top - read.height;
    glReadPixels(read.left, readRow, read.width, read.height, GL_BGRA, GL_UNSIGNED_BYTE, m_read.data());
    // Rows read from the bottom are walked backwards.
    const uint32_t* picture = m_rowsFromTop ? m_read.data() : m_read.data() + size_t(read.height - 1) * read.width;
    m_scaler.scale(band, picture, m_rowsFromTop ? read.width : -ptrdiff_t(read.width), out, outStride);
    return true;
}

void cStretchedPicture::lay(const PixelBox& box, uint32_t pictureFrame, int windowHeight)
{
    makeBand();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The device keeps track of what its texture units hold.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    for (int32_t top = box.top; top < box.top + box.height; top += bandRows) {
        const PixelBox band{box.left, top, std::min(box.width, m_bandWidth),
                            std::min(bandRows, box.top + box.height - top)};
        if (!stretchBand(band, pictureFrame, m_band.data(), size_t(band.width)))
            break;
        glBindTexture(GL_TEXTURE_2D, m_bandColor);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, band.width, band.height, GL_BGRA, GL_UNSIGNED_BYTE, m_band.data());
        // The band's first row is its top in memory, as the window's is: turned over in GL's
        // coordinates, the copy keeps the rows' order and stays a plain copy.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_bandFrame);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        const GLint to = windowHeight - band.top;
        glBlitFramebuffer(0, 0, band.width, band.height, band.left, to, band.left + band.width, to - band.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
}

void cStretchedPicture::release()
{
    if (m_bandFrame)
        glDeleteFramebuffers(1, &m_bandFrame);
    if (m_bandColor)
        glDeleteTextures(1, &m_bandColor);
    m_bandFrame = m_bandColor = 0;
    m_bandWidth = 0;
    // Given back, not only emptied.
    std::vector<uint32_t>().swap(m_band);
    std::vector<uint32_t>().swap(m_read);
    m_scaler.prepare(0, 0, {});
}

} // namespace platform
