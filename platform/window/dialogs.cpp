#include "platform/window/dialogs.h"

#include <SDL2/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {
bool g_cursorVisible = true;

bool isHeadlessDriver(const char* name)
{
    return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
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
    if (!dialogsAreHeadless() &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), nullptr) == 0)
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
