#include "platform/gpu/cPicture.h"

#include "platform/gpu/cGlState.h"
#include "platform/memory/heap.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <array>
#include <cstring>

namespace platform {
namespace {

// Left out of the sanitizers' checks: on a test's read of every frame their checks of this one
// plain loop cost more than the read itself.
__attribute__((no_sanitize("address", "undefined"))) void makeOpaque(uint32_t* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        pixels[i] |= 0xFF000000u;
}

} // namespace

void cPicture::make(uint32_t width, uint32_t height)
{
    release();
    m_width = width;
    m_height = height;
    ++m_made;
    m_gl.bindFrames(0, 0);
    if (!m_abilities.framebuffers)
        return;
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    m_opaqueWindow = alphaBits == 0;
    // Unsized, with an alpha channel whether the window has one or not, so llvmpipe stores it as
    // the window's own BGRA bytes: the copy onto the window and a read of its pixels stay plain
    // row copies (without alpha the copy is drawn through a shader, 3 ms a frame). Beside a
    // window without alpha, the picture's alpha is read as opaque, as the window's would be.
    glGenTextures(1, &m_color);
    m_gl.bindTexture(m_color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(width), GLsizei(height), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // The depth is given its memory when a draw first tests it (depthTested).
    glGenRenderbuffers(1, &m_depth);
    m_depthHeld = false;
    m_depthValue = 1.0f;
    glGenFramebuffers(1, &m_frame);
    m_gl.bindFrames(m_frame, m_frame);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        release();
        return;
    }
    // Mesa stores a window's rows top first and an off-screen picture's bottom first; a copy
    // between the two that keeps the rows' order in memory is a plain row copy to llvmpipe, one
    // that turns them over is drawn pixel by pixel through a shader (a busy level's present
    // took 4 ms instead of 0.25).
    // Drawn with the origin at the top, the picture lies in memory as the window does, and
    // showing it is the plain copy.
    if (m_abilities.clipControl)
        glClipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    m_rowsFromTop = m_abilities.clipControl;
}

void cPicture::release()
{
    if (m_abilities.clipControl)
        glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    m_rowsFromTop = false;
    if (!m_frame && !m_color && !m_depth)
        return;
    forgetKept();
    m_gl.bindFrames(0, 0);
    glDeleteFramebuffers(1, &m_frame);
    m_gl.deleteTexture(m_color);
    glDeleteRenderbuffers(1, &m_depth);
    m_frame = m_color = m_depth = 0;
    m_depthHeld = false;
}

int32_t cPicture::rowInTarget(int32_t top, int32_t height) const
{
    return m_rowsFromTop ? top : int32_t(m_height) - top - height;
}

void cPicture::bindToDraw()
{
    m_gl.bindFrames(m_frame, m_frame);
}

void cPicture::depthTested()
{
    if (m_depthHeld || !m_frame)
        return;
    m_depthHeld = true;
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, GLsizei(m_width), GLsizei(m_height));
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    bindToDraw();
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    const PixelBox scissor = m_gl.scissor();
    const bool depthWrite = m_gl.depthWrite();
    m_gl.setScissor({});
    m_gl.setDepthWrite(true);
    glClearDepth(m_depthValue);
    glClear(GL_DEPTH_BUFFER_BIT);
    m_gl.setScissor(scissor);
    m_gl.setDepthWrite(depthWrite);
}

bool cPicture::clearDepthWithoutMemory(float depth)
{
    if (m_depthHeld || !m_frame)
        return false;
    if (m_gl.scissor().width == 0) {
        m_depthValue = depth;
        return true;
    }
    // A part cleared to the value all of it holds changes nothing; to another, the depth holds
    // two values from now on.
    if (depth == m_depthValue)
        return true;
    depthTested();
    return false;
}

bool cPicture::clearColorBox(const PixelBox& box, Color color)
{
    if (!m_frame || !m_abilities.clearTexture)
        return false;
    // llvmpipe clears a scissored box by drawing a quad through its whole pipeline (7 % of a busy
    // level's time in boxes).
    const std::array<uint8_t, 4> bgra = {uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16),
                                         uint8_t(color >> 24)};
    glClearTexSubImage(m_color, 0, box.left, rowInTarget(box.top, box.height), 0, box.width, box.height, 1, GL_BGRA,
                       GL_UNSIGNED_BYTE, bgra.data());
    return true;
}

bool cPicture::prepareKeep()
{
    if (!m_frame || !m_abilities.copyImage)
        return false;
    if (m_kept)
        return true;
    // The copy's memory comes out of what the heap holds freed, not on top of it: the
    // screen that fades is at its fullest.
    giveFreeHeapBack();
    // A copy takes only complete textures: both have their one level alone.
    m_gl.bindTexture(m_color);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glGenTextures(1, &m_kept);
    m_gl.bindTexture(m_kept);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(m_width), GLsizei(m_height), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    return true;
}

bool cPicture::keep()
{
    if (!prepareKeep())
        return false;
    // Texel for texel, in the driver's own memory: no filter, scissor or blend takes part.
    glCopyImageSubData(m_color, GL_TEXTURE_2D, 0, 0, 0, 0, m_kept, GL_TEXTURE_2D, 0, 0, 0, 0, GLsizei(m_width),
                       GLsizei(m_height), 1);
    m_keptHolds = true;
    return true;
}

bool cPicture::restore()
{
    if (!hasKept() || !m_frame)
        return false;
    glCopyImageSubData(m_kept, GL_TEXTURE_2D, 0, 0, 0, 0, m_color, GL_TEXTURE_2D, 0, 0, 0, 0, GLsizei(m_width),
                       GLsizei(m_height), 1);
    return true;
}

void cPicture::forgetKept()
{
    m_gl.deleteTexture(m_kept);
    m_kept = 0;
    m_keptHolds = false;
}

void cPicture::read(const PixelBox& box, std::vector<uint32_t>& out)
{
    if (box.width <= 0 || box.height <= 0 || box.left < 0 || box.top < 0 ||
        int64_t(box.left) + box.width > int64_t(m_width) || int64_t(box.top) + box.height > int64_t(m_height)) {
        out.clear();
        return;
    }
    bindToDraw();
    // A picture drawn rows from the top is read straight into the answer; GL's rows of a window
    // go bottom up and are turned over a row at a time from a buffer kept for it. Tests read
    // every frame: a fresh zeroed buffer, or a copy pixel by pixel, cost more than the read.
    const size_t w = size_t(box.width), h = size_t(box.height), count = w * h;
    out.resize(count);
    if (m_readRows.size() < count && !m_rowsFromTop)
        m_readRows.resize(count);
    uint32_t* const rows = m_rowsFromTop ? out.data() : m_readRows.data();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(m_frame ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glReadPixels(box.left, rowInTarget(box.top, box.height), box.width, box.height, GL_BGRA, GL_UNSIGNED_BYTE, rows);
    if (!m_rowsFromTop)
        for (size_t row = 0; row < h; ++row)
            std::memcpy(out.data() + row * w, rows + (h - 1 - row) * w, w * sizeof(uint32_t));
    if (m_frame && m_opaqueWindow)
        makeOpaque(out.data(), count);
}

void cPicture::readStored(const PixelBox& box, uint32_t* out)
{
    m_gl.bindFrames(m_frame, m_gl.drawFrame());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(box.left, rowInTarget(box.top, box.height), box.width, box.height, GL_BGRA, GL_UNSIGNED_BYTE, out);
}

void cPicture::holdAside()
{
    if (!m_frame)
        return;
    m_aside.resize(size_t(m_width) * m_height);
    readStored({0, 0, int32_t(m_width), int32_t(m_height)}, m_aside.data());
}

void cPicture::layBack()
{
    if (!m_frame || m_aside.size() != size_t(m_width) * m_height)
        return;
    m_gl.bindTexture(m_color);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(m_width), GLsizei(m_height), GL_BGRA, GL_UNSIGNED_BYTE,
                    m_aside.data());
}

void cPicture::copyToWindow(const PixelBox& box, int32_t left, int32_t top, int32_t windowHeight)
{
    m_gl.setScissor({});
    m_gl.bindFrames(m_frame, 0);
    const GLint from = rowInTarget(box.top, box.height);
    // GL counts the window's rows from its bottom.
    const GLint to = windowHeight - top - box.top, toBottom = to - box.height;
    const GLint x = left + box.left;
    glBlitFramebuffer(box.left, from, box.left + box.width, from + box.height, x, m_rowsFromTop ? to : toBottom,
                      x + box.width, m_rowsFromTop ? toBottom : to, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

} // namespace platform
