#pragma once
// Sees every SDL event as it enters SDL's queue (whoever pumps it) and feeds the live devices.
// Internal to the input module: engine code uses cKeyboard, cMouse and cursorPosition.
#include "platform/input/inputTypes.h"

#include <cstdint>
#include <mutex>
#include <vector>

union SDL_Event;

namespace platform {

class cKeyboard;
class cMouse;

class cInputHub {
public:
    static cInputHub& instance();

    std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex>(m_mutex); }

    void attach(cKeyboard* keyboard);
    void attach(cMouse* mouse);
    void detach(cKeyboard* keyboard);
    void detach(cMouse* mouse);

    // Read with the hub locked.
    const uint8_t* keyStates() const { return m_keys; }
    const uint8_t* buttonStates() const { return m_buttons; }
    bool cursor(int32_t& x, int32_t& y) const;

private:
    cInputHub() = default;
    static int watch(void* self, SDL_Event* event);
    void handle(const SDL_Event& event);
    void retain();
    void release();

    std::mutex m_mutex;
    std::vector<cKeyboard*> m_keyboards;
    std::vector<cMouse*> m_mice;
    uint8_t m_keys[256] = {};
    uint8_t m_buttons[kMouseButtonCount] = {};
    int32_t m_cursorX = 0, m_cursorY = 0;
    bool m_cursorKnown = false;
    int m_users = 0;
};

} // namespace platform
