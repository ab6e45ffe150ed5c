#pragma once
// Millisecond clock, time-stamp counter and local time, with a seam for tests.
#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds since an arbitrary start, wrapping at 2^32 like the multimedia clock.
uint32_t milliseconds();

// Tests replace the millisecond source; an empty function restores the real one.
void setMillisecondSource(std::function<uint32_t()> source);

// Processor time the calling thread has spent, in microseconds since an arbitrary start.
uint64_t threadCpuMicroseconds();
// Tests replace it as the millisecond source; an empty function restores the real one.
void setThreadCpuSource(std::function<uint64_t()> source);

// The timer's resolution request; nothing to do on this platform.
void requestTimerResolution(uint32_t ms);
void releaseTimerResolution(uint32_t ms);

// A fast-running 64-bit counter (the processor's time-stamp counter where there is one).
uint64_t timestampCounter();

struct LocalTime {
    uint16_t year = 0, month = 0, day = 0, dayOfWeek = 0;
    uint16_t hour = 0, minute = 0, second = 0, millisecond = 0;
};

LocalTime localTime();
void setLocalTimeSource(std::function<LocalTime()> source);

// Blocks the calling thread; tests replace it (an empty function restores the real one).
void sleepMilliseconds(uint32_t ms);
void setSleepSource(std::function<void(uint32_t)> source);

} // namespace platform
