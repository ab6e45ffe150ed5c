/*
 * Keeps the record buffer behind every keyboard and mouse. The hub's event handler calls push and
 * loseAcquisition with the hub lock already held, while the public calls take that same lock
 * themselves, so the buffer and the acquired, lost and overflow flags only change under one mutex.
 * Records join at the back and are read from the front. A lost acquisition and an overflow are
 * each reported once, by the next read.
 */
#include "platform/input/cInputDevice.h"

#include "platform/input/cInputHub.h"

#include <algorithm>

namespace platform {

cInputDevice::cInputDevice() = default;
cInputDevice::~cInputDevice() = default;

bool cInputDevice::acquire()
{
    auto guard = cInputHub::instance().lock();
    // A repeated acquire keeps what is buffered and does not call onAcquired again; a pending lost
    // report is dropped either way.
    if (!m_acquired) {
        // Events from before the acquisition are not the game's.
        m_buffer.clear();
        m_overflow = false;
        m_acquired = true;
        onAcquired(true);
    }
    m_lost = false;
    return true;
}

bool cInputDevice::unacquire()
{
    auto guard = cInputHub::instance().lock();
    if (m_acquired) {
        m_acquired = false;
        onAcquired(false);
    }
    m_lost = false;
    m_buffer.clear();
    return true;
}

bool cInputDevice::isAcquired() const
{
    auto guard = cInputHub::instance().lock();
    return m_acquired;
}

// Shrinking drops the newest records beyond the new size; growing only raises the limit that push
// checks.
void cInputDevice::setBufferSize(uint32_t records)
{
    auto guard = cInputHub::instance().lock();
    m_bufferSize = records;
    if (m_buffer.size() > records)
        m_buffer.resize(records);
}

// The caller must hold the hub lock. inputLost is reported only once: the flag is cleared, so the
// following call returns notAcquired.
InputResult cInputDevice::checkReadable()
{
    if (m_acquired)
        return InputResult::ok;
    if (m_lost) {
        m_lost = false;
        return InputResult::inputLost;
    }
    return InputResult::notAcquired;
}

InputResult cInputDevice::read(InputRecord* records, uint32_t& count)
{
    auto guard = cInputHub::instance().lock();
    const InputResult readable = checkReadable();
    if (readable != InputResult::ok) {
        count = 0;
        return readable;
    }
    // count is the caller's capacity on entry; e.g. asking for 10 with 3 buffered moves 3 and sets
    // count to 3.
    const size_t n = std::min<size_t>(count, m_buffer.size());
    if (records)
        std::copy_n(m_buffer.begin(), n, records);
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(n));
    count = static_cast<uint32_t>(n);
    // The overflow flag goes out with this read and is cleared, so each overflow is reported once,
    // even by a read that moved nothing.
    const bool overflow = m_overflow;
    m_overflow = false;
    return overflow ? InputResult::bufferOverflow : InputResult::ok;
}

InputResult cInputDevice::flush()
{
    uint32_t count = kInputAll;
    return read(nullptr, count);
}

void cInputDevice::push(const InputRecord& record)
{
    if (!m_acquired)
        return;
    // A full buffer drops the new record and marks overflow; with the default size of 0 every
    // record is dropped this way.
    if (m_buffer.size() >= m_bufferSize) {
        m_overflow = true;
        return;
    }
    m_buffer.push_back(record);
}

// Called by the hub when the window loses focus. Unlike unacquire, it sets lost, so the next read
// answers inputLost instead of notAcquired.
void cInputDevice::loseAcquisition()
{
    if (!m_acquired)
        return;
    m_acquired = false;
    m_lost = true;
    m_buffer.clear();
    onAcquired(false);
}

void cInputDevice::onAcquired(bool) {}

} // namespace platform
