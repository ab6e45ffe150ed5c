#include "panelsFixture.h"
#include "screens/cEscPanel.h"
#include "screens/cStartPanel.h"
#include "ui/cExpandingButton.h"
#include "ui/cPicture.h"
#include "ui/cTextButton.h"

using namespace paneltest;

namespace {

class GamePanelTest : public PanelsTest {};

// The drop lands exactly on its place, from above, within a bounded number
// of frames at any frame rate, with the controls dead until it has landed.
TEST_F(GamePanelTest, TheDropLandsOnItsPlaceFromAboveAtAnyFrameRate)
{
    const struct {
        uint32_t milliseconds;
        int maxFrames;
    } cases[] = {{17, 36}, {50, 14}, {67, 12}, {250, 12}};
    startLevel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        auto panel = std::make_unique<cStartPanel>(m_level.get(), *m_level);
        const cPoint target = panel->getTarget();
        EXPECT_EQ(panel->getPosition().y, target.y - 700.0f);
        panel->show();
        panel->enable();
        float previous = panel->getPosition().y;
        bool overshot = false;
        int frames = 0;
        while (panel->getStep() && frames < 100) {
            frameOf(c.milliseconds);
            ++frames;
            if (!panel->getStep())
                break;
            EXPECT_TRUE(paused());
            EXPECT_FALSE(panel->getButton()->isActive()) << "frame " << frames;
            EXPECT_LE(panel->getPosition().y, target.y + 40.0f);
            overshot = overshot || panel->getPosition().y > target.y;
            previous = panel->getPosition().y;
        }
        EXPECT_LE(frames, c.maxFrames);
        EXPECT_TRUE(overshot) << "the panel bounces below its place first";
        EXPECT_LE(previous, target.y) << "the last move onto the place comes from above";
        EXPECT_EQ(panel->getPosition().x, target.x);
        EXPECT_EQ(panel->getPosition().y, target.y);
        EXPECT_TRUE(panel->getButton()->isActive());
        EXPECT_TRUE(paused()) << "the logic stays frozen while the panel rests";

        clickAt(panel->getButton()->getPosition());
        ASSERT_TRUE(runUntil([&] { return !panel->isVisible(); }, 20));
        EXPECT_FALSE(paused());
        EXPECT_EQ(panel->getPosition().y, panel->getHiddenPoint().y);
        EXPECT_EQ(panelSounds(), (std::vector<std::string>{"panel_appear.ogg", "panel_disappear.ogg"}));
    }
}

// The sample panels are configured hidden; a COMMON section without the
// flags must not make a panel drop in (and freeze the level) on its own.
TEST_F(GamePanelTest, APanelWithoutFlagsInItsCommonSectionWaitsHiddenUntilShown)
{
    patchConfig("Config/gm_start_panel.ini", {{"visible=0\n", ""}, {"enabled=0\n", ""}});
    startLevel();
    cStartPanel panel(m_level.get(), *m_level);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(panel.isEnabled());
    EXPECT_EQ(panel.getStep(), nullptr);
    frames(3);
    EXPECT_FALSE(paused());
    EXPECT_TRUE(panelSounds().empty());
    panel.show();
    panel.enable();
    ASSERT_TRUE(runUntil([&] { return panel.getStep() == nullptr; }, 30));
    EXPECT_EQ(panel.getPosition().y, panel.getTarget().y);
    EXPECT_EQ(panelSounds(), std::vector<std::string>{"panel_appear.ogg"});
}

// Takes every press, wherever it falls; drawn under the panels.
class cPressCounter : public cPicture {
public:
    explicit cPressCounter(cWidget* parent) : cPicture(parent)
    {
        setDepth(0.0f);
        show();
        enable();
    }
    bool takesPress(const cPoint&) const override { return true; }
    void onPress() override { ++presses; }

    int presses = 0;
};

// Dropping in or at rest the panel takes every press; once it rises it takes
// none, and a press reaches what lies under it, as once it is gone.
TEST_F(GamePanelTest, ALeavingPanelTakesNoPress)
{
    startLevel();
    cPressCounter under(m_level.get());
    cStartPanel panel(m_level.get(), *m_level);
    panel.show();
    panel.enable();
    frameOf(17);
    ASSERT_NE(panel.getStep(), nullptr);
    clickAt({400.0f, 300.0f});
    EXPECT_EQ(under.presses, 0) << "dropping in";
    ASSERT_TRUE(runUntil([&] { return panel.getStep() == nullptr; }, 40));
    clickAt({400.0f, 300.0f});
    EXPECT_EQ(under.presses, 0) << "at rest";

    clickAt(panel.getButton()->getPosition());
    ASSERT_TRUE(panel.isLeaving());
    EXPECT_EQ(under.presses, 0) << "the press that sends it away is its own";
    // The pointer rests in a corner, as the panel rises.
    press();
    ASSERT_TRUE(panel.isVisible() && panel.isLeaving()) << "still on its way";
    EXPECT_EQ(under.presses, 1);
    release();
}

class EscPanelTest : public PanelsTest {
protected:
    void SetUp() override
    {
        PanelsTest::SetUp();
        if (IsSkipped())
            return;
        startLevel();
        m_status = &makeStatusPanel();
        m_status->activate();
        m_esc = m_status->getEscPanel();
    }
    bool resting() const { return m_esc->isVisible() && m_esc->getStep() == nullptr; }
    bool rising() const { return m_esc->isLeaving(); }

    cStatusPanel* m_status = nullptr;
    cEscPanel* m_esc = nullptr;
};

// Each way out of the pause panel, taken at rest, during the drop or during
// the rise: the follow-up it ends with, and the pause flag along the way.
TEST_F(EscPanelTest, EveryWayOutEndsWithItsFollowUpAndUnpauses)
{
    enum eWhen { atRest, duringDrop };
    enum eHow { cancel, reset, menu, escape, resetThenEscape, menuThenEscape };
    const struct {
        eHow how;
        eWhen when;
        std::vector<std::string> calls;
    } cases[] = {
        {cancel, atRest, {}},
        {reset, atRest, {"leave (paused)"}},
        {menu, atRest, {"menu (paused)"}},
        {escape, atRest, {}},
        {escape, duringDrop, {}},
        {cancel, duringDrop, {}},
        {reset, duringDrop, {}},
        {resetThenEscape, atRest, {"leave (paused)"}},
        {menuThenEscape, atRest, {"menu (paused)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "way " << c.how << ", when " << c.when);
        m_level->calls.clear();
        m_status->activate();
        pressEscape();
        ASSERT_TRUE(m_esc->isVisible());
        EXPECT_TRUE(paused());
        EXPECT_FALSE(m_status->getPauseButton()->isActive()) << "PAUSE does nothing while the panel is up";
        if (c.when == atRest)
            ASSERT_TRUE(runUntil([&] { return resting(); }, 30));
        else
            EXPECT_FALSE(m_esc->getCancelButton()->isActive());
        const cExpandingButton* button = c.how == reset || c.how == resetThenEscape ? m_esc->getResetButton()
                                         : c.how == menu || c.how == menuThenEscape ? m_esc->getMenuButton()
                                                                                    : m_esc->getCancelButton();
        if (c.how == escape)
            pressEscape();
        else
            clickAt(button->getPosition());
        if (c.when == duringDrop && c.how != escape) {
            // Clicks on a moving panel are lost; Escape closes it as CANCEL would.
            EXPECT_FALSE(rising());
            pressEscape();
        }
        ASSERT_TRUE(rising());
        EXPECT_TRUE(paused());
        if (c.how == resetThenEscape || c.how == menuThenEscape)
            pressEscape();
        ASSERT_TRUE(runUntil([&] { return !m_esc->isVisible(); }, 30));
        EXPECT_EQ(m_level->calls, c.calls);
        EXPECT_FALSE(paused());
        EXPECT_FALSE(m_esc->isEnabled());
        EXPECT_EQ(m_status->getPauseButton()->isActive(), c.calls.empty())
            << "PAUSE comes back only while the level goes on";
        EXPECT_EQ(panelSounds(), (std::vector<std::string>{"panel_appear.ogg", "panel_disappear.ogg"}));
    }
}

TEST_F(EscPanelTest, PauseOpensOnlyAndAnInactiveBarIgnoresEscape)
{
    clickAt(m_status->getPauseButton()->getPosition());
    ASSERT_TRUE(m_esc->isVisible());
    ASSERT_TRUE(runUntil([&] { return resting(); }, 30));
    clickAt(m_status->getPauseButton()->getPosition());
    EXPECT_FALSE(rising()) << "a second PAUSE click does not close the panel";
    pressEscape();
    ASSERT_TRUE(runUntil([&] { return !m_esc->isVisible(); }, 30));

    m_status->deactivate();
    pressEscape();
    EXPECT_FALSE(m_esc->isVisible());
    EXPECT_FALSE(paused());
}

} // namespace
