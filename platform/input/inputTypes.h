#pragma once
// Values shared by the keyboard and mouse devices.
#include <cstdint>

namespace platform {

enum class InputResult {
    ok,
    bufferOverflow, // records were returned, but some arrived while the buffer was full and were dropped
    notAcquired, // the device is not acquired: nothing is buffered or read
    inputLost, // the device lost its acquisition since the last read (focus moved away)
};

inline bool succeeded(InputResult r)
{
    return r == InputResult::ok || r == InputResult::bufferOverflow;
}

// One buffered event. Keyboard: offset = set-1 scan code. Mouse: offset = kMouseButtonOffset + button.
// data has bit 0x80 set for a press, clear for a release.
struct InputRecord {
    uint32_t offset = 0;
    uint32_t data = 0;
    uint32_t timeMs = 0;
};

constexpr uint32_t kInputPressed = 0x80;
// A key event that came with Alt held, as the window saw it (an Alt pressed
// before the window had the focus sends no event of its own).
constexpr uint32_t kInputWithAlt = 0x100;
constexpr uint32_t kMouseButtonOffset = 12;
constexpr uint32_t kMouseButtonCount = 8;
// Passed as the count to read() with no buffer: discard everything buffered.
constexpr uint32_t kInputAll = 0xFFFFFFFFu;
// One notch of the wheel, positive away from the user.
constexpr int32_t kWheelNotch = 120;

struct MouseState {
    int32_t x = 0, y = 0, wheel = 0; // relative motion since the previous state read
    uint8_t buttons[kMouseButtonCount] = {};
};

} // namespace platform
