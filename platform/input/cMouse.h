#pragma once
// The system mouse: buffered button events 0-7 and relative motion and wheel since the last state read.
#include "platform/input/cInputDevice.h"

namespace platform {

class cMouse : public cInputDevice {
public:
    cMouse();
    ~cMouse() override;

    // Exclusive keeps the cursor inside the focused window while the device is acquired.
    void setExclusive(bool exclusive);
    bool isExclusive() const;

    // Needs the device acquired; resets the relative motion. On failure the state is left as it was.
    InputResult readState(MouseState& state);

private:
    friend class cInputHub;
    void onAcquired(bool acquired) override;
    void addMotion(int32_t dx, int32_t dy, int32_t dz);
    void applyGrab();

    bool m_exclusive = false;
    int32_t m_dx = 0, m_dy = 0, m_dz = 0;
};

} // namespace platform
