/*
 * Drives the status bar of a started level through the paneltest fixture and checks what each
 * indicator shows, where it sits and when it moves. SetUp starts a level and builds the panel once
 * per test. Each test then changes the panel through its setters and advances frames with
 * runUntil, frame or frames until an animation settles. Positions are compared with each
 * indicator's reference position, its home, so the checks hold wherever the layout places the bar.
 * A separate fixture builds the panel itself after patching the configuration, which has to happen
 * before the level starts.
 */
#include "panelsFixture.h"
#include "ui/cPanel.h"
#include "ui/cText.h"
#include "ui/cTextButton.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace paneltest;

namespace {

class StatusPanelTest : public PanelsTest {
protected:
    void SetUp() override
    {
        PanelsTest::SetUp();
        // A skipped base fixture has no level to build on, so the panel is left null and the test
        // body is skipped with it.
        if (IsSkipped())
            return;
        startLevel();
        m_status = &makeStatusPanel();
    }
    // Reads the string the indicator's text shows, so checks compare the formatted text rather
    // than a stored number.
    std::wstring text(cStatusPanel::eIndicator which) const { return m_status->getText(which)->getString().str(); }
    bool shown(cStatusPanel::eIndicator which) const { return m_status->getIndicator(which)->isVisible(); }
    cPoint home(cStatusPanel::eIndicator which) const { return m_status->getIndicator(which)->getReferencePosition(); }
    // Starts the slide-in and runs frames until the update callback is cleared, failing if that
    // takes more than 100 frames.
    void slideIn()
    {
        m_status->setUpdateCallback(cStatusPanel::slideInStep());
        ASSERT_TRUE(runUntil([&] { return m_status->getUpdateCallback() == nullptr; }, 100));
    }

    // Set in SetUp to the panel makeStatusPanel returns; stays null when the base fixture skips.
    cStatusPanel* m_status = nullptr;
};

TEST_F(StatusPanelTest, SlidesInOntoItsPlacesInactiveAndOutOfView)
{
    using S = cStatusPanel;
    // Before sliding in, the four listed indicators wait 100 units below their homes, and the
    // extra and expert indicators start hidden.
    for (S::eIndicator which : {S::rating, S::cash, S::goal, S::level})
        EXPECT_EQ(m_status->getIndicator(which)->getPosition().y, home(which).y + 100.0f);
    EXPECT_FALSE(shown(S::extra));
    EXPECT_FALSE(shown(S::expert));
    slideIn();
    // After the slide the five listed indicators, clock included, sit exactly on their homes.
    for (S::eIndicator which : {S::rating, S::cash, S::goal, S::level, S::clock}) {
        EXPECT_EQ(m_status->getIndicator(which)->getPosition().x, home(which).x);
        EXPECT_EQ(m_status->getIndicator(which)->getPosition().y, home(which).y);
    }
    EXPECT_FALSE(m_status->isActive()) << "the start panel activates the bar when it leaves";
    // Sliding out sends the rating past y 900 and the clock to a negative y, out of view on
    // opposite sides.
    m_status->setUpdateCallback(cStatusPanel::slideOutStep());
    ASSERT_TRUE(runUntil([&] { return m_status->getUpdateCallback() == nullptr; }, 100));
    EXPECT_GT(m_status->getIndicator(S::rating)->getPosition().y, 900.0f);
    EXPECT_LT(m_status->getIndicator(S::clock)->getPosition().y, 0.0f);
}

TEST_F(StatusPanelTest, ExtraFollowsTheRatingAboveOneHundredInStepsOfFive)
{
    using S = cStatusPanel;
    // Rows are applied in turn, so each row's expectations depend on the rows before it. The extra
    // rounds the excess over 100 up to a multiple of five: 106 gives 6, shown as $10, and 1234567
    // gives 1234467, shown as $1234470. The extra appears once the rating reaches 105, stays shown
    // on the way back down to 101, and hides at 100. A rating of -1 leaves both texts and the
    // visibility as they were.
    const struct {
        int32_t rating;
        const wchar_t* ratingText;
        const wchar_t* extraText;
        bool extraShown;
    } steps[] = {
        {100, L"100 %", L"$0", false}, {101, L"101 %", L"$5", false},
        {104, L"104 %", L"$5", false}, {105, L"105 %", L"$5", true},
        {106, L"106 %", L"$10", true}, {101, L"101 %", L"$5", true},
        {-1, L"101 %", L"$5", true},   {100, L"100 %", L"$0", false},
        {104, L"104 %", L"$5", false}, {1234567, L"1234567 %", L"$1234470", true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.rating);
        m_status->setRating(step.rating);
        // Waits for the extra's slide to end, so the position check below sees it at rest.
        ASSERT_TRUE(runUntil([&] { return !m_status->isExtraMoving(); }, 100));
        EXPECT_EQ(text(S::rating), step.ratingText);
        EXPECT_EQ(text(S::extra), step.extraText);
        EXPECT_EQ(shown(S::extra), step.extraShown);
        if (step.extraShown) {
            EXPECT_EQ(m_status->getIndicator(S::extra)->getPosition().y, home(S::extra).y);
        }
    }
}

TEST_F(StatusPanelTest, NumbersArePlainAndNegativeOnesKeepTheText)
{
    using S = cStatusPanel;
    // Member function pointers wrapped in std::function let the four setters run through one loop.
    const struct {
        std::function<void(cStatusPanel&, int32_t)> set;
        S::eIndicator which;
    } setters[] = {
        {&S::setCash, S::cash}, {&S::setGoal, S::goal}, {&S::setExpert, S::expert}, {&S::setLevel, S::level}};
    for (const auto& setter : setters) {
        setter.set(*m_status, 0);
        EXPECT_EQ(text(setter.which), L"0");
        setter.set(*m_status, 1234567);
        EXPECT_EQ(text(setter.which), L"1234567");
        // A negative number is ignored, so the text keeps the last value, 1234567.
        setter.set(*m_status, -20);
        EXPECT_EQ(text(setter.which), L"1234567");
    }
}

// The level asks for a swap whenever the cash is on the other side of the
// goal from the indicator shown; a request during a running swap is dropped.
TEST_F(StatusPanelTest, GoalAndExpertSwapBackAndForthOneSwapAtATime)
{
    using S = cStatusPanel;
    slideIn();
    const struct {
        int32_t cash;
        uint8_t toggleAfter;
    } crossings[] = {{50, 1}, {150, 0}, {120, 0}, {90, 1}, {200, 0}};
    const int32_t goal = 100;
    for (const auto& crossing : crossings) {
        SCOPED_TRACE(crossing.cash);
        // Sixty frames per row give each swap time to finish before the checks below.
        for (int frame = 0; frame < 60; ++frame) {
            const bool running = m_status->isSwapRunning();
            const uint8_t toggle = m_status->getGoalToggle();
            // Fed twice a frame: a swap under way is not started again.
            m_status->followCash(crossing.cash, goal);
            m_status->followCash(crossing.cash, goal);
            // A swap already running when the frame began must leave the toggle unchanged, however
            // often followCash is fed.
            if (running) {
                EXPECT_EQ(m_status->getGoalToggle(), toggle);
            }
            this->frame();
        }
        EXPECT_FALSE(m_status->isSwapRunning());
        EXPECT_EQ(m_status->getGoalToggle(), crossing.toggleAfter);
        const S::eIndicator showing = crossing.toggleAfter ? S::goal : S::expert;
        const S::eIndicator hidden = crossing.toggleAfter ? S::expert : S::goal;
        EXPECT_TRUE(shown(showing));
        EXPECT_FALSE(shown(hidden));
        EXPECT_EQ(m_status->getIndicator(showing)->getPosition().y, home(showing).y);
    }
}

TEST_F(StatusPanelTest, TheClockRunsOverTheLevelTimeThenPulsesTenTimesWithOneSound)
{
    const struct {
        float time;
        float length;
    } lengths[] = {
        {60.0f, 67.5f}, {8.0f, 9.0f}, {0.0f, 0.0f}, {-3.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    cPanel& face = *m_status->getIndicator(cStatusPanel::clock);
    for (const auto& c : lengths) {
        m_status->setClockLength(c.time);
        EXPECT_FLOAT_EQ(face.getLayerLength(0), c.length) << c.time;
    }
    // A short clock, so its run and the pulses after it end within 200 frames.
    m_status->setClockLength(0.8f);
    takeSounds();
    ASSERT_TRUE(runUntil([&] { return m_status->getPulsesLeft() == 0; }, 200));
    // One frame after the last pulse, both the panel's clock scale and the face's own scale are
    // back to 1.
    frame();
    EXPECT_EQ(m_status->getClockScale().x, 1.0f);
    EXPECT_EQ(face.getScale().x, 1.0f);
    // Only one clock sound is expected across the whole run and all of its pulses.
    EXPECT_EQ(panelSounds(), std::vector<std::string>{"clock.ogg"});
}

TEST_F(StatusPanelTest, AStoppedClockHoldsAndFinishingItShowsTheLastFrame)
{
    cPanel& face = *m_status->getIndicator(cStatusPanel::clock);
    m_status->setClockLength(60.0f);
    // Four frames let the face's layer time move on from zero before the clock is stopped.
    frames(4);
    const float time = face.getLayerTime(0);
    EXPECT_GT(time, 0.0f);
    m_status->setClockStopped(true);
    frames(4);
    EXPECT_EQ(face.getLayerTime(0), time);
    // Finishing jumps the face to a frame equal to the layer's frame count and leaves the clock
    // stopped.
    m_status->finishClock();
    frame();
    EXPECT_EQ(face.getLayerFrame(0), face.getLayerFrameCount(0));
    EXPECT_TRUE(m_status->isClockStopped());
}

class ClocklessStatusPanelTest : public PanelsTest {};

// A face configured without frames still takes a length: the level time.
TEST_F(ClocklessStatusPanelTest, AFaceWithoutFramesTakesTheLevelTime)
{
    // The face's frame count is set to zero in the configuration before the level and the panel
    // are built.
    patchConfig("Config/gm_status_panel.ini", {{"anim_frame_count=8", "anim_frame_count=0"}});
    startLevel();
    cStatusPanel& status = makeStatusPanel();
    status.setClockLength(60.0f);
    const float length = status.getIndicator(cStatusPanel::clock)->getLayerLength(0);
    EXPECT_TRUE(std::isfinite(length));
    // Unlike the framed face, whose 60 seconds give 67.5, a face with no frames takes the time as
    // it is, and the length must stay finite.
    EXPECT_FLOAT_EQ(length, 60.0f);
    // A few frames run with the frameless face in place.
    frames(3);
}

TEST_F(StatusPanelTest, MatchesItsPicture)
{
    // Values are set before sliding in. A rating of 112 brings the extra out, so its slide is
    // awaited before the shot.
    m_status->setRating(112);
    m_status->setCash(1250);
    m_status->setGoal(900);
    m_status->setExpert(1400);
    m_status->setLevel(7);
    m_status->setClockLength(60.0f);
    slideIn();
    ASSERT_TRUE(runUntil([&] { return !m_status->isExtraMoving(); }, 100));
    frame();
    EXPECT_TRUE(uitest::matchesGolden(shoot(), "panels_status_bar"));
}

} // namespace
