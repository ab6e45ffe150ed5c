/*
 * Turns SDL key codes into engine virtual-key codes by range arithmetic for letters, digits,
 * F1–F12 and keypad 1–9, and by a table for the rest, returning 0 otherwise.
 */
#include "platform/window/virtualKeys.h"

#include "platform/window/messages.h"

#include <SDL2/SDL_keycode.h>

namespace platform {

uint32_t virtualKeyFromSdl(int32_t key)
{
    // SDL letter codes are lowercase ASCII, so SDLK_c gives 'C' (0x43).
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<uint32_t>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<uint32_t>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return vkF1 + static_cast<uint32_t>(key - SDLK_F1);
    // Keypad 1–9 are contiguous in SDL but keypad 0 comes after them, so it has its own case
    // below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return vkNumpad0 + 1 + static_cast<uint32_t>(key - SDLK_KP_1);
    switch (key) {
    case SDLK_KP_0: return vkNumpad0;
    case SDLK_BACKSPACE: return vkBack;
    case SDLK_TAB: return vkTab;
    // Both Enter keys share one code, as do the left and right variants of each modifier.
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return vkReturn;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return vkShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return vkControl;
    case SDLK_LALT:
    case SDLK_RALT: return vkAlt;
    case SDLK_PAUSE: return vkPause;
    case SDLK_ESCAPE: return vkEscape;
    case SDLK_SPACE: return vkSpace;
    case SDLK_PAGEUP: return vkPageUp;
    case SDLK_PAGEDOWN: return vkPageDown;
    case SDLK_END: return vkEnd;
    case SDLK_HOME: return vkHome;
    case SDLK_LEFT: return vkLeft;
    case SDLK_UP: return vkUp;
    case SDLK_RIGHT: return vkRight;
    case SDLK_DOWN: return vkDown;
    case SDLK_INSERT: return vkInsert;
    case SDLK_DELETE: return vkDelete;
    default: return 0;
    }
}

} // namespace platform
