/*
 * Tests of cTimer driven by a fake millisecond clock, which SetUp installs and TearDown removes.
 * frame advances the fake time and then calls update, so each step is exactly the milliseconds
 * given.
 */
#include "engine/timer/cTimer.h"

#include "platform/clock/clock.h"

#include <gtest/gtest.h>

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This start is 256 ms below 2^32, so a 0x200 step crosses the wrap.
        m_now = 0xFFFFFF00u; // close to the wrap-around
        platform::setMillisecondSource([this] { return m_now; });
    }
    void TearDown() override { platform::setMillisecondSource({}); }

    void frame(uint32_t ms, cTimer& timer)
    {
        m_now += ms;
        timer.update();
    }

    uint32_t m_now = 0;
};

TEST_F(TimerTest, LongFramesAreCappedAndScaled)
{
    cTimer timer;
    EXPECT_EQ(timer.getFrameDelta(), 0.0f);
    frame(2000, timer);
    // A 2000 ms frame is capped to the default 1/15 s.
    EXPECT_FLOAT_EQ(timer.getFrameDelta(), 1.0f / 15.0f);
    timer.setSpeed(0.0f);
    timer.setSecondSpeed(0.5f);
    frame(20, timer);
    EXPECT_EQ(timer.getFrameDelta(), 0.0f);
    // With speed zero the frame delta is zero, while the scaled delta uses the second speed: 20 ms
    // × 0.5 = 0.01 s.
    EXPECT_FLOAT_EQ(timer.getScaledFrameDelta(), 0.01f);
    timer.setMinimumFrameRate(30.0f);
    EXPECT_FLOAT_EQ(timer.getMaximumFrameStep(), 1.0f / 30.0f);
    timer.setSpeed(1.0f);
    frame(500, timer);
    EXPECT_FLOAT_EQ(timer.getFrameDelta(), 1.0f / 30.0f);
}

TEST_F(TimerTest, StepAcrossTheClockWrapIsSmall)
{
    cTimer timer;
    // The 512 ms step crosses 2^32 and is still computed as 512 ms, so it is capped to 1/15 s
    // rather than becoming huge.
    frame(0x200, timer); // passes 2^32
    EXPECT_LT(m_now, 0x200u);
    EXPECT_FLOAT_EQ(timer.getFrameDelta(), 1.0f / 15.0f);
    frame(16, timer);
    EXPECT_FLOAT_EQ(timer.getFrameDelta(), 0.016f);
    // The time since start is uncapped: 0.512 + 0.016 = 0.528 s.
    EXPECT_NEAR(timer.getTimeSinceStart(), 0.528f, 1e-6);
}

TEST_F(TimerTest, FramesPerSecondRefreshAfterAFullSecond)
{
    cTimer timer;
    for (int i = 1; i <= 101; ++i)
        frame(10, timer);
    // After 101 frames of 10 ms the rate is still zero. The 102nd frame reports 101.
    EXPECT_EQ(timer.getFramesPerSecond(), 0.0f);
    frame(10, timer);
    EXPECT_EQ(timer.getFramesPerSecond(), 101.0f);
}

TEST_F(TimerTest, SkippedFramesAdvanceByATenThousandth)
{
    cTimer timer;
    // The skip takes effect at once and covers two updates, so three readings give 0.0001 s
    // although 50 ms pass for each.
    timer.skipFrames(2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(timer.getFrameDelta(), 0.0001f);
        frame(50, timer);
    }
    EXPECT_FLOAT_EQ(timer.getFrameDelta(), 0.0001f);
    frame(50, timer);
    EXPECT_FLOAT_EQ(timer.getFrameDelta(), 0.05f);
}

TEST_F(TimerTest, OneInstanceOnly)
{
    cTimer timer;
    EXPECT_EQ(getTimer(), &timer);
    // A second timer throws cAlreadyExists and leaves getTimer pointing at the first one.
    EXPECT_THROW(cTimer(), cAlreadyExists);
    EXPECT_EQ(getTimer(), &timer);
}

} // namespace
