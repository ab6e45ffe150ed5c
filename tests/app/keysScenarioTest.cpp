// One rule for the keys on every page and panel of the game, played as a
// keyboard player plays it: Enter presses the default, Escape goes back, and
// the question that destroys something keeps it on either key. Each stage
// walks its pages and panels; a row is a key and what must follow it.
#include "levelScenario.h"

#include "game/cPlayerProfile.h"
#include "minigame/cMgLoop.h"
#include "minigame/cMgPanel.h"
#include "minigame/cMgPanelUi.h"
#include "screens/cMainMenu.h"
#include "screens/cMainScreen.h"
#include "screens/cPlayerNameScreen.h"
#include "screens/cPlayerSetupScreen.h"
#include "screens/cShopEscPanel.h"
#include "ui/cText.h"

#include <functional>
#include <string>

namespace {

using P = cPlayerSetupScreen;

// The five stages each run as a test of their own, and stageName looks names up by this enum's
// order, so a new stage needs its name at the same position.
enum class eStage { firstPage, menus, players, level, shopAndMinigame };

// Each test starts the game fresh for one stage. The helpers poll through runUntil with a frame
// budget and look pages up through the main menu each time rather than keeping pointers.
class KeysScenario : public scenario::LevelScenario, public ::testing::WithParamInterface<eStage> {
protected:
    // Null until the game holds a main menu of this type, so every helper checks it before going
    // further.
    cMainMenu* menu() const { return dynamic_cast<cMainMenu*>(m_game->getMainMenu()); }
    // A page counts as ready once it is active. The player setup page must also have finished its
    // transition, so that no key lands while it still moves.
    bool pageReady(cMainMenu::ePage id)
    {
        return runUntil(
            [&] {
                cMenuScreen* screen = menu() ? menu()->getScreen(id) : nullptr;
                const auto* setup = dynamic_cast<P*>(screen);
                return screen && screen->isActive() && (!setup || setup->getMode() == eTransition::none);
            },
            600);
    }
    // Null when there is no menu yet or the page is not a tPage.
    template <class tPage>
    tPage* page(cMainMenu::ePage id) const
    {
        return menu() ? dynamic_cast<tPage*>(menu()->getScreen(id)) : nullptr;
    }
    P* players() const { return page<P>(cMainMenu::ePage::playerSetup); }
    // True once the players page has no transition running and the given panel shows, within 600
    // frames.
    bool restsOn(P::ePanel panel)
    {
        return runUntil(
            [&] {
                return players() && players()->getMode() == eTransition::none && players()->getPanel(panel).isVisible();
            },
            600);
    }
    // The players page is idle when it has no transition and none of its new, delete or name-taken
    // panels shows.
    bool playersIdle()
    {
        return runUntil(
            [&] {
                if (!players() || players()->getMode() != eTransition::none)
                    return false;
                for (P::ePanel panel : {P::panelNew, P::panelDelete, P::panelExist})
                    if (players()->getPanel(panel).isVisible())
                        return false;
                return true;
            },
            600);
    }
    // A failed ASSERT here returns from this helper only; the calling stage goes on with the
    // failure recorded.
    void clickMain(cMainScreen::eElement which)
    {
        auto* main = page<cMainScreen>(cMainMenu::ePage::main);
        ASSERT_NE(main, nullptr);
        clickOn(main->element(which));
    }
    // The key, then frames until what must follow it holds.
    void keyLeadsTo(const char* what, SDL_Scancode key, const std::function<bool()>& follows)
    {
        SCOPED_TRACE(std::string(what) + ": " + SDL_GetScancodeName(key));
        pressKey(key);
        // A false result is recorded, but the stage goes on to its next row.
        EXPECT_TRUE(runUntil(follows, 900));
    }
    // A panel rests once it is visible with no step left. A null panel never rests, and it is
    // never gone either.
    bool resting(const cGamePanel* panel) const { return panel && panel->isVisible() && panel->getStep() == nullptr; }
    bool gone(const cGamePanel* panel) const { return panel && !panel->isVisible(); }
    cMgLoop* scene() const { return dynamic_cast<cMgLoop*>(m_game->getMiniGame()); }
    cMgPanel* mgPanel(cMgSceneUi::ePanel which) const
    {
        // Null whenever no minigame loop is running.
        return scene() ? static_cast<cMgPanelUi&>(scene()->getUi()).getPanel(which) : nullptr;
    }
    bool playing() const { return scene() && scene()->isActive() && !scene()->isPaused(); }
    // The level runs when it exists, its logic is not paused and the pause panel is not resting
    // over it.
    bool levelRuns() const { return level() && !getLogicManager()->isPaused() && !resting(pausePanel()); }
    const cGamePanel* pausePanel() const
    {
        // Null without a gameplay state or its status panel, which makes resting() false.
        return state() && state()->getStatusPanel() ? state()->getStatusPanel()->getEscPanel() : nullptr;
    }

    void firstPage();
    void menus();
    void playersPage();
    void levelPanels();
    void shopAndMinigame();
};

// A new installation's first page: with no name typed both keys say that a
// name is needed and make nobody; a typed name goes on.
void KeysScenario::firstPage()
{
    ASSERT_TRUE(pageReady(cMainMenu::ePage::playerName));
    auto* named = page<cPlayerNameScreen>(cMainMenu::ePage::playerName);
    ASSERT_NE(named, nullptr);
    for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN}) {
        SCOPED_TRACE(SDL_GetScancodeName(key));
        // The prompt is reset before each key, so the check below proves that this key, not the
        // one before it, wrote the warning.
        named->getPrompt()->setString(cWideString(L"Your name, chef?"));
        pressKey(key);
        frame(5);
        EXPECT_EQ(getPlayerProfile()->getPlayerCount(), 0);
        EXPECT_TRUE(named->isActive()) << "the page stays";
        EXPECT_EQ(named->getPrompt()->getString().str(), L"Type a name first, chef!");
    }
    // A typed name lets Enter make the first player, which moves the count from 0 to 1.
    type("Ann");
    keyLeadsTo("a name", SDL_SCANCODE_RETURN, [&] { return getPlayerProfile()->getPlayerCount() == 1; });
    EXPECT_TRUE(pageReady(cMainMenu::ePage::main));
}

void KeysScenario::menus()
{
    using E = cMainMenu::ePage;
    ASSERT_TRUE(pageReady(E::main));
    // Escape on the main page opens the quit page, whose Escape answers No and goes back. Enter on
    // the main page opens level select.
    keyLeadsTo("main page", SDL_SCANCODE_ESCAPE, [&] { return pageReady(E::exit); });
    keyLeadsTo("quit's No", SDL_SCANCODE_ESCAPE, [&] { return pageReady(E::main); });
    keyLeadsTo("main page", SDL_SCANCODE_RETURN, [&] { return pageReady(E::play); });
    keyLeadsTo("level select", SDL_SCANCODE_ESCAPE, [&] { return pageReady(E::main); });
    const struct {
        cMainScreen::eElement button;
        E page;
    } pages[] = {
        {cMainScreen::highscore, E::highscore}, {cMainScreen::options, E::options}, {cMainScreen::help, E::help}};
    // Each of the three pages is opened with the mouse and left once with each key, which makes
    // six round trips that must all end on the main page.
    for (const auto& p : pages)
        for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN}) {
            clickMain(p.button);
            ASSERT_TRUE(pageReady(p.page));
            keyLeadsTo("a page of the menu", key, [&] { return pageReady(E::main); });
        }
}

void KeysScenario::playersPage()
{
    using E = cMainMenu::ePage;
    // Both keys take the idle players page back to the main page, so the page is opened again by a
    // click after the loop.
    for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN}) {
        ASSERT_TRUE(pageReady(E::main));
        clickMain(cMainScreen::playerSetup);
        ASSERT_TRUE(playersIdle());
        keyLeadsTo("players page", key, [&] { return pageReady(E::main); });
    }
    clickMain(cMainScreen::playerSetup);
    ASSERT_TRUE(playersIdle());
    // The saved profile brings one player, which the count checks below rely on: Escape keeps 1
    // and Enter's new name makes 2.
    cPlayerProfile& profile = *getPlayerProfile();
    const auto openNew = [&] {
        clickOn(*players()->getNewButton());
        return restsOn(P::panelNew);
    };
    ASSERT_TRUE(openNew());
    type("Bob");
    keyLeadsTo("new player's box", SDL_SCANCODE_ESCAPE, [&] { return playersIdle(); });
    EXPECT_EQ(profile.getPlayerCount(), 1) << "Escape backs out";
    ASSERT_TRUE(openNew());
    type("Bob");
    keyLeadsTo("new player", SDL_SCANCODE_RETURN, [&] { return playersIdle() && profile.getPlayerCount() == 2; });
    // The name Bob now exists, so typing it again brings up the name-taken panel instead. Either
    // key only closes that panel.
    for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN}) {
        ASSERT_TRUE(openNew());
        type("Bob");
        pressKey(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(restsOn(P::panelExist));
        keyLeadsTo("name taken", key, [&] { return playersIdle(); });
    }
    // Keypad Enter is checked as well, since the delete question must keep the player on every
    // key; the count stays at 2.
    for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}) {
        clickOn(*players()->getDeleteButton());
        ASSERT_TRUE(restsOn(P::panelDelete));
        keyLeadsTo("delete for good?", key, [&] { return playersIdle(); });
        EXPECT_EQ(profile.getPlayerCount(), 2) << "no key deletes a player";
    }
}

void KeysScenario::levelPanels()
{
    ASSERT_TRUE(enterLevel());
    // Enter on the start panel must set the level's logic running.
    keyLeadsTo("start panel", SDL_SCANCODE_RETURN, [&] { return levelRuns(); });
    // Escape pauses the level each time, and the loop resumes it once with Enter and once with
    // Escape.
    for (SDL_Scancode back : {SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE}) {
        keyLeadsTo("the level", SDL_SCANCODE_ESCAPE, [&] { return resting(pausePanel()); });
        keyLeadsTo("pause", back, [&] { return levelRuns(); });
    }
    // A day that ends short of the goal: Enter tries again, Escape leaves.
    ASSERT_TRUE(state()->onDeveloperCode("T"));
    ASSERT_TRUE(runUntil([&] { return resting(state()->getTryAgainPanel()); }, 3000));
    // Enter on try again brings the start panel back. Escape on that panel starts the level, so
    // the second try-again is reached from a running level.
    keyLeadsTo("try again", SDL_SCANCODE_RETURN, [&] { return state() && resting(state()->getStartPanel()); });
    keyLeadsTo("start panel", SDL_SCANCODE_ESCAPE, [&] { return levelRuns(); });
    ASSERT_TRUE(state()->onDeveloperCode("T"));
    ASSERT_TRUE(runUntil([&] { return resting(state()->getTryAgainPanel()); }, 3000));
    // Here Escape on try again must leave the level for the main menu.
    keyLeadsTo("try again", SDL_SCANCODE_ESCAPE, [&] { return m_game->getState() == cGame::stateMainMenu; });
    // A won day: Enter goes on.
    ASSERT_TRUE(enterLevel());
    pressKey(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(runUntil([&] { return levelRuns(); }, 900));
    ASSERT_TRUE(state()->onDeveloperCode("G"));
    ASSERT_TRUE(state()->onDeveloperCode("T"));
    ASSERT_TRUE(runUntil([&] { return resting(state()->getContinuePanel()); }, 3000));
    // The level is read before Enter so that the check can expect exactly one more, so 5 becomes
    // 6.
    const int32_t level = getPlayerProfile()->getLevel();
    keyLeadsTo("continue", SDL_SCANCODE_RETURN, [&] { return getPlayerProfile()->getLevel() == level + 1; });
}

void KeysScenario::shopAndMinigame()
{
    cShopScreen* shop = enterShop();
    ASSERT_NE(shop, nullptr);
    // Escape opens the shop's pause panel. Either key must close it while the shop stays active.
    for (SDL_Scancode back : {SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE}) {
        keyLeadsTo("shop", SDL_SCANCODE_ESCAPE, [&] { return resting(shop->getEscPanel()); });
        keyLeadsTo("shop's pause", back, [&] { return gone(shop->getEscPanel()) && shop->isActive(); });
    }
    // Enter in the shop must lead on to the level state.
    keyLeadsTo("shop", SDL_SCANCODE_RETURN, [&] { return m_game->getState() == cGame::stateLevel; });

    // The code "M" is tried again every frame until the state takes it, within 900 frames.
    ASSERT_TRUE(runUntil([&] { return state() && state()->onDeveloperCode("M"); }, 900));
    ASSERT_TRUE(runUntil([&] { return resting(mgPanel(cMgSceneUi::panelStart)); }, 1200));
    keyLeadsTo("minigame's start panel", SDL_SCANCODE_RETURN, [&] { return playing(); });
    for (SDL_Scancode back : {SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE}) {
        keyLeadsTo("minigame", SDL_SCANCODE_ESCAPE, [&] { return resting(mgPanel(cMgSceneUi::panelEsc)); });
        keyLeadsTo("minigame's pause", back, [&] { return playing(); });
    }
    // The minigame is brought near its end: if 42 seconds are left, this adds 1 - 42 = -41,
    // leaving 1.
    scene()->addTime(1 - static_cast<int32_t>(scene()->getTimeLeft()));
    ASSERT_TRUE(runUntil([&] { return resting(mgPanel(cMgSceneUi::panelGameOver)); }, 1200));
    // Enter on the game-over panel must return the game to the shop state.
    keyLeadsTo("minigame's end", SDL_SCANCODE_RETURN, [&] { return m_game->getState() == cGame::stateShop; });
}

TEST_P(KeysScenario, EveryPageAndPanelTakesEnterAsItsDefaultAndEscapeAsItsWayBack)
{
    placeQuickSettings();
    const eStage stage = GetParam();
    // Only the first-page stage starts without a save, so it sees a new installation's name page.
    // The shop stage saves at level 9 and every other stage at level 5.
    if (stage != eStage::firstPage)
        placeSave(scenario::savedAtLevel(stage == eStage::shopAndMinigame ? 9 : 5, 100));
    ASSERT_TRUE(start());
    // The stages look everything up through the menu, so it must exist before any of them runs.
    ASSERT_TRUE(runUntil([&] { return menu() != nullptr; }, 600));
    switch (stage) {
    case eStage::firstPage: firstPage(); break;
    case eStage::menus: menus(); break;
    case eStage::players: playersPage(); break;
    case eStage::level: levelPanels(); break;
    case eStage::shopAndMinigame: shopAndMinigame(); break;
    }
}

std::string stageName(const ::testing::TestParamInfo<eStage>& info)
{
    // The names follow eStage's order and become the suffix of each test's name, for example
    // .../Menus.
    static const char* const names[] = {"FirstPage", "Menus", "Players", "Level", "ShopAndMinigame"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Stages, KeysScenario,
                         ::testing::Values(eStage::firstPage, eStage::menus, eStage::players, eStage::level,
                                           eStage::shopAndMinigame),
                         stageName);

} // namespace
