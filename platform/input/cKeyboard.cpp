/*
 * Ties a keyboard object to the shared hub: constructing one registers it with the hub and
 * destroying it unregisters it. readState copies the hub's key table under the hub lock, and only
 * while the device is readable.
 */
#include "platform/input/cKeyboard.h"

#include "platform/input/cInputHub.h"

#include <cstring>

namespace platform {

cKeyboard::cKeyboard()
{
    cInputHub::instance().attach(this);
}

cKeyboard::~cKeyboard()
{
    cInputHub::instance().detach(this);
}

InputResult cKeyboard::readState(uint8_t (&keys)[256])
{
    cInputHub& hub = cInputHub::instance();
    auto guard = hub.lock();
    // When this answers inputLost or notAcquired, keys is left unchanged, and an inputLost is not
    // reported again.
    const InputResult readable = checkReadable();
    if (readable == InputResult::ok)
        std::memcpy(keys, hub.keyStates(), sizeof keys);
    return readable;
}

} // namespace platform
