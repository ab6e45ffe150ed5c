// The two minigames inside the whole game: reached through the game's states,
// played with injected input, left for the shop or the main menu.
#include "gameScenario.h"

#include "engine/scene/cLogicManager.h"
#include "game/cPlayerProfile.h"
#include "game/cPlayerRecord.h"
#include "game/cSaveFile.h"
#include "minigame/cMgConveyor.h"
#include "minigame/cMgEscPanel.h"
#include "minigame/cMgGameOverPanel.h"
#include "minigame/cMgItem.h"
#include "minigame/cMgLoop.h"
#include "minigame/cMgOrderPizza.h"
#include "minigame/cMgPanelUi.h"
#include "minigame/cMgStartPanel.h"
#include "minigame/cMgTable.h"
#include "ui/cExpandingButton.h"
#include "ui/cText.h"

#include <algorithm>

namespace {

class MiniGameScenario : public scenario::GameScenario {
protected:
    void startAtTheMenu()
    {
        placeQuickSettings();
        ASSERT_TRUE(start());
        ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateMainMenu && m_game->getMainMenu(); }, 600));
        getPlayerProfile()->addPlayer(L"Ann");
    }
    cMgLoop* scene() const { return dynamic_cast<cMgLoop*>(m_game->getMiniGame()); }
    cMgPanel* panel(cMgSceneUi::ePanel which) const
    {
        return static_cast<cMgPanelUi&>(scene()->getUi()).getPanel(which);
    }
    bool resting(cMgSceneUi::ePanel which) const
    {
        return scene() && panel(which)->isVisible() && panel(which)->getStep() == nullptr;
    }
    bool playing() const { return scene() && scene()->isActive() && !scene()->isPaused(); }
    // The start panel sent away by its button, or by a key (Enter, Escape).
    void enterAndStart(int32_t state, SDL_Scancode key = SDL_SCANCODE_UNKNOWN)
    {
        m_game->setState(state);
        ASSERT_TRUE(runUntil([&] { return resting(cMgSceneUi::panelStart); }));
        const cPoint button = static_cast<cMgStartPanel*>(panel(cMgSceneUi::panelStart))->getButton()->getPosition();
        if (key == SDL_SCANCODE_UNKNOWN)
            clickAt(button.x, button.y);
        else
            pressKey(key);
        ASSERT_TRUE(runUntil([&] { return playing(); }));
    }
};

// One player at level 9 of world 1: winning it leads to the first timed minigame.
std::string savedBeforeLevel9()
{
    return scenario::savedAtLevel(9, 200);
}

// From the level's result code to the minigame, a dragged item, the time-out,
// the end panel's button and the shop; the score lands in the profile and
// the save file.
TEST_F(MiniGameScenario, TheLevelLeadsToTheTimedMinigameWhoseEndPanelLeadsToTheShop)
{
    placeQuickSettings();
    placeSave(savedBeforeLevel9());
    ASSERT_TRUE(start());
    ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateMainMenu && m_game->getMainMenu(); }, 600));
    ASSERT_EQ(getPlayerProfile()->getLevel(), 9);
    // A replay: the next shop was visited before, and took more than this day brings.
    getPlayerProfile()->getPlayer(0)->level(10)->values[cLevelRecord::shopSpent] = 860;
    m_game->setState(cGame::stateLevel);
    ASSERT_TRUE(
        runUntil([&] { return m_game->getGameplayState() && m_game->getGameplayState()->onDeveloperCode("M"); }, 600));
    ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateMiniGame && scene(); }, 1200));
    ASSERT_EQ(scene()->getLevel(), 1);
    cPlayerProfile& profile = *getPlayerProfile();
    const int32_t scoreBefore = profile.getLevelScore(-1);
    const int32_t moneyBefore = profile.getLevelStartMoney(0);

    ASSERT_TRUE(runUntil([&] { return resting(cMgSceneUi::panelStart); }));
    const cPoint start = static_cast<cMgStartPanel*>(panel(cMgSceneUi::panelStart))->getButton()->getPosition();
    clickAt(start.x, start.y);
    ASSERT_TRUE(runUntil([&] { return playing() && scene()->getConveyor().itemCount() > 0; }));
    cMgLoop& game = *scene();
    const cMgItem* item = game.getConveyor().itemAt(0);
    const int32_t kind = item->getKind();
    moveTo(item->getPosition().x, item->getPosition().y);
    pressButton(true);
    cPoint slot;
    for (int32_t t = 1; t <= 2; ++t)
        for (const cMgSlot& s : game.getTable(t).getOrderPizza()->getSlots())
            if (s.free && static_cast<int32_t>(s.type) == kind)
                slot = game.getTable(t).getOrderPizza()->getPosition() + s.position;
    moveTo(slot.x, slot.y);
    pressButton(false);
    ASSERT_EQ(game.getScore(), 15);

    // A second left on the clock.
    game.addTime(1 - static_cast<int32_t>(game.getTimeLeft()));
    ASSERT_TRUE(runUntil([&] { return resting(cMgSceneUi::panelGameOver); }, 1200));
    auto* end = static_cast<cMgGameOverPanel*>(panel(cMgSceneUi::panelGameOver));
    const std::wstring toSpend = end->getCashText()->getString().str();
    clickAt(end->getButton()->getPosition().x, end->getButton()->getPosition().y);
    // The state switches before the shop's page is made.
    ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateShop && m_game->getShopScreen(); }, 600));
    const auto* shop = dynamic_cast<const cShopScreen*>(m_game->getShopScreen());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(toSpend, std::to_wstring(shop->getCash())) << "the panel and the shop agree";
    EXPECT_EQ(shop->getCash(), moneyBefore + 15);
    EXPECT_EQ(profile.getLevelScore(-1), std::max(scoreBefore, profile.getCash() + 15))
        << "the day's money and the run, as a best";
    EXPECT_EQ(profile.getLevelStartMoney(0), moneyBefore + 15);
    const int32_t level = profile.getLevel();
    stop();
    cSaveContents saved;
    ASSERT_EQ(cSaveFile::decode(saveBytes(), saved), cSaveFile::Check::valid);
    EXPECT_EQ(saved.players[0].level(level)->values[cLevelRecord::startMoney], moneyBefore + 15);
}

// Escape on the timed minigame's end panel leads on as its button does, once
// the panel rests: pressed while the panel drops in, it waits for the landing.
TEST_F(MiniGameScenario, EscapeOnTheEndPanelLeadsToTheShopAsItsButtonDoes)
{
    startAtTheMenu();
    enterAndStart(cGame::stateMiniGame);
    scene()->addTime(1 - static_cast<int32_t>(scene()->getTimeLeft()));
    cMgPanel* end = nullptr;
    ASSERT_TRUE(runUntil([&] { return (end = panel(cMgSceneUi::panelGameOver))->isVisible(); }, 1200));
    pressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(end->isClosePending()) << "not while it drops in";
    EXPECT_FALSE(panel(cMgSceneUi::panelEsc)->isVisible());
    bool landed = false;
    ASSERT_TRUE(runUntil(
        [&] {
            landed = landed || end->getPosition().y == end->getTarget().y;
            return end->isClosePending();
        },
        1200));
    EXPECT_TRUE(landed);
    EXPECT_FALSE(panel(cMgSceneUi::panelEsc)->isVisible());
    ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateShop; }, 600));
}

// Two items laid one over the other at one depth: the press picks the one
// drawn on top (the later made), as the player sees it.
TEST_F(MiniGameScenario, OfTwoOverlappedBeltItemsThePressTakesTheTopOne)
{
    startAtTheMenu();
    enterAndStart(cGame::stateMiniGame);
    cMgConveyor& belt = scene()->getConveyor();
    ASSERT_TRUE(runUntil([&] { return belt.itemCount() >= 2; }));
    cMgItem* older = belt.itemAt(0);
    cMgItem* newer = belt.itemAt(1);
    // The older one in the hand, laid back on the newer one.
    clickAt(older->getPosition().x, older->getPosition().y);
    ASSERT_EQ(belt.getHeld(), older);
    clickAt(newer->getPosition().x, newer->getPosition().y);
    ASSERT_EQ(belt.getHeld(), nullptr);
    older->setDepth(newer->getDepth());
    const cPoint between = (older->getPosition() + newer->getPosition()) / 2.0f;
    ASSERT_TRUE(older->hitTest(between) && newer->hitTest(between));
    moveTo(between.x, between.y);
    pressButton(true);
    EXPECT_EQ(belt.getHeld(), newer);
    pressButton(false);
}

// The developer's end: 1000 more and the bookkeeping, straight to the shop.
// The run counts with the level before it as a best: a second run of the
// same score adds nothing to the level's score. Enter starts it, as the
// start panel's button does.
TEST_F(MiniGameScenario, TheDevelopersEndScoresAThousandOnceAndGoesOnToTheShop)
{
    startAtTheMenu();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        enterAndStart(cGame::stateMiniGame, run == 1 ? SDL_SCANCODE_RETURN : SDL_SCANCODE_KP_ENTER);
        EXPECT_EQ(scene()->getMode(), cMgLoop::modeTimed);
        EXPECT_TRUE(m_game->getMiniGame()->onDeveloperCode("M"));
        ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateShop; }));
        EXPECT_EQ(getPlayerProfile()->getLevelScore(-1), 1000) << "a best, not a sum";
    }
    EXPECT_EQ(getPlayerProfile()->getLevelStartMoney(0), 2000) << "each run's money is the player's";
}

TEST_F(MiniGameScenario, EndlessMinigameLeftThroughTheMenuKeepsTheBestScore)
{
    startAtTheMenu();
    enterAndStart(cGame::stateEndlessMiniGame, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(scene()->getMode(), cMgLoop::modeEndless);
    EXPECT_GE(scene()->getLevel(), 1);
    EXPECT_LE(scene()->getLevel(), 9);
    scene()->addScore(75);
    pressKey(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(runUntil([&] { return resting(cMgSceneUi::panelEsc); }));
    const cPoint menu = static_cast<cMgEscPanel*>(panel(cMgSceneUi::panelEsc))->getMenuButton()->getPosition();
    clickAt(menu.x, menu.y);
    ASSERT_TRUE(runUntil([&] { return !panel(cMgSceneUi::panelEsc)->isVisible(); }));
    EXPECT_EQ(scene()->getTransition(), eTransition::fadeOut);
    EXPECT_TRUE(isLogicPaused()) << "the game stands still while the scene fades out";
    ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateMainMenu && m_game->getMainMenu(); }));
    EXPECT_EQ(getPlayerProfile()->getBestEndlessScore(), 75);
}

} // namespace
