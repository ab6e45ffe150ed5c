// The two minigames inside the whole game: reached through the game's states,
// played with injected input, left for the shop or the main menu.
#include "gameScenario.h"

#include "game/cPlayerProfile.h"
#include "minigame/cMgConveyor.h"
#include "minigame/cMgEscPanel.h"
#include "minigame/cMgItem.h"
#include "minigame/cMgLoop.h"
#include "minigame/cMgOrderPizza.h"
#include "minigame/cMgPanelUi.h"
#include "minigame/cMgStartPanel.h"
#include "minigame/cMgStateScreen.h"
#include "minigame/cMgTable.h"
#include "ui/cExpandingButton.h"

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
    cMgLoop* scene() const
    {
        auto* screen = dynamic_cast<cMgStateScreen*>(m_game->getMiniGame());
        return screen ? &screen->getScene() : nullptr;
    }
    cMgPanel* panel(cMgSceneUi::ePanel which) const { return static_cast<cMgPanelUi&>(scene()->getUi()).getPanel(which); }
    bool resting(cMgSceneUi::ePanel which) const
    {
        return scene() && panel(which)->isVisible() && panel(which)->getStep() == nullptr;
    }
    bool playing() const { return scene() && scene()->isActive() && !scene()->isPaused(); }
    void enterAndStart(int32_t state)
    {
        m_game->setState(state);
        ASSERT_TRUE(runUntil([&] { return resting(cMgSceneUi::panelStart); }));
        const cPoint button = static_cast<cMgStartPanel*>(panel(cMgSceneUi::panelStart))->getButton()->getPosition();
        clickAt(button.x, button.y);
        ASSERT_TRUE(runUntil([&] { return playing(); }));
    }
};

TEST_F(MiniGameScenario, TimedMinigamePlacesAnItemAndGoesOnToTheShop)
{
    startAtTheMenu();
    enterAndStart(cGame::stateMiniGame);
    cMgLoop& game = *scene();
    EXPECT_EQ(game.getMode(), cMgLoop::modeTimed);
    EXPECT_EQ(game.getLevel(), 1);
    ASSERT_TRUE(runUntil([&] { return game.getConveyor().itemCount() > 0; }));
    const cMgItem* item = game.getConveyor().itemAt(0);
    const int32_t kind = item->getKind();
    moveTo(item->getPosition().x, item->getPosition().y);
    pressButton(true);
    ASSERT_NE(game.getConveyor().getHeld(), nullptr);
    cPoint slot;
    for (int32_t t = 1; t <= 2; ++t)
        for (const cMgSlot& s : game.getTable(t).getOrderPizza()->getSlots())
            if (s.free && static_cast<int32_t>(s.type) == kind)
                slot = game.getTable(t).getOrderPizza()->getPosition() + s.position;
    moveTo(slot.x, slot.y);
    pressButton(false);
    EXPECT_EQ(game.getScore(), 30);

    // The developer's end: 1000 more, the bookkeeping, straight to the shop.
    EXPECT_TRUE(m_game->getMiniGame()->onDeveloperCode("M"));
    ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateShop; }));
    EXPECT_EQ(getPlayerProfile()->getLevelScore(-1), 1030);
    EXPECT_EQ(getPlayerProfile()->getLevelStartMoney(0), 1030);
    EXPECT_FALSE(saveBytes().empty());
}

TEST_F(MiniGameScenario, EndlessMinigameLeftThroughTheMenuKeepsTheBestScore)
{
    startAtTheMenu();
    enterAndStart(cGame::stateEndlessMiniGame);
    EXPECT_EQ(scene()->getMode(), cMgLoop::modeEndless);
    EXPECT_GE(scene()->getLevel(), 1);
    EXPECT_LE(scene()->getLevel(), 9);
    scene()->addScore(75);
    pressKey(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(runUntil([&] { return resting(cMgSceneUi::panelEsc); }));
    const cPoint menu = static_cast<cMgEscPanel*>(panel(cMgSceneUi::panelEsc))->getMenuButton()->getPosition();
    clickAt(menu.x, menu.y);
    ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateMainMenu && m_game->getMainMenu(); }));
    EXPECT_EQ(getPlayerProfile()->getBestEndlessScore(), 75);
}

} // namespace
