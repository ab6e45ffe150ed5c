#include "platform/window/dialogs.h"

#include "platform/window/displayMessageBox.h"
#include "platform/window/messages.h"

#include <SDL2/SDL.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {
bool g_cursorVisible = true;

bool isHeadlessDriver(const char* name)
{
    return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

constexpr int boxClosed = 0;
constexpr int boxNotShown = 1;

// The box's process holds nothing of the game's (its lock, its socket, its logs, its display
// connection), answers signals as any program does, and ends when the game ends.
[[noreturn]] void runBox(pid_t game, const std::string& title, const std::string& text)
{
    if (::close_range(3, ~0U, 0) != 0) {
        rlimit open{};
        const rlim_t last =
            ::getrlimit(RLIMIT_NOFILE, &open) == 0 && open.rlim_cur != RLIM_INFINITY ? open.rlim_cur : 65536;
        for (rlim_t fd = 3; fd < last; ++fd)
            ::close(static_cast<int>(fd));
    }
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal)
        if (signal != SIGKILL && signal != SIGSTOP)
            ::sigaction(signal, &standard, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // The game may have ended before the death signal was asked for.
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != game)
        ::_exit(boxNotShown);
    ::_exit(showMessageBoxOnDisplay(title, text) ? boxClosed : boxNotShown);
}

// The box in a process of its own, which the video library's state and the game's descriptors
// do not reach; the game waits for it, but a SIGTERM or SIGINT ends the box and the wait, and
// the game goes on to its own end. False when the box could not be shown (or was ended unread).
bool showInOwnProcess(const std::string& title, const std::string& text)
{
    // Told to end already: the box would be closed unread.
    if (quitSignalPending())
        return false;
    // The death signal follows the thread that forks, which is the one that waits.
    const pid_t game = ::getpid();
    const pid_t box = ::fork();
    if (box < 0)
        return false;
    if (box == 0)
        runBox(game, title, text);
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(box, &status, WNOHANG);
        if (ended == box)
            return WIFEXITED(status) && WEXITSTATUS(status) == boxClosed;
        // Reaped elsewhere (children ignored): it was shown, and it is closed.
        if (ended < 0 && errno != EINTR)
            return true;
        if (quitSignalPending()) {
            ::kill(box, SIGKILL);
            while (::waitpid(box, &status, 0) < 0 && errno == EINTR) {}
            return false;
        }
        // A caught signal ends the pause at once.
        constexpr int lookEveryMs = 50;
        ::poll(nullptr, 0, lookEveryMs);
    }
}
} // namespace

bool dialogsAreHeadless()
{
    if (const char* off = std::getenv("OVENRUSH_NO_DIALOGS"); off && *off && std::strcmp(off, "0") != 0)
        return true;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        return isHeadlessDriver(SDL_GetCurrentVideoDriver());
    if (isHeadlessDriver(std::getenv("SDL_VIDEODRIVER")))
        return true;
    return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}

void showMessageBox(const std::string& title, const std::string& text)
{
    if (!dialogsAreHeadless() && showInOwnProcess(title, text))
        return;
    std::fprintf(stderr, "%s\n%s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
}

void setCursorVisible(bool visible)
{
    g_cursorVisible = visible;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool isCursorVisible()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
    return g_cursorVisible;
}

} // namespace platform
