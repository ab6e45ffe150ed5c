#include "engine/graphics/cFrameLimiter.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// Frames this much shorter than the period, this many in a row, show a swap that does not wait.
constexpr uint32_t fastFramesToHold = 8;

} // namespace

cFrameLimiter::cFrameLimiter(Clock clock, Sleep sleep) : m_clock(std::move(clock)), m_sleep(std::move(sleep))
{
    if (!m_clock)
        m_clock = [] {
            return int64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count());
        };
    if (!m_sleep)
        m_sleep = [](int64_t ns) { std::this_thread::sleep_for(std::chrono::nanoseconds(ns)); };
}

void cFrameLimiter::configure(bool vSync, bool driverSyncs, uint32_t refreshRate, bool unlimited)
{
    m_period = 1'000'000'000 / int64_t(refreshRate ? refreshRate : 60);
    m_holding = vSync && !unlimited && !driverSyncs;
    m_watchDriver = vSync && !unlimited && driverSyncs;
    m_unlimited = unlimited;
    m_started = false;
    m_seenShown = false;
    m_fastFrames = 0;
}

int64_t cFrameLimiter::frameShown()
{
    if (!m_holding && !m_watchDriver)
        return 0;
    const int64_t now = m_clock();
    if (m_watchDriver) {
        m_fastFrames = m_seenShown && now - m_lastShown < m_period / 2 ? m_fastFrames + 1 : 0;
        m_lastShown = now;
        m_seenShown = true;
        if (m_fastFrames < fastFramesToHold) {
            // The swap waited for this retrace; a frame left unshown waits for the next one.
            m_next = now + m_period;
            m_started = true;
            return 0;
        }
        m_watchDriver = false;
        m_holding = true;
        m_started = false;
    }
    return holdUntilDue(now);
}

int64_t cFrameLimiter::frameSkipped()
{
    if (!m_holding && !m_watchDriver)
        return 0;
    return holdUntilDue(m_clock());
}

int64_t cFrameLimiter::frameOffScreen()
{
    if (m_unlimited)
        return 0;
    return holdUntilDue(m_clock());
}

int64_t cFrameLimiter::holdUntilDue(int64_t now)
{
    // A late frame starts the count afresh instead of rushing to catch up; so
    // does a clock that reads far behind the next frame (stepped back), which
    // would otherwise be slept out whole.
    if (!m_started || now - m_next > m_period || m_next - now > 2 * m_period) {
        m_next = now;
        m_started = true;
    }
    const int64_t wait = m_next > now ? m_next - now : 0;
    m_next += m_period;
    if (wait > 0)
        m_sleep(wait);
    return wait;
}

bool unlimitedFramesRequested()
{
    const char* value = std::getenv("OVENRUSH_UNLIMITED_FPS");
    return value && std::strcmp(value, "1") == 0;
}
