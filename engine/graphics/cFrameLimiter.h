#pragma once
// Holds the frame loop to the display's rate where the driver gives no vertical
// sync of its own, so that an idle game sleeps instead of spinning.
#include <cstdint>
#include <functional>

class cFrameLimiter {
public:
    // Nanoseconds on a steady clock, and a sleep of so many nanoseconds.
    using Clock = std::function<int64_t()>;
    using Sleep = std::function<void(int64_t)>;

    // The real steady clock and sleep unless others are given.
    explicit cFrameLimiter(Clock clock = {}, Sleep sleep = {});

    // vSync: the settings ask for it; driverSyncs: the driver waits at the swap;
    // unlimited: tests and benchmarks run frames back to back. A rate of 0 counts as 60 Hz.
    void configure(bool vSync, bool driverSyncs, uint32_t refreshRate, bool unlimited);
    // True while frames are held by sleeping.
    bool isHolding() const { return m_holding; }
    int64_t getPeriod() const { return m_period; }

    // Called once a frame has been shown: sleeps until the next frame is due.
    // Returns the time slept.
    int64_t frameShown();
    // Called for a frame that was not shown (the picture had not changed): no swap
    // waited for the display, so this sleeps until the next frame is due whenever
    // frames are held to the display's rate, a driver's vertical sync included.
    int64_t frameSkipped();
    // Called for a frame not shown because the window is off the screen: no swap paces
    // such frames, so they are held to the display's rate whatever the settings (not
    // when unlimited).
    int64_t frameOffScreen();

private:
    int64_t holdUntilDue(int64_t now);

    Clock m_clock;
    Sleep m_sleep;
    int64_t m_period = 0;
    int64_t m_next = 0;
    bool m_started = false;
    bool m_holding = false;
    bool m_unlimited = false;
    // A driver that claims vertical sync but returns at once is held like one without.
    bool m_watchDriver = false;
    int64_t m_lastShown = 0;
    bool m_seenShown = false;
    uint32_t m_fastFrames = 0;
};

// True when the environment asks for frames without any limit (OVENRUSH_UNLIMITED_FPS=1).
bool unlimitedFramesRequested();
