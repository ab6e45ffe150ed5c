#include "platform/window/dialogs.h"

#include "platform/fs/folders.h"
#include "platform/text/sayMessage.h"
#include "platform/window/displayMessageBox.h"
#include "platform/window/messages.h"

#include <SDL2/SDL.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <spawn.h>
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

// The box is a program of its own beside the game's, started afresh rather than forked: a
// fork of the threaded game could inherit a lock another thread held. It gets nothing of
// the game's but the standard streams (not its lock, its logs, its display connection),
// answers every signal as a new program does, and ends with the game (it asks for that
// itself, given the game's id). -1 when it cannot be started.
pid_t startBox(const std::string& title, const std::string& text)
{
    const std::string folder = programFolder();
    if (folder.empty())
        return -1;
    std::string program = folder + kMessageBoxProgram;
    // An argument far longer than any message would be refused by the system.
    constexpr size_t mostText = 64 * 1024;
    std::string game = std::to_string(::getpid());
    std::string caption = title;
    std::string words = text.substr(0, mostText);
    char* const arguments[] = {program.data(), game.data(), caption.data(), words.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (::posix_spawn_file_actions_init(&actions) != 0)
        return -1;
    if (::posix_spawnattr_init(&attributes) != 0) {
        ::posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    sigemptyset(&none);
    pid_t box = -1;
    if (::posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0 &&
        ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) == 0 &&
        ::posix_spawnattr_setsigdefault(&attributes, &all) == 0 &&
        ::posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
        ::posix_spawn(&box, program.c_str(), &actions, &attributes, arguments, environ) != 0)
        box = -1;
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    return box;
}

// The box in a process of its own, which the video library's state and the game's descriptors
// do not reach; the game waits for it, but a SIGTERM or SIGINT ends the box and the wait, and
// the game goes on to its own end. False when the box could not be shown (or was ended unread).
bool showInOwnProcess(const std::string& title, const std::string& text)
{
    // Told to end already: the box would be closed unread.
    if (quitSignalPending())
        return false;
    // The death signal follows the thread that starts the box, which is the one that waits.
    const pid_t box = startBox(title, text);
    if (box < 0)
        return false;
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
    sayMessage(title, text);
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
