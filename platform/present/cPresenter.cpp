#include "platform/present/cPresenter.h"

#include "platform/gpu/cDevice.h"
#include "platform/gpu/cGlState.h"
#include "platform/gpu/cPicture.h"
#include "platform/window/cPictureArea.h"
#include "platform/window/cWindow.h"
#include "platform/window/displayErrors.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>
#include <algorithm>
#include <cstring>
#include <string>

namespace platform {

static_assert(cScreenImage::heldRows == 2 * cStretchedPicture::bandRows,
              "the screen image takes a band while the display reads the last");

cPresenter::cPresenter(cWindow& window, cDevice& device) : m_window(window), m_device(device)
{
    followDevice();
}

cPresenter::~cPresenter()
{
    m_stretched.release(m_device.glState());
    m_screenImage.close();
}

void cPresenter::followDevice()
{
    if (m_pictureSeen == m_device.picture().made())
        return;
    m_pictureSeen = m_device.picture().made();
    const char* driver = SDL_GetCurrentVideoDriver();
    m_windowBuffer.detect(m_device.hasVerticalSync(), driver && std::strcmp(driver, "offscreen") == 0);
    showWhole();
    m_askSize = true;
    m_madeAt = SDL_GetTicks64();
    m_stretched.release(m_device.glState());
    m_screenImage.close();
}

bool cPresenter::showsInParts()
{
    followDevice();
    return m_device.picture().persists() && m_windowBuffer.keeps();
}

DeviceState cPresenter::present(std::span<const PixelBox> outlines)
{
    if (m_device.testCooperativeLevel() != DeviceState::ok)
        return DeviceState::lost;
    followDevice();
    // Nothing is shown on a window destroyed under the game: the driver would ask the display
    // for its size at each copy (see XGetGeometry in platform/window/displayErrors.cpp). One
    // question to the display a frame, until the answer is that it is gone.
    if (m_window.isGone())
        return DeviceState::ok;
    m_device.makeCurrent();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window.sdlWindow(), &w, &h);
    if (m_window.pictureLosses() != m_lossesSeen)
        m_askSize = true;
    // After a switch the video library learns the window's new size from an event that may
    // come frames later: laid at the size it still has in mind, the picture stood 424 rows
    // too low or left the old window's border. The display is asked until the two agree.
    if (m_askSize) {
        int dw = 0, dh = 0;
        m_askSize = askDisplayWindowSize(dw, dh) && (dw != w || dh != h);
        if (m_askSize) {
            w = dw;
            h = dh;
        }
    }
    noteWindowChanges(w, h);
    beginPresentRequests();
    std::span<const PixelBox> copies;
    if (m_device.picture().persists()) {
        const std::span<const PixelBox> laid = layPicture(outlines, w, h);
        if (m_throughScreenImage) {
            // A put waits for nothing, and the pixels between boxes would be stretched again:
            // each box is stretched and put alone.
            copies = laid;
            putThroughScreenImage(copies);
        } else {
            // One copy of boxes' bounds where that costs less than their round trips apart.
            copies = m_copies.merge(laid);
            m_windowBuffer.show(m_window.sdlWindow(), copies, h);
        }
    } else {
        SDL_GL_SwapWindow(m_window.sdlWindow());
    }
    endPresentRequests();
    ++m_presents;
    m_copiesHanded += copies.empty() ? 1 : copies.size();
    m_unshown.clear();
    if (!m_device.picture().persists() && !m_device.params().windowed)
        m_device.placeViewport(); // the desktop may have given the window its size only now
    return DeviceState::ok;
}

void cPresenter::noteWindowChanges(int w, int h)
{
    // Whatever lost the window's picture (an expose, a map, a restore, a new size) is made good
    // by this present, not by the frame drawn after it.
    const uint64_t losses = m_window.pictureLosses();
    const bool resized = m_device.picture().persists() && (w != m_shownWidth || h != m_shownHeight);
    if (m_wholeAgain) {
        m_wholeAgain = false;
        showWhole();
    }
    if (losses != m_lossesSeen || resized) {
        m_lossesSeen = losses;
        showWhole();
        // Bound again or not, the software rasteriser may show the first picture after a new
        // size from a buffer of the old one (the rest of the window left as it was): the
        // present after it lays the whole picture again, or the parts shown later would leave
        // the rest stale.
        m_wholeAgain = resized;
        // Mesa's software rasteriser sizes the window's buffer when its context is bound (or at
        // a swap): bound again, the picture is laid in a buffer of the window's size now, not
        // in the old one that a swap would show.
        if (resized)
            m_device.bindAgain();
        // Mesa's software rasteriser fault: a binding does not always size the buffer again
        // (full screen shown through the screen image swaps nothing, and the window's buffer
        // kept the screen's size: the picture stood 424 rows too low in the window). A swap
        // does: a black one first, and the picture is laid in a buffer of the window's size.
        m_blackSwapDue = resized && m_windowBuffer.keeping() == cWindowBuffer::Keeping::copiedInParts;
    }
    // A frame the display refused to show is shown whole; one refusal after another and the
    // window is shown whole at every present for the rest of the run.
    const uint32_t refused = refusedPresents();
    if (refused == m_refusalsSeen)
        return;
    m_refusalsSeen = refused;
    showWhole();
    constexpr uint32_t refusalsToStop = 3;
    if (refused >= refusalsToStop && m_windowBuffer.keeping() == cWindowBuffer::Keeping::copiedInParts) {
        m_windowBuffer.stopCopyingParts();
        reportDisplayNote("The display refused " + std::to_string(refused) +
                          " frames shown in parts: the whole picture is shown at every present from now on.");
    }
}

void cPresenter::swapBlack()
{
    cGlState& gl = m_device.glState();
    gl.setScissor({});
    gl.bindFrames(0, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(m_window.sdlWindow());
}

std::span<const PixelBox> cPresenter::layPicture(std::span<const PixelBox> outlines, int w, int h)
{
    const PresentParams& params = m_device.params();
    cPicture& picture = m_device.picture();
    cGlState& gl = m_device.glState();
    const GLint pw = GLint(params.width), ph = GLint(params.height);
    // GL counts the window's rows from its bottom, as a picture drawn into it would lie; a window
    // shows the picture at its top-left corner whatever its size.
    const cPictureArea fitted =
        cPictureArea::fit(params.width, params.height, uint32_t(std::max(w, 0)), uint32_t(std::max(h, 0)));
    const GLint left = params.windowed ? 0 : fitted.left(), width = params.windowed ? pw : fitted.width();
    const GLint height = params.windowed ? ph : fitted.height();
    const GLint bottom = params.windowed ? h - ph : h - fitted.top() - height, top = bottom + height;
    // A window on its way to the picture's size (the window manager has not finished the
    // switch): a black frame, never the picture at a place the window will not keep. Only for a
    // while: a window manager may keep the window at a size of its own.
    constexpr uint64_t switchMilliseconds = 1000;
    if (params.windowed && (w != pw || h != ph) && SDL_GetTicks64() - m_madeAt < switchMilliseconds) {
        if (m_blackSwapDue || m_throughScreenImage)
            swapBlack();
        m_blackSwapDue = false;
        gl.setScissor({});
        gl.bindFrames(0, 0);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        m_shownWidth = w;
        m_shownHeight = h;
        m_barsLaid = false;
        m_wholeAgain = true;
        m_screenImage.close();
        m_throughScreenImage = false;
        return {};
    }
    const bool scaled = width != pw || height != ph;
    // Outlines are drawn on the window's buffer, and a kept buffer would keep them.
    bool inBoxes = m_windowBuffer.keeps() && (scaled || (w == pw && h == ph)) && w == m_shownWidth &&
                   h == m_shownHeight && outlines.empty() && !m_outlinesShown && !m_unshown.whole();
    m_shownWidth = w;
    m_shownHeight = h;
    m_outlinesShown = !outlines.empty();
    const PixelBox on{left, h - top, width, height};
    if (scaled)
        m_stretched.prepare(picture, gl, on);
    // Where the driver would copy the window's buffer to the display, the stretched picture goes
    // there through the screen image; a change of way shows the whole picture.
    const bool throughImage =
        scaled && outlines.empty() && m_windowBuffer.keeping() == cWindowBuffer::Keeping::copiedInParts &&
        (m_screenImage.isOpenFor(m_window.sdlWindow(), w, h) || m_screenImage.open(m_window.sdlWindow(), w, h));
    if (!throughImage)
        m_screenImage.close();
    // Through the screen image the window's buffer is not shown: swapped black there, it would
    // be cleared at the screen's size (5 MiB at 1280x1024) and kept so for nothing. It is swapped
    // when the picture next goes through it instead.
    if (!throughImage && (m_blackSwapDue || m_throughScreenImage))
        swapBlack();
    m_blackSwapDue = false;
    if (throughImage != m_throughScreenImage) {
        m_throughScreenImage = throughImage;
        inBoxes = false;
        m_barsLaid = false;
    }
    if (throughImage) {
        m_placed = on;
        return layInScreenImage(inBoxes, on);
    }
    if (inBoxes && scaled) {
        size_t reached = 0;
        for (const PixelBox& box : m_unshown.boxes()) {
            m_laidBoxes[reached] = m_stretched.reached(box);
            m_stretched.lay(m_laidBoxes[reached++], picture, gl, h);
        }
        return {m_laidBoxes.data(), reached};
    }
    if (inBoxes) {
        for (const PixelBox& box : m_unshown.boxes())
            picture.copyToWindow(box, on.left, on.top, h);
        return m_unshown.boxes();
    }
    // The bars beside a scaled picture stay black in a buffer that keeps them: cleared again only
    // when its size, the mode or what it showed changed.
    if ((scaled && !m_barsLaid) || (params.windowed && (w != pw || h != ph))) {
        gl.setScissor({});
        gl.bindFrames(0, 0);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    m_barsLaid = scaled && m_windowBuffer.keeps();
    if (scaled)
        m_stretched.lay(on, picture, gl, h);
    else
        picture.copyToWindow({0, 0, pw, ph}, on.left, on.top, h);
    drawOutlines(outlines, left, top, double(width) / pw, double(height) / ph);
    return {};
}

std::span<const PixelBox> cPresenter::layInScreenImage(bool inBoxes, const PixelBox& on)
{
    if (inBoxes) {
        size_t reached = 0;
        for (const PixelBox& box : m_unshown.boxes())
            m_laidBoxes[reached++] = m_stretched.reached(box);
        return {m_laidBoxes.data(), reached};
    }
    // The bars beside the picture go black with the whole picture put.
    m_barsDue = true;
    m_laidBoxes[0] = on;
    return {m_laidBoxes.data(), 1};
}

void cPresenter::putThroughScreenImage(std::span<const PixelBox> copies)
{
    if (m_barsDue)
        m_screenImage.blackenOutside(m_placed);
    m_barsDue = false;
    cPicture& picture = m_device.picture();
    const size_t stride = m_screenImage.stride();
    // A band at a time: stretched into rows of the image and put from there while the next is stretched.
    for (const PixelBox& copy : copies)
        for (int32_t top = copy.top; top < copy.top + copy.height; top += cStretchedPicture::bandRows) {
            const PixelBox band{copy.left, top, copy.width,
                                std::min(cStretchedPicture::bandRows, copy.top + copy.height - top)};
            uint32_t* rows = m_screenImage.takeRows(band.height);
            if (!rows || !m_stretched.stretchBand(band, picture, rows + band.left, stride))
                break;
            m_screenImage.put(band);
        }
    m_screenImage.flush();
}

void cPresenter::drawOutlines(std::span<const PixelBox> outlines, int32_t left, int32_t top, double scaleX,
                              double scaleY)
{
    if (outlines.empty())
        return;
    // Thin cleared strips on the window over the picture just laid there: they never enter it.
    cGlState& gl = m_device.glState();
    gl.bindFrames(0, 0);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    // A strip of the picture's pixels, at least a window pixel thick; window rows count from the bottom.
    const auto strip = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        const GLint wx0 = left + GLint(x0 * scaleX), wx1 = std::max(left + GLint(x1 * scaleX), wx0 + 1);
        const GLint wy0 = top - GLint(y0 * scaleY), wy1 = std::min(top - GLint(y1 * scaleY), wy0 - 1);
        gl.setScissor({wx0, wy1, wx1 - wx0, wy0 - wy1});
        glClear(GL_COLOR_BUFFER_BIT);
    };
    for (const PixelBox& box : outlines) {
        const int32_t r = box.left + box.width, b = box.top + box.height;
        strip(box.left, box.top, r, box.top + 1);
        strip(box.left, b - 1, r, b);
        strip(box.left, box.top, box.left + 1, b);
        strip(r - 1, box.top, r, b);
    }
    gl.setScissor({});
}

} // namespace platform
