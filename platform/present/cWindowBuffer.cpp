#include "platform/present/cWindowBuffer.h"

#include "platform/text/textParts.h"

#include <EGL/egl.h>
#include <GL/glx.h>
#include <SDL2/SDL.h>
#include <cstring>
#include <string_view>

namespace platform {
namespace {

bool listsWord(const char* list, std::string_view word)
{
    bool listed = false;
    forEachPart(std::string_view(list ? list : ""), ' ', TrailingPart::none,
                [&](std::string_view part) { listed = listed || part == word; });
    return listed;
}

} // namespace

void cWindowBuffer::detect(bool swapWaits, bool offScreen)
{
    m_keeping = Keeping::no;
    m_copySubBuffer = nullptr;
    // SDL's off-screen driver draws into an EGL pbuffer, which a swap leaves as it is.
    if (offScreen) {
        m_keeping = Keeping::preservedBySwap;
        return;
    }
    // A swap that waits for the retrace paces the game and is the driver's to make cheap.
    if (swapWaits || m_partsRefused)
        return;
    if (GLXContext context = glXGetCurrentContext()) {
        // Copying parts of the back buffer to the window leaves the buffer as it was: Mesa's
        // software rasteriser shows a part of the window for the cost of its pixels.
        Display* display = glXGetCurrentDisplay();
        int screen = 0;
        if (!display || glXQueryContext(display, context, GLX_SCREEN, &screen) != Success ||
            !listsWord(glXQueryExtensionsString(display, screen), "GLX_MESA_copy_sub_buffer"))
            return;
        m_copySubBuffer = reinterpret_cast<CopySubBuffer>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
        if (m_copySubBuffer)
            m_keeping = Keeping::copiedInParts;
        return;
    }
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE)
        return;
    // A surface with a single buffer (an off-screen one) is not changed by a swap at all.
    EGLint behaviour = 0, buffer = 0;
    if ((eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) && behaviour == EGL_BUFFER_PRESERVED) ||
        (eglQuerySurface(display, surface, EGL_RENDER_BUFFER, &buffer) && buffer == EGL_SINGLE_BUFFER))
        m_keeping = Keeping::preservedBySwap;
}

void cWindowBuffer::stopCopyingParts()
{
    m_partsRefused = true;
    if (m_keeping == Keeping::copiedInParts)
        m_keeping = Keeping::no;
}

void cWindowBuffer::show(SDL_Window* window, std::span<const PixelBox> boxes, int windowHeight) const
{
    // Mesa's software rasteriser learns the window's size only at a swap or a binding of its
    // context: after the window grew, a copy of all of it read past the buffer's rows, and the
    // display refused it (BadValue on its shared-memory put-image).
    if (m_keeping != Keeping::copiedInParts || boxes.empty()) {
        SDL_GL_SwapWindow(window);
        return;
    }
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    // The window's rows count from its bottom here.
    for (const PixelBox& box : boxes)
        m_copySubBuffer(display, drawable, box.left, windowHeight - box.top - box.height, box.width, box.height);
}

} // namespace platform
