/*
 * Drives cLogicManager frame by frame on a controlled clock. Each frame first deletes the queued
 * widgets, then updates the enabled roots in creation order, then runs the frame hook.
 * Registrations made during a frame take effect in the next one. Roots log their updates and
 * destructors into g_log, which the tests compare.
 */
#include "engine/core/allocationCounter.h"
#include "engine/scene/cLogicManager.h"
#include "engine/scene/cWidget.h"
#include "engine/timer/cTimer.h"
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;

class cRoot : public cWidget {
public:
    // A root is shown and enabled from its constructor, so it waits in the pending additions and
    // updates from the next tick on.
    explicit cRoot(std::string name) : m_name(std::move(name))
    {
        setUpdateCallback(static_cast<UpdateCallback>(&cRoot::step));
        show();
        enable();
    }
    ~cRoot() override { g_log.push_back("~" + m_name); }
    void step()
    {
        g_log.push_back(m_name);
        if (m_onUpdate)
            m_onUpdate();
    }
    std::string m_name;
    std::function<void()> m_onUpdate;
};

class LogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        platform::setMillisecondSource([this] { return m_now; });
        // Reading the clock once here makes the first frame's delta the 16 ms that frame() adds.
        m_timer.update(); // the timer started on the real clock
    }
    void TearDown() override { platform::setMillisecondSource({}); }
    void frame()
    {
        m_now += 16;
        m_logic.tick();
    }
    uint32_t m_now = 1000;
    cTimer m_timer;
    cLogicManager m_logic;
};

TEST_F(LogicTest, RegistrationsTakeEffectNextFrameAfterTheSweep)
{
    cRoot a("a");
    EXPECT_TRUE(g_log.empty());
    frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a"}));

    auto* doomed = new cRoot("doomed");
    cRoot* late = nullptr;
    // Runs on every update of a: it makes late only once, but queues doomed each time.
    a.m_onUpdate = [&] {
        if (!late)
            late = new cRoot("late");
        deleteLater(doomed);
    };
    g_log.clear();
    frame();
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "late"), 0) << "objects made this frame update next frame";
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "doomed"), 1) << "queued for deletion, still updated this frame";
    g_log.clear();
    a.m_onUpdate = nullptr;
    frame();
    ASSERT_GE(g_log.size(), 1u);
    EXPECT_EQ(g_log.front(), "~doomed") << "the sweep runs before any update";
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "late"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "doomed"), 0);
    // late was never queued for deletion, so the test deletes it itself.
    delete late;
}

TEST_F(LogicTest, UnregisterThenRegisterWithinAFrameStaysRegistered)
{
    cRoot a("a");
    frame();
    a.disable();
    a.enable();
    g_log.clear();
    frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a"}));
    a.disable();
    g_log.clear();
    frame();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(LogicTest, AnUpdateThatDestroysAnotherRootNeverCallsIt)
{
    // Roots update in creation order, whatever their addresses.
    auto* first = new cRoot("first");
    auto* second = new cRoot("second");
    frame();
    // first updates before second, so second is destroyed before its turn and must not be called.
    first->m_onUpdate = [&] { delete second; };
    g_log.clear();
    frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"first", "~second"}));
    delete first;
}

TEST_F(LogicTest, PauseStopsTheFirstSpeedOnly)
{
    m_timer.setSpeed(0.5f);
    m_logic.setPaused(true);
    EXPECT_TRUE(m_logic.isPaused());
    frame();
    EXPECT_EQ(m_timer.getFrameDelta(), 0.0f);
    // With a 16 ms frame, the paused delta is zero while the scaled delta still reports the full
    // 0.016 s.
    EXPECT_FLOAT_EQ(m_timer.getScaledFrameDelta(), 0.016f);
    m_logic.setPaused(true);
    m_logic.setPaused(false);
    EXPECT_EQ(m_timer.getSpeed(), 1.0f) << "a second pause remembers 1.0";
}

class cQuiet : public cWidget {
public:
    cQuiet()
    {
        setUpdateCallback(static_cast<UpdateCallback>(&cQuiet::step));
        show();
        enable();
    }
    void step() { ++m_updates; }
    int m_updates = 0;
};

TEST_F(LogicTest, ASteadyFrameAllocatesNothing)
{
    cQuiet a;
    cQuiet b;
    // Two warm-up frames bring both widgets into the update set, so the counted third frame only
    // runs updates.
    frame();
    frame();
    startCountingAllocations();
    frame();
    EXPECT_EQ(stopCountingAllocations(), 0);
    EXPECT_EQ(a.m_updates, 3);
    EXPECT_EQ(b.m_updates, 3);
}

void hook()
{
    g_log.push_back("hook");
}

TEST_F(LogicTest, FrameHookRunsAfterUpdates)
{
    cRoot a("a");
    m_logic.setFrameHook(&hook);
    frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a", "hook"}));
    m_logic.setFrameHook(nullptr);
    // Only one cLogicManager may exist, and m_logic is alive, so a second one throws.
    EXPECT_THROW(cLogicManager(), cAlreadyExists);
}

} // namespace
