#include "platform/clock/clock.h"

#include <gtest/gtest.h>

TEST(Clock, SourcesCanBeInjectedAndRestored)
{
    platform::setMillisecondSource([] { return 0xFFFFFFF0u; });
    EXPECT_EQ(platform::milliseconds(), 0xFFFFFFF0u);
    platform::setMillisecondSource({});
    const uint32_t a = platform::milliseconds();
    const uint32_t b = platform::milliseconds();
    EXPECT_LE(b - a, 1000u);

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
