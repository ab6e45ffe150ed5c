/*
 * Forms the single shared link between SDL's events and the keyboard and mouse objects. Each
 * device registers on construction. The first registration starts SDL's event subsystem and
 * installs an event watch; the last removal takes the watch down and clears the key, button and
 * cursor state. The watch handles each event on whichever thread adds it, updating the 256-entry
 * key table, the button table and the cursor, and pushing records or motion into every registered
 * device. All of this happens under the hub mutex, the same one the device calls take.
 */
#include "platform/input/cInputHub.h"

#include "platform/input/cKeyboard.h"
#include "platform/input/cMouse.h"
#include "platform/input/scanCodes.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// SDL numbers the buttons left, middle, right, X1, X2; the game left, right, middle, X1, X2.
int buttonIndex(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default:
        // Only kMouseButtonCount - 3 side buttons fit after the first three, so SDL_BUTTON_X1
        // gives 3 and any button beyond the table gives -1 and is ignored.
        if (sdlButton >= SDL_BUTTON_X1 && sdlButton < SDL_BUTTON_X1 + kMouseButtonCount - 3)
            return sdlButton - SDL_BUTTON_X1 + 3;
        return -1;
    }
}

// Removes every copy of value, not only the first.
template <typename T>
void eraseValue(std::vector<T*>& v, T* value)
{
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

} // namespace

cInputHub& cInputHub::instance()
{
    static cInputHub hub;
    return hub;
}

void cInputHub::attach(cKeyboard* keyboard)
{
    // retain runs before the lock is taken because it locks the same non-recursive mutex itself.
    retain();
    auto guard = lock();
    m_keyboards.push_back(keyboard);
}

void cInputHub::attach(cMouse* mouse)
{
    retain();
    auto guard = lock();
    m_mice.push_back(mouse);
}

void cInputHub::detach(cKeyboard* keyboard)
{
    {
        // The device leaves the list under the lock, so the watch stops pushing to it; release
        // then runs outside the lock, as in attach.
        auto guard = lock();
        eraseValue(m_keyboards, keyboard);
    }
    release();
}

void cInputHub::detach(cMouse* mouse)
{
    {
        auto guard = lock();
        eraseValue(m_mice, mouse);
    }
    release();
}

// SDL's watcher lock is taken outside ours, so a watch call waiting for our lock cannot deadlock.
void cInputHub::retain()
{
    // Counts attached devices; only the step from 0 to 1 sets SDL up, and later calls just count.
    if (m_users++ > 0)
        return;
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    // The cursor is seeded from SDL only when video is up, and it counts as known only while a
    // window has mouse focus; otherwise it stays unknown until a mouse event arrives.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        auto guard = lock();
        m_cursorX = x;
        m_cursorY = y;
        m_cursorKnown = SDL_GetMouseFocus() != nullptr;
    }
    SDL_AddEventWatch(&cInputHub::watch, this);
}

void cInputHub::release()
{
    if (--m_users > 0)
        return;
    // On the last release the watch comes off before the tables are cleared, so a new first user
    // starts with every key and button up and no known cursor.
    SDL_DelEventWatch(&cInputHub::watch, this);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    auto guard = lock();
    std::memset(m_keys, 0, sizeof m_keys);
    std::memset(m_buttons, 0, sizeof m_buttons);
    m_cursorKnown = false;
}

bool cInputHub::cursor(int32_t& x, int32_t& y) const
{
    // The caller holds the lock, as cursorPosition does; x and y are left untouched while no
    // position has been seen.
    if (!m_cursorKnown)
        return false;
    x = m_cursorX;
    y = m_cursorY;
    return true;
}

int cInputHub::watch(void* self, SDL_Event* event)
{
    static_cast<cInputHub*>(self)->handle(*event);
    return 1;
}

void cInputHub::handle(const SDL_Event& event)
{
    auto guard = lock();
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is the window's business (typed characters), not the device's.
        if (event.key.repeat)
            break;
        // A code of 0 is treated as no key and dropped, so entry 0 of the table is never set.
        const uint8_t code = scanCodeFromSdl(event.key.keysym.scancode);
        if (code == 0)
            break;
        const bool down = event.type == SDL_KEYDOWN;
        // The table holds kInputPressed or 0 per scan code; the record carries the same flag, plus
        // kInputWithAlt while Alt is held.
        m_keys[code] = down ? kInputPressed : 0;
        const uint32_t alt = (event.key.keysym.mod & KMOD_ALT) != 0 ? kInputWithAlt : 0u;
        const InputRecord record{code, (down ? kInputPressed : 0u) | alt, event.key.timestamp};
        for (cKeyboard* k : m_keyboards)
            k->push(record);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Button events also update the cursor, so a click with no earlier motion still gives a
        // position.
        m_cursorX = event.button.x;
        m_cursorY = event.button.y;
        m_cursorKnown = true;
        const int index = buttonIndex(event.button.button);
        if (index < 0)
            break;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        m_buttons[index] = down ? kInputPressed : 0;
        // Button records use codes counted from kMouseButtonOffset, e.g. the right button, index
        // 1, gives kMouseButtonOffset + 1.
        const InputRecord record{kMouseButtonOffset + static_cast<uint32_t>(index), down ? kInputPressed : 0u,
                                 event.button.timestamp};
        for (cMouse* m : m_mice)
            m->push(record);
        break;
    }
    case SDL_MOUSEMOTION:
        m_cursorX = event.motion.x;
        m_cursorY = event.motion.y;
        m_cursorKnown = true;
        // Each mouse adds these relative deltas to its own counters until its next state read.
        for (cMouse* m : m_mice)
            m->addMotion(event.motion.xrel, event.motion.yrel, 0);
        break;
    case SDL_MOUSEWHEEL: {
        int32_t notches = event.wheel.y;
        // A flipped wheel is negated so the sign matches the unflipped direction; each notch
        // counts kWheelNotch units, e.g. 2 notches add 2 * kWheelNotch.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        for (cMouse* m : m_mice)
            m->addMotion(0, 0, notches * kWheelNotch);
        break;
    }
    case SDL_WINDOWEVENT:
        // Devices work only for the window in front, like foreground devices elsewhere:
        // losing the focus takes the acquisition away and the next read reports it.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // With both tables cleared, every key and button reads as up after focus returns,
            // until new events arrive.
            std::memset(m_keys, 0, sizeof m_keys);
            std::memset(m_buttons, 0, sizeof m_buttons);
            for (cKeyboard* k : m_keyboards)
                k->loseAcquisition();
            for (cMouse* m : m_mice)
                m->loseAcquisition();
        }
        break;
    default: break;
    }
}

} // namespace platform
