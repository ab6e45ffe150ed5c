#include "platform/clock/clock.h"

#include <gtest/gtest.h>

#include <chrono>

TEST(Clock, SourcesCanBeInjectedAndRestored)
{
    platform::setMillisecondSource([] { return 0xFFFFFFF0u; });
    EXPECT_EQ(platform::milliseconds(), 0xFFFFFFF0u);
    platform::setMillisecondSource({});
    const uint32_t a = platform::milliseconds();
    const uint32_t b = platform::milliseconds();
    EXPECT_LE(b - a, 1000u);

    platform::setThreadCpuSource([] { return uint64_t(8000); });
    EXPECT_EQ(platform::threadCpuMicroseconds(), 8000u);
    platform::setThreadCpuSource({});
    // Spent by this thread alone: a sleep adds far less than its length, work adds.
    // The bound is loose: a busy machine's kernel may charge a tick or two to a sleeper.
    const uint64_t before = platform::threadCpuMicroseconds();
    platform::sleepMilliseconds(60);
    EXPECT_LT(platform::threadCpuMicroseconds() - before, 30000u);
    const uint64_t busyFrom = platform::threadCpuMicroseconds();
    const auto busyUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    while (std::chrono::steady_clock::now() < busyUntil) {}
    EXPECT_GT(platform::threadCpuMicroseconds() - busyFrom, 1000u);

    platform::setLocalTimeSource([] {
        platform::LocalTime t;
        t.year = 2026;
        t.hour = 9;
        return t;
    });
    EXPECT_EQ(platform::localTime().hour, 9);
    platform::setLocalTimeSource({});
    EXPECT_GE(platform::localTime().year, 2020);
    EXPECT_NE(platform::timestampCounter(), 0u);
}
