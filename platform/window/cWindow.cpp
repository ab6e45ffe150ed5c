#include "platform/window/cWindow.h"

#include "platform/window/displayErrors.h"
#include "platform/window/messages.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <stdexcept>

namespace platform {
namespace {
cWindow* g_current = nullptr;

void centre(SDL_Window* window)
{
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// The events after which the window may no longer show what was presented last.
bool losesPicture(uint8_t event)
{
    switch (event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: return true;
    default: return false;
    }
}
} // namespace

int cWindow::watchEvent(void* window, SDL_Event* event)
{
    auto* self = static_cast<cWindow*>(window);
    // The display's own events, for the one the video library has no event of its own for.
    if (event->type == SDL_SYSWMEVENT) {
        const SDL_SysWMmsg* message = event->syswm.msg;
        if (message && message->subsystem == SDL_SYSWM_X11 && message->msg.x11.event.type == DestroyNotify)
            noteDisplayWindowDestroyed(message->msg.x11.event.xdestroywindow.window);
        return 1;
    }
    if (event->type == SDL_WINDOWEVENT && losesPicture(event->window.event) && self->m_window &&
        event->window.windowID == SDL_GetWindowID(self->m_window))
        ++self->m_pictureLosses;
    return 1;
}

void pinGlDriver()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            static const char* const mesa[] = {"_dri.so", "libgallium", "libEGL_mesa", "libGLX_mesa", "libglapi"};
            for (const char* part : mesa)
                if (name && std::strstr(name, part))
                    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

void keepSoftwareGlOnDrawingThread()
{
    ::setenv("LP_NUM_THREADS", "0", 0);
}

cWindow::cWindow(const std::string& title, uint32_t width, uint32_t height)
{
    keepSoftwareGlOnDrawingThread();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("Cannot start the video system: ") + SDL_GetError());
    watchQuitSignals();
    // Without a display SDL falls back to a driver that shows nothing, and the game would run
    // unseen until killed; a headless run has to ask for that driver by name.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    if ((!asked || !*asked) && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("No display was found to show the game on (DISPLAY and WAYLAND_DISPLAY are not "
                                 "set). Start it from a desktop session, or set SDL_VIDEODRIVER=offscreen to run "
                                 "it without a window.");
    }
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    // The GL surface is chosen with the window: colour and a 2.1 compatibility context. No depth
    // buffer: the device draws into a picture of its own that has one (full screen the window's
    // would be megabytes never used).
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    try {
        createWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h);
    } catch (...) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw;
    }
    m_pictureWidth = width;
    m_pictureHeight = height;
    SDL_StartTextInput();
    // Watched as they arrive, whoever takes them off the queue.
    SDL_AddEventWatch(&cWindow::watchEvent, this);
    g_current = this;
}

void cWindow::createWindow(const std::string& title, int left, int top, int width, int height)
{
    // A window for GL first; drivers without GL still get a plain window (the GPU probe then fails).
    // Loading the driver makes a first context, which the display may refuse.
    beginDriverRequests();
    m_window = SDL_CreateWindow(title.c_str(), left, top, width, height, SDL_WINDOW_OPENGL);
    if (const std::string refused = endDriverRequests(m_window); !refused.empty() && m_window) {
        reportDisplayNote("The display refused the OpenGL driver's first context (" + refused + ").");
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    m_gl = m_window != nullptr;
    if (m_gl)
        pinGlDriver();
    if (!m_window)
        m_window = SDL_CreateWindow(title.c_str(), left, top, width, height, 0);
    if (!m_window)
        throw std::runtime_error(std::string("Cannot create the window: ") + SDL_GetError());
    SDL_SetWindowResizable(m_window, SDL_FALSE);
    // The window manager may destroy a frame the video library still asks about.
    if (watchDisplayErrors(m_window))
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void cWindow::makeAgainWithDepth()
{
    const std::string name = title();
    int left = 0, top = 0, w = 0, h = 0;
    SDL_GetWindowPosition(m_window, &left, &top);
    SDL_GetWindowSize(m_window, &w, &h);
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
    settleDisplayErrors();
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    createWindow(name, left, top, w, h);
    if (!m_icon.empty())
        setIcon(m_iconWidth, m_iconHeight, m_icon.data());
    ++m_pictureLosses;
}

cWindow::~cWindow()
{
    SDL_DelEventWatch(&cWindow::watchEvent, this);
    if (g_current == this)
        g_current = nullptr;
    // SIGTERM and SIGINT keep their handlers: the settings and the exit save are written
    // after the window's end (see forgetQuitSignals).
    // The video library would wait for the unmapping of a window that is gone,
    // or of one on a display that is gone.
    if (displayConnectionLost() || askDisplayWindowGone())
        return;
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    SDL_DestroyWindow(m_window);
    settleDisplayErrors();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool cWindow::isGone() const
{
    return displayConnectionLost() || displayWindowGone();
}

void cWindow::setIcon(uint32_t width, uint32_t height, const uint32_t* argb)
{
    if (argb != m_icon.data()) {
        m_icon.assign(argb, argb + size_t(width) * height);
        m_iconWidth = width;
        m_iconHeight = height;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), static_cast<int>(width),
                                                              static_cast<int>(height), 32, static_cast<int>(width * 4),
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    SDL_SetWindowIcon(m_window, surface);
    SDL_FreeSurface(surface);
}

cWindow* cWindow::current()
{
    return g_current;
}

uint32_t cWindow::id() const
{
    return SDL_GetWindowID(m_window);
}

uint32_t cWindow::clientWidth() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return static_cast<uint32_t>(w);
}

uint32_t cWindow::clientHeight() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return static_cast<uint32_t>(h);
}

std::string cWindow::title() const
{
    return SDL_GetWindowTitle(m_window);
}

bool cWindow::setFullscreen(bool on, uint32_t width, uint32_t height)
{
    m_pictureWidth = width;
    m_pictureHeight = height;
    // The desktop's mode, never a switch to the picture's size: the picture is scaled to fit
    // instead, so every display shows it whole and the desktop keeps its resolution.
    m_fullscreenRefusal.clear();
    if (on) {
        // The video library asks the window manager for the full screen: with none that would
        // answer, the window covers the screen itself.
        if (m_coversScreen || !displayWindowManagerShowsFullScreen())
            return coverScreen();
        if (SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
            return true;
        m_fullscreenRefusal = SDL_GetError();
        return false;
    }
    if (m_coversScreen) {
        uncoverScreen(width, height);
        return true;
    }
    if (SDL_SetWindowFullscreen(m_window, 0) != 0)
        return false;
    SDL_SetWindowSize(m_window, static_cast<int>(width), static_cast<int>(height));
    centre(m_window);
    return true;
}

bool cWindow::coverScreen()
{
    const int display = SDL_GetWindowDisplayIndex(m_window);
    SDL_Rect screen{};
    if (display < 0 || SDL_GetDisplayBounds(display, &screen) != 0) {
        m_fullscreenRefusal = SDL_GetError();
        return false;
    }
    if (!m_coversScreen)
        SDL_GetWindowPosition(m_window, &m_windowedLeft, &m_windowedTop);
    m_coversScreen = true;
    // A window manager that knows no full screen would otherwise keep its frame around it (the
    // video library waits for a hidden window to be shown again here: never while it is hidden).
    if (isOnScreen())
        SDL_SetWindowBordered(m_window, SDL_FALSE);
    SDL_SetWindowSize(m_window, screen.w, screen.h);
    SDL_SetWindowPosition(m_window, screen.x, screen.y);
    SDL_RaiseWindow(m_window);
    return true;
}

void cWindow::uncoverScreen(uint32_t width, uint32_t height)
{
    m_coversScreen = false;
    SDL_SetWindowSize(m_window, static_cast<int>(width), static_cast<int>(height));
    if (isOnScreen())
        SDL_SetWindowBordered(m_window, SDL_TRUE);
    SDL_SetWindowPosition(m_window, m_windowedLeft, m_windowedTop);
}

cPictureArea cWindow::pictureArea() const
{
    // A window draws the picture unscaled from its top left corner.
    if (!isFullscreen())
        return cPictureArea::fit(m_pictureWidth, m_pictureHeight, m_pictureWidth, m_pictureHeight);
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return cPictureArea::fit(m_pictureWidth, m_pictureHeight, static_cast<uint32_t>(std::max(w, 0)),
                             static_cast<uint32_t>(std::max(h, 0)));
}

void cWindow::windowToPicture(int& x, int& y) const
{
    // A window's points are the picture's pixels, also past its edges while the pointer is held.
    if (!isFullscreen())
        return;
    int32_t px = x, py = y;
    pictureArea().toPicture(px, py);
    x = px;
    y = py;
}

bool cWindow::isFullscreen() const
{
    return m_coversScreen || (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool cWindow::isMinimized() const
{
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) != 0;
}

bool cWindow::isOnScreen() const
{
    const uint32_t flags = SDL_GetWindowFlags(m_window);
    return (flags & SDL_WINDOW_SHOWN) && !(flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

void cWindow::minimize()
{
    SDL_MinimizeWindow(m_window);
}

void cWindow::restore()
{
    SDL_RestoreWindow(m_window);
}

void cWindow::raise()
{
    SDL_RaiseWindow(m_window);
}

void cWindow::restoreOrRaise()
{
    if (isMinimized())
        restore();
    else
        raise();
}

bool cWindow::screenToClient(int& x, int& y) const
{
    int left = 0, top = 0;
    SDL_GetWindowPosition(m_window, &left, &top);
    x -= left;
    y -= top;
    windowToPicture(x, y);
    return true;
}

uint32_t desktopBitsPerPixel()
{
    SDL_DisplayMode mode{};
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return 32;
    const uint32_t bits = SDL_BITSPERPIXEL(mode.format);
    return bits == 24 ? 32 : bits;
}

} // namespace platform
