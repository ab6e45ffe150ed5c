#pragma once
// The system keyboard: buffered key events with set-1 scan codes and a 256-byte state snapshot.
#include "platform/input/cInputDevice.h"

namespace platform {

class cKeyboard : public cInputDevice {
public:
    cKeyboard();
    ~cKeyboard() override;

    // One byte per scan code, 0x80 when the key is down. Needs the device acquired;
    // on failure the bytes are left as they were.
    InputResult readState(uint8_t (&keys)[256]);

private:
    friend class cInputHub;
};

} // namespace platform
