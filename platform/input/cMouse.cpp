/*
 * Builds the mouse on top of the shared hub. Button records go through the inherited buffer, while
 * the hub adds motion and wheel to three counters that readState hands out and zeroes. Acquiring
 * or losing the device resets the counters and applies the cursor grab again; the grab is on only
 * while the mouse is both exclusive and acquired.
 */
#include "platform/input/cMouse.h"

#include "platform/input/cInputHub.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace platform {

cMouse::cMouse()
{
    cInputHub::instance().attach(this);
}

cMouse::~cMouse()
{
    {
        // A mouse still acquired drops its grab here, since detach alone never calls onAcquired;
        // the lock is released before detach, which takes it again.
        auto guard = cInputHub::instance().lock();
        if (isAcquiredLocked())
            onAcquired(false);
    }
    cInputHub::instance().detach(this);
}

void cMouse::setExclusive(bool exclusive)
{
    auto guard = cInputHub::instance().lock();
    m_exclusive = exclusive;
    applyGrab();
}

bool cMouse::isExclusive() const
{
    auto guard = cInputHub::instance().lock();
    return m_exclusive;
}

InputResult cMouse::readState(MouseState& state)
{
    cInputHub& hub = cInputHub::instance();
    auto guard = hub.lock();
    const InputResult readable = checkReadable();
    if (readable != InputResult::ok)
        return readable;
    state.x = m_dx;
    state.y = m_dy;
    state.wheel = m_dz;
    std::memcpy(state.buttons, hub.buttonStates(), sizeof state.buttons);
    // The counters restart after each successful read, so every state holds the motion since the
    // previous read, e.g. moves of 3 and 4 followed by a read give x as 7.
    m_dx = m_dy = m_dz = 0;
    return readable;
}

void cMouse::onAcquired(bool)
{
    m_dx = m_dy = m_dz = 0;
    applyGrab();
}

void cMouse::addMotion(int32_t dx, int32_t dy, int32_t dz)
{
    if (!isAcquiredLocked())
        return;
    m_dx += dx;
    m_dy += dy;
    m_dz += dz;
}

void cMouse::applyGrab()
{
    // Only a window that SDL's video part knows can be grabbed; headless there is none.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    // The grab goes to the window with keyboard focus, or the one with mouse focus if there is
    // none; with neither, nothing changes.
    SDL_Window* window = SDL_GetKeyboardFocus();
    if (!window)
        window = SDL_GetMouseFocus();
    if (window)
        SDL_SetWindowGrab(window, (m_exclusive && isAcquiredLocked()) ? SDL_TRUE : SDL_FALSE);
}

} // namespace platform
