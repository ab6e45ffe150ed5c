// Busy stretches of real play, each frame drawn in the boxes where it changed and then the
// same frame drawn whole: the two pictures must be the same, pixel for pixel.
#include "engine/graphics/cGraphics.h"
#include "engine/scene/cLogicManager.h"
#include "game/cPlayerProfile.h"
#include "gameScenario.h"
#include "minigame/cMgConveyor.h"
#include "minigame/cMgLoop.h"
#include "minigame/cMgPanelUi.h"
#include "minigame/cMgStartPanel.h"
#include "restaurant/characters/cWaiter.h"
#include "restaurant/level/cLevel.h"
#include "restaurant/level/cLevelSchedule.h"
#include "restaurant/level/cOrderTable.h"
#include "screens/cEscPanel.h"
#include "screens/cGameplayState.h"
#include "screens/cShopButton.h"
#include "screens/cShopScreen.h"
#include "screens/cStartPanel.h"
#include "screens/cStatusPanel.h"
#include "ui/cExpandingButton.h"
#include "ui/cTextButton.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

class BoxedFramesScenario : public scenario::GameScenario {
protected:
    void TearDown() override
    {
        EXPECT_EQ(m_differing, 0) << "of " << m_checked << " frames; the first at frame " << m_firstFrame << ", "
                                  << m_firstPixels << " pixels, the first at (" << m_firstX << ", " << m_firstY << ")";
        scenario::GameScenario::TearDown();
    }
    // One frame, its picture as drawn (mostly in boxes) checked against the same frame drawn whole
    // over it, the picture laid back as drawn: the frames after go on from what the game drew, the
    // kept copies and pictures in parts too. A frame between parts holds no whole picture yet.
    void checkedFrame()
    {
        frame();
        cGraphics& graphics = *getGraphics();
        const uint32_t width = graphics.getWidth();
        std::vector<uint32_t>&drawn = m_drawn, &whole = m_whole;
        if (!graphics.readBesideWhole(drawn, whole))
            return;
        ++m_checked;
        if (drawn == whole)
            return;
        if (m_differing++)
            return;
        m_firstFrame = m_checked;
        for (size_t i = 0; i < drawn.size() && i < whole.size(); ++i) {
            if (drawn[i] == whole[i])
                continue;
            if (!m_firstPixels++) {
                m_firstX = int(i % width);
                m_firstY = int(i / width);
            }
        }
    }
    void checkedFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            checkedFrame();
    }
    // Checked frames until done() holds; false when it never did.
    bool checkUntil(const std::function<bool()>& done, int maxFrames = 900)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            checkedFrame();
        }
        return done();
    }
    uint64_t framesInBoxes() const { return getGraphics()->getRedraw().framesInBoxes(); }

    void startInTheShop(int32_t level)
    {
        placeQuickSettings();
        placeSave(scenario::savedAtLevel(level, 120));
        ASSERT_TRUE(start());
        ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateMainMenu && m_game->getMainMenu(); }, 600));
        m_game->setState(cGame::stateShop);
        ASSERT_TRUE(runUntil([&] { return shop() && !shop()->isFading(); }, 900));
    }
    cShopScreen* shop() const { return dynamic_cast<cShopScreen*>(m_game->getShopScreen()); }
    cGameplayState* gameplay() const { return dynamic_cast<cGameplayState*>(m_game->getGameplayState()); }
    bool startPanelResting() const
    {
        const cStartPanel* panel = gameplay() ? gameplay()->getStartPanel() : nullptr;
        return panel && panel->isVisible() && panel->getStep() == nullptr;
    }
    // The shop's Play, the level's start panel (checked when asked) and its button.
    void playFromTheShop(bool checked)
    {
        const cPoint play = shop()->getFinishButton()->getPosition();
        clickAt(play.x, play.y);
        if (checked)
            ASSERT_TRUE(checkUntil([&] { return startPanelResting(); }));
        else
            ASSERT_TRUE(runUntil([&] { return startPanelResting(); }, 900));
        const cPoint go = gameplay()->getStartPanel()->getButton()->getPosition();
        clickAt(go.x, go.y);
    }
    // Guests of the level's own plans at every free table, the waiter sent around its stops;
    // the frames after the first `unchecked` are checked.
    void busyFrames(int count, int unchecked = 0)
    {
        cLevel& level = *gameplay()->getLevel();
        std::vector<cClickTarget*> stops;
        for (cClickTarget* target : level.getClickTargets())
            if (target)
                stops.push_back(target);
        std::vector<cScheduledCustomer> plans;
        if (cLevelSchedule* schedule = level.getSchedule())
            for (int32_t line = 0; line < cLevelSchedule::lineCount; ++line)
                for (const cScheduledCustomer& plan : schedule->getLine(line))
                    plans.push_back(plan);
        size_t nextStop = 0, nextPlan = 0;
        for (int i = 0; i < count; ++i) {
            if (i % 30 == 0 && !plans.empty())
                for (int32_t n = 1; n <= 6; ++n) {
                    cOrderTable* table = level.getOrderTable(n);
                    if (!table || table->getCustomer() || !table->isVisible())
                        continue;
                    if (cCustomer* customer =
                            cLevelSchedule::createCustomer(level, plans[nextPlan++ % plans.size()], true))
                        table->seatCustomer(customer);
                }
            cWaiter* waiter = level.getWaiter();
            if (waiter && !stops.empty() && waiter->getQueue().empty() && !waiter->getCurrentTarget())
                waiter->addTarget(stops[nextStop++ % stops.size()]);
            if (i < unchecked)
                frame();
            else
                checkedFrame();
        }
    }

    // Kept from frame to frame: a picture's worth of fresh memory each frame was most of the
    // test's time under the sanitizers.
    std::vector<uint32_t> m_drawn, m_whole;
    int m_checked = 0, m_differing = 0, m_firstFrame = 0, m_firstPixels = 0, m_firstX = 0, m_firstY = 0;
};

// World 1 level 5 and world 2 level 30 played busy from the shop, in stretches short enough
// for one test each: 1,050 frames checked of each level.
class BusyLevelScenario : public BoxedFramesScenario, public ::testing::WithParamInterface<std::tuple<int32_t, int>> {};

constexpr int stretchFrames = 350;

TEST_P(BusyLevelScenario, EveryFrameOfTheStretchDrawnInBoxesIsTheWholeFrame)
{
    const auto [level, stretch] = GetParam();
    startInTheShop(level);
    playFromTheShop(false);
    const uint64_t boxed = framesInBoxes();
    busyFrames(stretchFrames * (stretch + 1), stretchFrames * stretch);
    EXPECT_GT(framesInBoxes() - boxed, uint64_t(stretchFrames * (stretch + 1) / 2)) << "most frames are drawn in boxes";
}

INSTANTIATE_TEST_SUITE_P(Levels, BusyLevelScenario,
                         ::testing::Combine(::testing::Values(5, 30), ::testing::Values(0, 1, 2)),
                         [](const ::testing::TestParamInfo<std::tuple<int32_t, int>>& info) {
                             const int32_t level = std::get<0>(info.param);
                             return std::string(level > 25 ? "World2" : "World1") + "Level" + std::to_string(level) +
                                    "Stretch" + std::to_string(std::get<1>(info.param));
                         });

TEST_F(BoxedFramesScenario, ALevelsPanelsAndFades)
{
    startInTheShop(5);
    // The loading screen, the level's fade in and its start panel dropping in.
    playFromTheShop(true);
    busyFrames(120);
    // The pause panel in and out, then out of the level through its reset, fading to black.
    pressKey(SDL_SCANCODE_ESCAPE);
    cEscPanel* pause = gameplay()->getStatusPanel()->getEscPanel();
    ASSERT_TRUE(checkUntil([&] { return pause->isVisible() && pause->getStep() == nullptr; }));
    checkedFrames(30);
    const cPoint reset = pause->getResetButton()->getPosition();
    clickAt(reset.x, reset.y);
    ASSERT_TRUE(checkUntil([&] { return gameplay()->getFrameHandler() != &cGameplayState::onLevelEnd; }, 10) ||
                checkUntil([&] { return gameplay()->getFrameHandler() != &cGameplayState::onLevelEnd; }));
}

TEST_F(BoxedFramesScenario, TheShopWithHoverAndPageTurns)
{
    startInTheShop(6);
    // The pointer over each item's button, then the pages turned forward and back.
    for (const auto& button : shop()->getButtons()) {
        const cPoint at = button->getPosition();
        moveTo(at.x, at.y);
        checkedFrames(6);
    }
    for (cTextButton* turn : {shop()->getForwardButton(), shop()->getForwardButton(), shop()->getBackwardButton()}) {
        const cPoint at = turn->getPosition();
        clickAt(at.x, at.y);
        checkedFrames(40);
    }
    EXPECT_GT(m_checked, 100);
}

TEST_F(BoxedFramesScenario, TheMinigameWithAFullBelt)
{
    placeQuickSettings();
    ASSERT_TRUE(start());
    ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateMainMenu && m_game->getMainMenu(); }, 600));
    getPlayerProfile()->addPlayer(L"Ann");
    m_game->setState(cGame::stateMiniGame);
    const auto scene = [&] { return dynamic_cast<cMgLoop*>(m_game->getMiniGame()); };
    const auto startPanel = [&] { return static_cast<cMgPanelUi&>(scene()->getUi()).getPanel(cMgSceneUi::panelStart); };
    ASSERT_TRUE(runUntil([&] { return scene() && startPanel()->isVisible() && startPanel()->getStep() == nullptr; }));
    const cPoint button = static_cast<cMgStartPanel*>(startPanel())->getButton()->getPosition();
    clickAt(button.x, button.y);
    ASSERT_TRUE(runUntil([&] { return scene()->isActive() && !scene()->isPaused(); }));
    // Twelve seconds of play fill the belt.
    frame(720);
    const uint64_t boxed = framesInBoxes();
    for (int i = 0; i < 300; ++i) {
        if (scene()->getTimeLeft() < 20.0f)
            scene()->addTime(30);
        checkedFrame();
    }
    EXPECT_GE(scene()->getConveyor().itemCount(), 5u);
    EXPECT_GT(framesInBoxes() - boxed, 150u);
}

} // namespace
