#include "engine/graphics/cFrameLimiter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int64_t ms = 1'000'000;

// A clock that moves only by the frames' own work and by the sleeps it is asked for.
struct FakeTime {
    int64_t now = 1000 * ms;
    std::vector<int64_t> sleeps;
    cFrameLimiter limiter{[this] { return now; },
                          [this](int64_t ns) {
                              sleeps.push_back(ns);
                              now += ns;
                          }};
    // Frames of the given work each; returns the sleeps taken after them.
    std::vector<int64_t> frames(std::initializer_list<int64_t> work, bool shown = true)
    {
        sleeps.clear();
        for (int64_t w : work) {
            now += w;
            if (shown)
                limiter.frameShown();
            else
                limiter.frameSkipped();
        }
        return sleeps;
    }
};

TEST(FrameLimiterTest, HoldsFramesToTheDisplayRateWithoutDriverSync)
{
    FakeTime t;
    t.limiter.configure(true, false, 50, false);
    EXPECT_TRUE(t.limiter.isHolding());
    EXPECT_EQ(t.limiter.getPeriod(), 20 * ms);
    // The first frame sets the pace; each next one sleeps what its work left of the period.
    EXPECT_EQ(t.frames({1 * ms, 5 * ms, 15 * ms}), (std::vector<int64_t>{15 * ms, 5 * ms}));
    // A frame late by more than a period starts afresh instead of rushing to catch up.
    EXPECT_TRUE(t.frames({45 * ms, 2 * ms}) == (std::vector<int64_t>{18 * ms}));
}

// A clock stepped back (an hour, or a few periods) costs at most two periods
// of sleep, never the time it stepped.
TEST(FrameLimiterTest, AClockSteppedBackNeverSleepsMoreThanTwoPeriods)
{
    for (const int64_t back : {int64_t(3600'000) * ms, 41 * ms, 60 * ms}) {
        SCOPED_TRACE(back);
        FakeTime t;
        t.limiter.configure(true, false, 50, false);
        t.frames({1 * ms, 1 * ms});
        t.now -= back;
        const std::vector<int64_t> sleeps = t.frames({1 * ms, 1 * ms, 1 * ms});
        ASSERT_FALSE(sleeps.empty());
        for (int64_t slept : sleeps)
            EXPECT_LE(slept, 40 * ms);
        EXPECT_EQ(sleeps.back(), 19 * ms) << "the pace goes on from the clock's new reading";
    }
}

TEST(FrameLimiterTest, NoRateMeansSixtyHertz)
{
    FakeTime t;
    t.limiter.configure(true, false, 0, false);
    EXPECT_EQ(t.limiter.getPeriod(), 1'000'000'000 / 60);
}

TEST(FrameLimiterTest, NeverSleepsWhenUnlimitedOrWithoutVSync)
{
    const struct {
        const char* name;
        bool vSync, driverSyncs, unlimited;
    } cases[] = {
        {"unlimited", true, false, true},
        {"v_sync off", false, false, false},
        {"v_sync off, driver could sync", false, true, false},
        {"the driver waits at the swap", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTime t;
        t.limiter.configure(c.vSync, c.driverSyncs, 60, c.unlimited);
        EXPECT_FALSE(t.limiter.isHolding());
        // Frames at the display's pace, as a driver that syncs gives them.
        EXPECT_TRUE(t.frames({16 * ms, 17 * ms, 16 * ms, 17 * ms, 16 * ms}).empty());
    }
}

TEST(FrameLimiterTest, ADriverClaimingSyncThatReturnsAtOnceIsHeld)
{
    FakeTime t;
    t.limiter.configure(true, true, 60, false);
    // A couple of quick frames (queued swaps) are normal; a run of them is not.
    EXPECT_TRUE(t.frames({1 * ms, 1 * ms, 16 * ms}).empty());
    EXPECT_FALSE(t.limiter.isHolding());
    t.frames({1 * ms, 1 * ms, 1 * ms, 1 * ms, 1 * ms, 1 * ms, 1 * ms, 1 * ms});
    EXPECT_TRUE(t.limiter.isHolding());
    const int64_t rest = t.limiter.getPeriod() - 1 * ms;
    EXPECT_EQ(t.frames({1 * ms, 1 * ms}), (std::vector<int64_t>{rest, rest}));
}

TEST(FrameLimiterTest, FramesLeftUnshownKeepThePaceWhereverFramesAreHeld)
{
    const int64_t period = 1'000'000'000 / 60;
    {
        SCOPED_TRACE("the driver waits at the swap: no swap, so the limiter waits in its place");
        FakeTime t;
        t.limiter.configure(true, true, 60, false);
        t.frames({16 * ms});
        EXPECT_EQ(t.frames({2 * ms, 2 * ms}, false), (std::vector<int64_t>{period - 2 * ms, period - 2 * ms}));
        EXPECT_TRUE(t.frames({16 * ms}).empty()) << "a shown frame waits at the swap again";
        EXPECT_FALSE(t.limiter.isHolding()) << "the unshown frames do not count as a driver that fails to wait";
    }
    {
        SCOPED_TRACE("held without driver sync");
        FakeTime t;
        t.limiter.configure(true, false, 60, false);
        t.frames({1 * ms});
        EXPECT_EQ(t.frames({1 * ms, 3 * ms}, false), (std::vector<int64_t>{period - 1 * ms, period - 3 * ms}));
    }
    for (const bool unlimited : {true, false}) {
        SCOPED_TRACE(unlimited ? "unlimited" : "v_sync off");
        FakeTime t;
        t.limiter.configure(unlimited, true, 60, unlimited);
        EXPECT_TRUE(t.frames({1 * ms, 1 * ms}, false).empty());
    }
}

// A window off the screen has no swap to pace its frames, and a driver may hold a
// swap to a hidden window for a whole second: such frames keep the display's pace
// whatever v_sync says.
TEST(FrameLimiterTest, FramesOffTheScreenKeepTheDisplaysPaceWithoutVSync)
{
    const int64_t period = 1'000'000'000 / 60;
    const struct {
        const char* name;
        bool vSync, driverSyncs;
    } paced[] = {{"v_sync off", false, false}, {"held", true, false}, {"the driver waits at the swap", true, true}};
    for (const auto& c : paced) {
        SCOPED_TRACE(c.name);
        FakeTime t;
        t.limiter.configure(c.vSync, c.driverSyncs, 60, false);
        std::vector<int64_t> sleeps;
        for (int64_t work : {2 * ms, 2 * ms, 5 * ms}) {
            t.now += work;
            sleeps.push_back(t.limiter.frameOffScreen());
        }
        EXPECT_EQ(sleeps, (std::vector<int64_t>{0, period - 2 * ms, period - 5 * ms})) << "the first sets the pace";
    }
    FakeTime t;
    t.limiter.configure(true, true, 60, true);
    EXPECT_EQ(t.limiter.frameOffScreen(), 0) << "unlimited frames never sleep";
    EXPECT_TRUE(t.sleeps.empty());
}

} // namespace
