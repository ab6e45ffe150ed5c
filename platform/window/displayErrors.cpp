#include "platform/window/displayErrors.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <dlfcn.h>
#include <mutex>
#include <set>
#include <vector>

namespace platform {
namespace {

// Xlib is the one the video library loaded; it is looked up, never loaded here.
using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
using SetIOErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);
using SetIOErrorExitHandler = void (*)(Display*, XIOErrorExitHandler, void*);
using GetErrorText = int (*)(Display*, int, char*, int);
using Sync = int (*)(Display*, Bool);
using GetWindowAttributes = Status (*)(Display*, Window, XWindowAttributes*);
using InternAtom = Atom (*)(Display*, const char*, Bool);
using GetWindowProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                                  unsigned long*, unsigned char**);
using Free = int (*)(void*);

std::atomic<DisplayErrorReport> g_report{nullptr};
GetErrorText g_errorText = nullptr;
Sync g_sync = nullptr;
GetWindowAttributes g_getAttributes = nullptr;
InternAtom g_internAtom = nullptr;
GetWindowProperty g_getProperty = nullptr;
Free g_free = nullptr;
Display* g_display = nullptr;
// The game's own window, and whether the display has said it is gone.
std::atomic<Window> g_window{0};
std::atomic<bool> g_windowGone{false};
// While the game asks whether a window is still there (its own, the window manager's), the
// answer "no" to that question is no error to tell.
std::atomic<Window> g_askingAbout{0};
// The serials of the requests that showed the last two frames, [first, end); an end of 0 while
// a frame is being shown. The errors of requests without a reply may arrive a frame late.
struct PresentRequests {
    unsigned long first = 0;
    unsigned long end = 0;
};
std::array<PresentRequests, 2> g_presents{};
std::atomic<uint32_t> g_refusedPresents{0};
std::mutex g_toldGuard;
std::set<uint32_t> g_told;
std::atomic<bool> g_quitQueued{false};
std::atomic<bool> g_lost{false};

void report(const std::string& text)
{
    if (const DisplayErrorReport to = g_report.load())
        to(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

// The display ends the game: the player's words go to the log and to standard error, where
// whoever started the game looks for why it ended.
std::atomic<bool> g_endedGame{false};

void reportEnd(const std::string& text)
{
    g_endedGame = true;
    report(text);
    if (g_report.load())
        std::fprintf(stderr, "%s\n", text.c_str());
}

// The quit event, as a close of the window gives: the game ends through its own shutdown.
void queueQuit()
{
    if (g_quitQueued.exchange(true))
        return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

bool fromPresent(unsigned long serial)
{
    for (const PresentRequests& present : g_presents)
        if (present.first != 0 && serial >= present.first && (present.end == 0 || serial < present.end))
            return true;
    return false;
}

int onError(Display* display, XErrorEvent* error)
{
    // Destroyed by another client, or with the window manager's frame around it.
    if ((error->error_code == BadWindow || error->error_code == BadDrawable) && error->resourceid == g_window.load())
        g_windowGone = true;
    if (error->resourceid != 0 && error->resourceid == g_askingAbout.load())
        return 0;
    // Showing a frame is the game's to do another way: the error ends nothing.
    const bool present = fromPresent(error->serial);
    if (present)
        ++g_refusedPresents;
    const DisplayErrorOutcome outcome = present ? DisplayErrorOutcome::carryOn : displayErrorOutcome(error->error_code);
    const uint32_t kind =
        error->error_code | (uint32_t(error->request_code) << 8) | (uint32_t(error->minor_code) << 16);
    bool first = false;
    {
        const std::lock_guard<std::mutex> lock(g_toldGuard);
        first = g_told.insert(kind).second;
    }
    if (first) {
        char name[128] = "";
        if (g_errorText)
            g_errorText(display, error->error_code, name, sizeof(name));
        std::string text = "Display error " + std::to_string(error->error_code) + " (" + name + ") on request " +
                           std::to_string(error->request_code) + "." + std::to_string(error->minor_code) +
                           ", resource " + std::to_string(error->resourceid) + ": ";
        text += present ? "the window system refused a way of showing a frame; the whole picture is shown "
                          "instead, and the game goes on."
                : outcome == DisplayErrorOutcome::carryOn ? "what it named is gone; the game goes on."
                                                          : "the game ends and keeps its saves.";
        if (outcome == DisplayErrorOutcome::shutDown)
            reportEnd(text);
        else
            report(text);
    }
    if (outcome == DisplayErrorOutcome::shutDown) {
        g_endedGame = true;
        queueQuit();
    }
    return 0;
}

int onConnectionLost(Display*)
{
    if (g_lost.exchange(true))
        return 0;
    reportEnd("The connection to the display was lost: the game ends and keeps its saves.");
    queueQuit();
    return 0;
}

// The GL driver's setup, watched: its errors are kept, never Xlib's reason to exit.
XErrorHandler g_beforeDriver = nullptr;
bool g_watchingDriver = false;
std::string g_driverError;

int onDriverError(Display* display, XErrorEvent* error)
{
    if (g_driverError.empty()) {
        char name[128] = "";
        XGetErrorText(display, error->error_code, name, sizeof(name));
        g_driverError = std::string(name) + " on request " + std::to_string(error->request_code) + "." +
                        std::to_string(error->minor_code);
    }
    return 0;
}

// Xlib ends the process after the loss handler unless this one returns instead:
// every later request on the lost display then fails quietly until the game has shut down.
void carryOnAfterLoss(Display*, void*) {}

} // namespace

DisplayErrorOutcome displayErrorOutcome(uint8_t errorCode)
{
    switch (errorCode) {
    case BadWindow:
    case BadPixmap:
    case BadCursor:
    case BadMatch:
    case BadDrawable:
    case BadColor:
    case BadGC: return DisplayErrorOutcome::carryOn;
    default: return DisplayErrorOutcome::shutDown;
    }
}

void setDisplayErrorReport(DisplayErrorReport to)
{
    g_report = to;
}

bool watchDisplayErrors(SDL_Window* window)
{
    // A window of another driver, or of another display, knows nothing of the last one's.
    g_window = 0;
    g_display = nullptr;
    g_windowGone = false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib)
        return false;
    const auto setError = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"));
    const auto setIOError = reinterpret_cast<SetIOErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
    const auto setIOErrorExit = reinterpret_cast<SetIOErrorExitHandler>(dlsym(xlib, "XSetIOErrorExitHandler"));
    g_errorText = reinterpret_cast<GetErrorText>(dlsym(xlib, "XGetErrorText"));
    g_sync = reinterpret_cast<Sync>(dlsym(xlib, "XSync"));
    g_getAttributes = reinterpret_cast<GetWindowAttributes>(dlsym(xlib, "XGetWindowAttributes"));
    g_internAtom = reinterpret_cast<InternAtom>(dlsym(xlib, "XInternAtom"));
    g_getProperty = reinterpret_cast<GetWindowProperty>(dlsym(xlib, "XGetWindowProperty"));
    g_free = reinterpret_cast<Free>(dlsym(xlib, "XFree"));
    // The library stays loaded while the video system holds it; this handle is dropped at once.
    dlclose(xlib);
    if (!setError || !setIOError)
        return false;
    g_quitQueued = false;
    g_lost = false;
    g_presents = {};
    g_window = info.info.x11.window;
    g_display = info.info.x11.display;
    setError(&onError);
    setIOError(&onConnectionLost);
    if (setIOErrorExit)
        setIOErrorExit(info.info.x11.display, &carryOnAfterLoss, nullptr);
    return true;
}

void beginDriverRequests()
{
    if (g_watchingDriver)
        return;
    g_watchingDriver = true;
    g_driverError.clear();
    g_beforeDriver = XSetErrorHandler(&onDriverError);
}

std::string endDriverRequests(SDL_Window* window)
{
    if (!g_watchingDriver)
        return {};
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && !g_lost && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        XSync(info.info.x11.display, False);
    XSetErrorHandler(g_beforeDriver);
    g_watchingDriver = false;
    g_beforeDriver = nullptr;
    std::string kept;
    kept.swap(g_driverError);
    return kept;
}

bool displayConnectionLost()
{
    return g_lost;
}

bool displayEndedGame()
{
    return g_endedGame;
}

bool displayWindowGone()
{
    return g_windowGone || g_lost;
}

void noteDisplayWindowDestroyed(unsigned long window)
{
    if (window != 0 && window == g_window.load())
        g_windowGone = true;
}

void beginPresentRequests()
{
    if (!g_display)
        return;
    g_presents[0] = g_presents[1];
    g_presents[1] = {NextRequest(g_display), 0};
}

void endPresentRequests()
{
    if (g_display)
        g_presents[1].end = NextRequest(g_display);
}

uint32_t refusedPresents()
{
    return g_refusedPresents;
}

void reportDisplayNote(const std::string& text)
{
    report(text);
}

bool askDisplayWindowGone()
{
    if (g_windowGone || g_lost)
        return true;
    // Nothing may have asked about the window since it went: one answer settles it.
    if (g_display && g_getAttributes && g_window) {
        XWindowAttributes attributes{};
        g_askingAbout = g_window.load();
        if (!g_getAttributes(g_display, g_window, &attributes))
            g_windowGone = true;
        g_askingAbout = 0;
    }
    return g_windowGone;
}

bool askDisplayWindowSize(int& width, int& height)
{
    if (g_windowGone || g_lost || !g_display || !g_getAttributes || !g_window)
        return false;
    XWindowAttributes attributes{};
    g_askingAbout = g_window.load();
    const bool read = g_getAttributes(g_display, g_window, &attributes) != 0;
    g_askingAbout = 0;
    if (!read)
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

namespace {
// A property's values (32-bit items, as Xlib hands them: longs) of the given type; none when the
// window is gone or does not have it.
std::vector<unsigned long> windowProperty(Window window, const char* name, Atom type)
{
    std::vector<unsigned long> values;
    Atom typeFound = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    g_askingAbout = window;
    const int status = g_getProperty(g_display, window, g_internAtom(g_display, name, False), 0, 1024, False, type,
                                     &typeFound, &format, &count, &after, &data);
    g_askingAbout = 0;
    if (status == Success && data && typeFound == type && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data)
        g_free(data);
    return values;
}
} // namespace

bool displayWindowManagerShowsFullScreen()
{
    if (!g_display || g_lost || !g_internAtom || !g_getProperty || !g_free)
        return true;
    // A window manager names a window of its own on the root window, which names itself back;
    // one that went away may leave the root's name behind, naming a window that is gone.
    const Window root = DefaultRootWindow(g_display);
    const std::vector<unsigned long> named = windowProperty(root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (named.size() != 1 || windowProperty(named[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) != named)
        return false;
    const std::vector<unsigned long> supported = windowProperty(root, "_NET_SUPPORTED", XA_ATOM);
    const Atom fullScreen = g_internAtom(g_display, "_NET_WM_STATE_FULLSCREEN", False);
    return std::find(supported.begin(), supported.end(), fullScreen) != supported.end();
}

void settleDisplayErrors()
{
    if (g_display && g_sync && !g_lost)
        g_sync(g_display, False);
    g_display = nullptr;
    g_window = 0;
}

} // namespace platform

// Mesa's software GL (libGLX_mesa's swrastGetDrawableInfo, 22.3) asks for a window's size with
// XGetGeometry and uses the answer without looking at the result: for a window destroyed under
// the game, the size is whatever lay on its stack, and it cleared a back buffer that large,
// seconds a frame. Defined here, this one is found before Xlib's (the game's programs export
// it); on a failure it answers a size of nothing, which the driver draws nothing into.
extern "C" __attribute__((visibility("default"))) Status XGetGeometry(Display* display, Drawable drawable, Window* root,
                                                                      int* x, int* y, unsigned int* width,
                                                                      unsigned int* height, unsigned int* border,
                                                                      unsigned int* depth)
{
    using Real =
        Status (*)(Display*, Drawable, Window*, int*, int*, unsigned int*, unsigned int*, unsigned int*, unsigned int*);
    static const Real real = [] {
        void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
        const Real found = xlib ? reinterpret_cast<Real>(dlsym(xlib, "XGetGeometry")) : nullptr;
        if (xlib)
            dlclose(xlib);
        return found;
    }();
    *root = 0;
    *x = *y = 0;
    *width = *height = *border = *depth = 0;
    return real ? real(display, drawable, root, x, y, width, height, border, depth) : 0;
}
