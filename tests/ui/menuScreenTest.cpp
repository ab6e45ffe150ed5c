/*
 * Checks cMenuScreen's fade transitions and widget motion on a clock the fixture moves by hand.
 * SetUp points the platform millisecond source at m_now and builds a graphics manager and a timer.
 * Each frame() adds 50 ms, updates the timer and then the page, so the page reads a frame time
 * that is already known. The fade tests set the level through cGraphics and check how it moves,
 * when the page takes input and when it reports finished.
 */
#include "engine/graphics/cGraphics.h"
#include "engine/graphics/graphicsFixture.h"
#include "engine/timer/cTimer.h"
#include "platform/clock/clock.h"
#include "ui/cMenuScreen.h"
#include "ui/cPicture.h"

#include <cmath>

namespace {

// A page on a clock that moves 50 ms a frame, with a graphics manager that
// keeps only its display settings and its fade level.
class MenuScreenTest : public graphicstest::GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // The source captures this fixture, so TearDown replaces it with an empty one before the
        // fixture goes away.
        platform::setMillisecondSource([this] { return m_now; });
        writeSettings("");
        startManagers();
        m_graphics = std::make_unique<cGraphics>(nullptr);
        m_timer = std::make_unique<cTimer>();
    }
    void TearDown() override
    {
        m_timer.reset();
        platform::setMillisecondSource({});
        GraphicsTest::TearDown();
    }
    void frame(uint32_t milliseconds = 50)
    {
        // The timer must see the new time before the page reads its frame time.
        m_now += milliseconds;
        m_timer->update();
        m_page.update();
    }

    uint32_t m_now = 5000;
    std::unique_ptr<cTimer> m_timer;
    cMenuScreen m_page;
};

} // namespace

TEST_F(MenuScreenTest, FadeInShowsThePageAndGivesItInputOnlyAtFullLevel)
{
    m_graphics->setFade(0.0f);
    m_page.setTransition(eTransition::fadeIn);
    EXPECT_EQ(m_page.getTransition(), eTransition::fadeIn);
    // 600 a second over 0.05 s is 30 a frame, so frame 8 reaches 240. The ninth frame would reach
    // 270 and stops at 255, where the page activates and the transition clears.
    for (int i = 1; i <= 8; ++i) {
        frame();
        EXPECT_NEAR(m_graphics->getFade(), 30.0f * static_cast<float>(i), 0.01f) << "600 a second, frame " << i;
        EXPECT_TRUE(m_page.isVisible() && m_page.isEnabled());
        EXPECT_FALSE(m_page.isActive()) << "no input while fading";
    }
    frame();
    EXPECT_FLOAT_EQ(m_graphics->getFade(), 255.0f);
    EXPECT_TRUE(m_page.isActive());
    EXPECT_EQ(m_page.getTransition(), eTransition::none);
}

TEST_F(MenuScreenTest, FadeInEndsAtFullLevelAtOnceWhenThereIsNothingLeft)
{
    const struct {
        float start, speed;
    } cases[] = {{255.0f, 1.0f}, {200.0f, 10.0f}};
    // Case one has nothing left to fade. In case two, speed 10 gives 300 a frame, more than the 55
    // left. Deactivating first makes isActive prove that the fade turned input back on.
    for (const auto& c : cases) {
        m_graphics->setFade(c.start);
        m_timer->setSecondSpeed(c.speed);
        m_page.deactivate();
        m_page.setTransition(eTransition::fadeIn);
        frame();
        EXPECT_FLOAT_EQ(m_graphics->getFade(), 255.0f);
        EXPECT_TRUE(m_page.isActive());
        EXPECT_EQ(m_page.getTransition(), eTransition::none);
    }
}

TEST_F(MenuScreenTest, FadeOutEndsFinishedAtBlackWithThePageStillShown)
{
    m_page.show();
    m_page.enable();
    m_graphics->setFade(255.0f);
    m_page.setTransition(eTransition::fadeOut);
    // 800 a second is 40 a frame, leaving 15 after six frames. The seventh frame stops at 0 and
    // marks the page finished, still shown.
    for (int i = 1; i <= 6; ++i) {
        frame();
        EXPECT_NEAR(m_graphics->getFade(), 255.0f - 40.0f * static_cast<float>(i), 0.01f) << "800 a second";
        EXPECT_FALSE(m_page.isActive());
        EXPECT_FALSE(m_page.isFinished());
    }
    frame();
    EXPECT_FLOAT_EQ(m_graphics->getFade(), 0.0f);
    EXPECT_TRUE(m_page.isFinished());
    EXPECT_TRUE(m_page.isVisible() && m_page.isEnabled());
    EXPECT_EQ(m_page.getTransition(), eTransition::none);
}

TEST_F(MenuScreenTest, AnotherTransitionCancelsARunningFade)
{
    m_graphics->setFade(255.0f);
    m_page.setTransition(eTransition::fadeOut);
    frame();
    // After one fadeOut step the level is 215. Setting newIn clears the transition, so later
    // frames leave the level there.
    m_page.setTransition(eTransition::newIn);
    EXPECT_EQ(m_page.getTransition(), eTransition::none);
    frame();
    frame();
    EXPECT_NEAR(m_graphics->getFade(), 215.0f, 0.01f) << "the level stays where it was";
}

TEST_F(MenuScreenTest, WidgetsMoveAndSwingIntoPlace)
{
    cPicture widget;
    widget.setPosition({10.0f, 20.0f});
    // One frame runs first so the timer has a 0.05 s frame time for moveWidget. The x move is 0.01
    // × 1800 × 0.05 = 0.9.
    frame();
    m_page.moveWidget(widget, {0.01f, -0.02f});
    EXPECT_NEAR(widget.getPosition().x, 10.9f, 0.001f) << "velocity x 1800 x 0.05 s";
    EXPECT_NEAR(widget.getPosition().y, 18.2f, 0.001f);

    // A motion record whose running value is 0 does nothing, in any phase.
    for (float phase : {1.0f, 2.0f}) {
        // With running at 0, neither the position nor the record's time changes.
        cSwingMotion idle{100.0f, 200.0f, 1.0f, 1.0f, 0.0f, -2.0f, phase};
        m_page.swingWidget(widget, idle);
        EXPECT_NEAR(widget.getPosition().x, 10.9f, 0.001f);
        EXPECT_EQ(idle.time, -2.0f);
    }

    // Rising from t = -2 at 20 a second: phase 2 at t >= -1, then the first
    // frame that starts at or above the rest line ends it exactly there.
    cSwingMotion swing{100.0f, 200.0f, 10.0f, 2.0f, 1.0f, -2.0f, 1.0f};
    widget.setPosition({100.0f, 500.0f});
    int frames = 0;
    // The 100-frame cap makes a swing that never settles fail instead of looping forever.
    while (swing.running != 0.0f && frames < 100) {
        const float y = widget.getPosition().y;
        const float phase = swing.phase;
        m_page.swingWidget(widget, swing);
        ++frames;
        if (swing.running != 0.0f) {
            const float t = swing.time;
            // While running, each new y must match the curve at the record's updated time.
            EXPECT_NEAR(widget.getPosition().y, std::sin(2.0f * t) * -(100.0f * t * t) + 140.0f, 0.01f);
        } else {
            // The ending frame started in phase 2 at or above the rest line (y ≤ 200), and the
            // widget ends at exactly 100, 200.
            EXPECT_EQ(phase, 2.0f);
            EXPECT_LE(y, 200.0f);
        }
    }
    EXPECT_LT(frames, 100);
    EXPECT_EQ(widget.getPosition().x, 100.0f);
    EXPECT_EQ(widget.getPosition().y, 200.0f);
}
