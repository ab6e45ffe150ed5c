#pragma once
// The game's one top-level window: fixed client size, centred, switchable to full screen.
#include "platform/window/cPictureArea.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace platform {

class cWindow {
public:
    // Throws std::runtime_error when no window can be made.
    cWindow(const std::string& title, uint32_t width, uint32_t height);
    ~cWindow();
    cWindow(const cWindow&) = delete;
    cWindow& operator=(const cWindow&) = delete;

    uint32_t clientWidth() const;
    uint32_t clientHeight() const;
    std::string title() const;

    // Full screen on the desktop's mode, which shows the picture of the given size scaled to
    // fit; or back to a centred window of that client size. Without a window manager that
    // takes a window to full screen, the window covers the screen itself, and goes back to
    // where it was.
    bool setFullscreen(bool on, uint32_t width, uint32_t height);
    bool isFullscreen() const;
    // Why the last switch to full screen failed (the video library's words); empty when it did not.
    const std::string& fullscreenRefusal() const { return m_fullscreenRefusal; }
    uint32_t pictureWidth() const { return m_pictureWidth; }
    uint32_t pictureHeight() const { return m_pictureHeight; }
    // The picture's place in the window (window points): all of a window, scaled
    // and letterboxed in full screen.
    cPictureArea pictureArea() const;
    // Window points to picture pixels, through the same place (unchanged in a window).
    void windowToPicture(int& x, int& y) const;

    bool isMinimized() const;
    // False while the window is minimised or hidden (unmapped): nothing presented reaches the screen.
    bool isOnScreen() const;
    // True once the window, or the display it was on, is gone (destroyed under the game).
    bool isGone() const;
    void minimize();
    void restore();
    void raise();
    // Restores a minimised window, else brings it to the front.
    void restoreOrRaise();

    // Converts a desktop point to picture pixels; false when the window has no place.
    bool screenToClient(int& x, int& y) const;

    // True when the window can carry a GL context (false on drivers without GL).
    bool hasGl() const { return m_gl; }
    // The window is made without a depth buffer: the device draws into a picture of its own
    // that has one. A device that has to draw straight into the window makes the window again
    // with one, before any GL context is made on it; throws std::runtime_error when it cannot.
    void makeAgainWithDepth();

    // Shows the picture (ARGB words, rows from the top) as the window's icon.
    void setIcon(uint32_t width, uint32_t height, const uint32_t* argb);

    // Counts the times the window was shown, uncovered, moved, resized or changed its
    // state: after each the picture has to be presented again.
    uint64_t pictureLosses() const { return m_pictureLosses; }

    SDL_Window* sdlWindow() const { return m_window; }
    uint32_t id() const;

    // The window messages refer to; the last one created.
    static cWindow* current();

private:
    static int watchEvent(void* window, SDL_Event* event);
    // Full screen made by the window itself: borderless, at the screen's corner and size.
    bool coverScreen();
    void uncoverScreen(uint32_t width, uint32_t height);

    // A window for GL (or a plain one when the driver has no GL) with the attributes asked for.
    void createWindow(const std::string& title, int left, int top, int width, int height);

    SDL_Window* m_window = nullptr;
    // The icon shown, kept for a window made again.
    std::vector<uint32_t> m_icon;
    uint32_t m_iconWidth = 0, m_iconHeight = 0;
    uint64_t m_pictureLosses = 0;
    bool m_gl = false;
    uint32_t m_pictureWidth = 0;
    uint32_t m_pictureHeight = 0;
    std::string m_fullscreenRefusal;
    // The window covers the screen itself; where it was before.
    bool m_coversScreen = false;
    int m_windowedLeft = 0, m_windowedTop = 0;
};

// Keeps the GL driver that the video system loaded mapped for the rest of the process: Mesa
// unloads it when its display ends, which strands the driver's own allocations (sanitizer
// builds report them as leaks) and makes every later window load it again.
void pinGlDriver();

// Runs Mesa's software rasteriser (llvmpipe) on the drawing thread instead of its own
// threads, unless LP_NUM_THREADS is set already; called before the GL library starts.
// Not a speed setting, and not to be taken out as one: Mesa 22.3's llvmpipe can free a
// finished scene's fence while one of its rasteriser threads is still signalling it, and
// that thread's late mutex unlock and condition broadcast then write into whatever the
// heap hands out next (rare hangs, heap aborts, crashes later in game code).
void keepSoftwareGlOnDrawingThread();

// Colour depth of the desktop in bits per pixel (32 where it cannot be read).
uint32_t desktopBitsPerPixel();

} // namespace platform
