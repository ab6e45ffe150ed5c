/*
 * Reads the hub's last known cursor under the hub lock, so the position cannot change halfway
 * through the copy.
 */
#include "platform/input/cursorPosition.h"

#include "platform/input/cInputHub.h"

namespace platform {

bool cursorPosition(int32_t& x, int32_t& y)
{
    cInputHub& hub = cInputHub::instance();
    auto guard = hub.lock();
    return hub.cursor(x, y);
}

} // namespace platform
