#include "game/cLoadSteps.h"
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LoadStepsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setMillisecondSource([this] { return m_now; });
        platform::setThreadCpuSource([this] { return m_cpu; });
    }
    void TearDown() override
    {
        platform::setMillisecondSource({});
        platform::setThreadCpuSource({});
    }

    uint32_t m_now = 5000;
    uint64_t m_cpu = 70000;
};

// A load of 10 files in 5 steps (10 halves), the window given its last picture as the load
// began. Each moment: the clock moved on, the files made here and finished by the worker, whether
// at once; the step drawn then (-1: none), how long a wait may last after it, and this thread's processor
// time spent besides (microseconds).
TEST_F(LoadStepsTest, AStepIsDrawnOnlyWhenItShowsSomethingNew)
{
    struct cMoment {
        uint32_t after;
        size_t made, worked;
        bool now;
        int drawn;
        uint32_t untilNext;
        uint64_t cpu = 0;
    };
    const struct {
        const char* name;
        std::vector<cMoment> moments;
    } cases[] = {
        {"the screen alone is new once due",
         {{0, 0, 0, false, -1, 25}, {10, 0, 0, false, -1, 15}, {15, 0, 0, false, 0, 25}, {30, 0, 0, false, -1, 5}}},
        {"a wait with the worker going on draws each grown bar",
         {{25, 0, 0, false, 0, 25},
          {25, 0, 1, false, -1, 5},
          {5, 0, 2, false, 1, 25},
          {25, 0, 3, false, -1, 5},
          {5, 0, 4, false, 2, 25},
          {10, 0, 6, false, -1, 15}}},
        {"a wait with nothing going on draws nothing",
         {{25, 0, 4, false, 2, 25}, {25, 0, 4, false, -1, 5}, {100, 0, 4, false, -1, 5}, {500, 0, 4, false, -1, 5}}},
        {"files made draw a grown bar every 25 ms",
         {{25, 1, 1, false, 1, 25},
          {10, 2, 2, false, -1, 15},
          {10, 3, 3, false, -1, 5},
          {10, 4, 4, false, 4, 25},
          {30, 4, 4, false, -1, 5}}},
        {"at once only when grown",
         {{0, 0, 0, true, 0, 25}, {1, 0, 0, true, -1, 24}, {1, 0, 2, true, 1, 25}, {1, 0, 3, true, -1, 24}}},
        {"the full bar always", {{0, 9, 10, false, -1, 25}, {1, 10, 10, false, 10, 25}}},
        {"8 ms of this thread's work bring a grown bar sooner",
         {{2, 1, 2, false, -1, 23, 7999},
          {1, 1, 2, false, 1, 25, 1},
          {3, 1, 2, false, -1, 5, 9000},
          {1, 2, 2, false, 2, 25},
          {20, 2, 3, false, -1, 5, 8500},
          {1, 4, 4, false, 4, 25}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cLoadSteps steps(5, 10, m_now);
        for (size_t i = 0; i < c.moments.size(); ++i) {
            const cMoment& m = c.moments[i];
            m_now += m.after;
            m_cpu += m.cpu;
            const std::optional<uint32_t> drawn = steps.take(m.made, m.worked, m.now);
            EXPECT_EQ(drawn ? int(*drawn) : -1, m.drawn) << "moment " << i;
            EXPECT_EQ(steps.untilNext(), m.untilNext) << "moment " << i;
        }
    }
}

// The first step is reckoned from the last picture the window was given (from the load's start
// where none was): given 25 ms ago or more, the screen comes at once; the clock's wrap changes nothing.
TEST_F(LoadStepsTest, TheFirstStepIsReckonedFromTheLastPictureShown)
{
    const struct {
        uint32_t now;
        std::optional<uint32_t> lastShown;
        uint32_t untilNext;
    } cases[] = {
        {5000, std::nullopt, 25}, {5000, 4990, 15}, {5000, 4975, 5}, {5000, 1000, 5}, {5, 0xFFFFFFF0u, 4},
    };
    for (const auto& c : cases) {
        m_now = c.now;
        cLoadSteps steps(4, 8, c.lastShown);
        EXPECT_EQ(steps.untilNext(), c.untilNext) << c.now;
        EXPECT_EQ(steps.take(0, 0).has_value(), c.untilNext == cLoadSteps::lookAgainMs) << c.now;
    }
}

} // namespace
