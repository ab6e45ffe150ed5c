/*
 * Checks platform::callWithin, which runs a call under a time limit and reports whether it ended
 * in time, and platform::callsLeftRunning, which counts calls that overran and are still going.
 * The second test blocks its call on a shared future so that it overruns, then releases it.
 */
#include "platform/audio/boundedCall.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(BoundedCall, ACallThatEndsInTimeIsWaitedFor)
{
    bool ran = false;
    EXPECT_TRUE(platform::callWithin([&] { ran = true; }, 60s));
    EXPECT_TRUE(ran);
    EXPECT_EQ(platform::callsLeftRunning(), 0);
}

// A close that hangs in the library no longer holds the program's end.
TEST(BoundedCall, ACallPastItsLimitIsLeftRunningAndCountedUntilItEnds)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    EXPECT_FALSE(platform::callWithin([released] { released.wait(); }, 1ms));
    EXPECT_EQ(platform::callsLeftRunning(), 1);
    release.set_value();
    // Polls 6000 times at 10 ms, about a minute, for the released call to finish and drop the
    // count back to zero.
    for (int i = 0; i < 6000 && platform::callsLeftRunning() > 0; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(platform::callsLeftRunning(), 0);
}

} // namespace
