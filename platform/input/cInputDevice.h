#pragma once
// A buffered input device: events arrive while it is acquired and are read in arrival order.
#include "platform/input/inputTypes.h"

#include <vector>

namespace platform {

class cInputHub;

class cInputDevice {
public:
    cInputDevice(const cInputDevice&) = delete;
    cInputDevice& operator=(const cInputDevice&) = delete;
    virtual ~cInputDevice();

    // Both return true once the device is in the asked state (also when it already was).
    bool acquire();
    bool unacquire();
    bool isAcquired() const;

    // How many records are kept between reads; 0 (the default) keeps none.
    void setBufferSize(uint32_t records);

    // Moves up to count records, oldest first, into records and sets count to how many were moved.
    // With records null, up to count records are discarded instead (kInputAll: all of them).
    InputResult read(InputRecord* records, uint32_t& count);
    // Discards everything buffered.
    InputResult flush();

protected:
    cInputDevice();
    // Called with the hub locked.
    void push(const InputRecord& record);
    void loseAcquisition();
    virtual void onAcquired(bool acquired);
    InputResult checkReadable();
    bool isAcquiredLocked() const { return m_acquired; }

private:
    friend class cInputHub;
    std::vector<InputRecord> m_buffer;
    uint32_t m_bufferSize = 0;
    bool m_acquired = false;
    bool m_lost = false;
    bool m_overflow = false;
};

} // namespace platform
