/*
 * Each clock function first calls a replaceable std::function and falls back to the system clock
 * while that function is empty. The setters swap these functions, so tests can fix time, CPU time,
 * local time and sleeping.
 */
#include "platform/clock/clock.h"

#include <chrono>
#include <ctime>
#include <thread>
#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace platform {
namespace {

// A function-local static is built on first use, so it is ready even when called during another
// file's static initialisation.
std::function<uint32_t()>& millisecondSource()
{
    static std::function<uint32_t()> source;
    return source;
}

std::function<uint64_t()>& threadCpuSource()
{
    static std::function<uint64_t()> source;
    return source;
}

std::function<LocalTime()>& localTimeSource()
{
    static std::function<LocalTime()> source;
    return source;
}

std::function<void(uint32_t)>& sleepSource()
{
    static std::function<void(uint32_t)> source;
    return source;
}

} // namespace

uint32_t milliseconds()
{
    if (millisecondSource())
        return millisecondSource()();
    using namespace std::chrono;
    const auto ms = duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Cutting to 32 bits makes the value wrap about every 49.7 days.
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

void setMillisecondSource(std::function<uint32_t()> source)
{
    millisecondSource() = std::move(source);
}

uint64_t threadCpuMicroseconds()
{
    if (threadCpuSource())
        return threadCpuSource()();
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Example: 2 s and 500000 ns give 2000500 µs.
    return static_cast<uint64_t>(t.tv_sec) * 1000000u + static_cast<uint64_t>(t.tv_nsec) / 1000u;
}

void setThreadCpuSource(std::function<uint64_t()> source)
{
    threadCpuSource() = std::move(source);
}

// These do nothing here, so callers can pair them on every platform.
void requestTimerResolution(uint32_t) {}
void releaseTimerResolution(uint32_t) {}

uint64_t timestampCounter()
{
#if defined(__x86_64__) || defined(__i386__)
    // Counts processor ticks rather than a fixed time unit; the fallback counts steady_clock
    // ticks.
    return __rdtsc();
#else
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

LocalTime localTime()
{
    if (localTimeSource())
        return localTimeSource()();
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    // localtime_r is the reentrant form. tm_year counts from 1900, tm_mon starts at 0 and tm_wday
    // is 0 for Sunday.
    localtime_r(&t, &tm);
    LocalTime lt;
    lt.year = static_cast<uint16_t>(tm.tm_year + 1900);
    lt.month = static_cast<uint16_t>(tm.tm_mon + 1);
    lt.day = static_cast<uint16_t>(tm.tm_mday);
    lt.dayOfWeek = static_cast<uint16_t>(tm.tm_wday);
    lt.hour = static_cast<uint16_t>(tm.tm_hour);
    lt.minute = static_cast<uint16_t>(tm.tm_min);
    lt.second = static_cast<uint16_t>(tm.tm_sec);
    // The milliseconds come from the same instant as the seconds above, so the two agree.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    lt.millisecond = static_cast<uint16_t>(ms);
    return lt;
}

void setLocalTimeSource(std::function<LocalTime()> source)
{
    localTimeSource() = std::move(source);
}

void sleepMilliseconds(uint32_t ms)
{
    if (sleepSource()) {
        sleepSource()(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void setSleepSource(std::function<void(uint32_t)> source)
{
    sleepSource() = std::move(source);
}

} // namespace platform
