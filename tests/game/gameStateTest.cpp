/*
 * Exercises cGame's state machine: where each screen's result leads, which screens are made and
 * deleted on entry, the resource groups released on the way, the comics number and minigame level
 * carried forward, the music per state, and when a level's screen is made against the loading
 * picture. Screens come from the fixture's factories, each counting into a cScreenScript. A test
 * sets result and finished in a script, and the next frame() lets the game read them. A finished
 * screen first makes the switch pending, with getState already naming the target. enter runs a
 * frame and asserts the switch has been carried out.
 */
#include "game/cComics.h"
#include "game/cLogoScreen.h"
#include "game/cMusicPlayer.h"
#include "gameStateFixture.h"
#include "ui/cCursor.h"

using namespace gamestatetest;

namespace {

// Turns any result enum into its number, so the tables can hold every screen's results as int32_t.
template <class Result>
constexpr int32_t code(Result result)
{
    return static_cast<int32_t>(result);
}

TEST_F(GameStateTest, TheFirstFrameEntersTheLogoWithTheCursorHiddenUntilItEnds)
{
    makeGame();
    // Before any frame the state is already the logo, but its screen is made only by the first
    // frame.
    EXPECT_EQ(m_game->getState(), cGame::stateLogo);
    frame();
    ASSERT_NE(m_game->getLogoScreen(), nullptr);
    EXPECT_FALSE(getCursor()->isVisible());
    EXPECT_EQ(resources().groupOf("Menu/Custom/a.png"), -1) << "no such file; the custom group is asked for";
    EXPECT_FALSE(resources().callsStarting("release 17").empty());
    // The 200-frame bound stops a logo that never ends from hanging the test. The fixture's two
    // logos then lead into the main menu.
    for (int i = 0; i < 200 && m_game->getState() == cGame::stateLogo; ++i)
        frame();
    EXPECT_EQ(m_game->getState(), cGame::stateMainMenu);
    EXPECT_TRUE(getCursor()->isVisible());
    frame();
    // One more frame makes the menu screen. Its flag is 1 only for the first menu of the run, and
    // re-entering the menu passes 0.
    EXPECT_EQ(m_menu.made, 1);
    EXPECT_EQ(m_menu.lastArgument, 1) << "the first menu of the run";
    EXPECT_EQ(m_game->getLogoScreen(), nullptr);
    EXPECT_EQ(m_sounds->music.back(), "sounds/music/menu.ogg loop");
    EXPECT_EQ(m_sounds->samples.back(), "sounds/menu/main_menu.ogg");
    enter(cGame::stateMainMenu);
    EXPECT_EQ(m_menu.lastArgument, 0);
}

// The main menu's play result by the profile's level, and every other screen's
// results; each row enters its state, lets the screen finish and checks where
// the next frame leads.
TEST_F(GameStateTest, StateTable)
{
    struct Row {
        int32_t state;
        int32_t level; // profile level, 0: unchanged
        int32_t result;
        int32_t next; // -1: no switch
        int32_t nextComics;
        int32_t miniGameLevel;
    };
    const int32_t play = code(eMainMenuResult::play);
    // Playing from the menu by profile level: 1 and 26 lead to comics 1 and 2, 2 and 4 lead to a
    // level, and 5 and 27 lead to the shop. miniGame2 sets the minigame level to 2. comics2 and
    // comics3 set the next comics number. Otherwise both stay at 1.
    const Row rows[] = {
        {cGame::stateMainMenu, 1, play, cGame::stateComics, 1, 1},
        {cGame::stateMainMenu, 2, play, cGame::stateLevel, 1, 1},
        {cGame::stateMainMenu, 4, play, cGame::stateLevel, 1, 1},
        {cGame::stateMainMenu, 5, play, cGame::stateShop, 1, 1},
        {cGame::stateMainMenu, 26, play, cGame::stateComics, 2, 1},
        {cGame::stateMainMenu, 27, play, cGame::stateShop, 1, 1},
        {cGame::stateMainMenu, 1, code(eMainMenuResult::quit), -1, 1, 1},
        {cGame::stateLevel, 0, code(eLevelResult::menu), cGame::stateMainMenu, 1, 1},
        {cGame::stateLevel, 0, code(eLevelResult::shop), cGame::stateShop, 1, 1},
        {cGame::stateLevel, 0, code(eLevelResult::miniGame1), cGame::stateMiniGame, 1, 1},
        {cGame::stateLevel, 0, code(eLevelResult::miniGame2), cGame::stateMiniGame, 1, 2},
        {cGame::stateLevel, 0, code(eLevelResult::comics2), cGame::stateComics, 2, 1},
        {cGame::stateLevel, 0, code(eLevelResult::comics3), cGame::stateComics, 3, 1},
        {cGame::stateLevel, 0, code(eLevelResult::rebuild), -1, 1, 1},
        // A number that names no result leads nowhere.
        {cGame::stateLevel, 0, code(eLevelResult::comics3) + 1, -1, 1, 1},
        {cGame::stateShop, 0, code(eShopResult::menu), cGame::stateMainMenu, 1, 1},
        {cGame::stateShop, 0, code(eShopResult::none), cGame::stateLevel, 1, 1},
        {cGame::stateMiniGame, 0, code(eMiniGameResult::shop), cGame::stateShop, 1, 1},
        {cGame::stateMiniGame, 0, code(eMiniGameResult::none), cGame::stateMainMenu, 1, 1},
        {cGame::stateEndlessMiniGame, 0, code(eMiniGameResult::shop), cGame::stateMainMenu, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("state " + std::to_string(row.state) + " level " + std::to_string(row.level) + " result " +
                     std::to_string(row.result));
        // Each row starts from a new game and blank scripts, so counts and results from earlier
        // rows do not carry over.
        m_game.reset();
        m_menu = m_level = m_shop = m_miniGame = m_endless = cScreenScript();
        makeGame();
        if (row.level)
            getPlayerProfile()->setLevel(row.level);
        enter(row.state);
        // The array is indexed by state number, so it relies on menu, level and shop being states
        // 0 to 2 and the two minigame states being 5 and 6. No row reaches the two null slots.
        cScreenScript* scripts[] = {&m_menu, &m_level, &m_shop, nullptr, nullptr, &m_miniGame, &m_endless};
        cScreenScript& script = *scripts[row.state];
        ASSERT_EQ(script.made, 1);
        // An extra frame while the screen is still running must not request a switch.
        frame();
        EXPECT_FALSE(m_game->isSwitchPending()) << "a running screen is left alone";
        script.result = row.result;
        script.finished = true;
        frame();
        if (row.next < 0) {
            EXPECT_FALSE(m_game->isSwitchPending());
            EXPECT_EQ(m_game->getState(), row.state);
        } else {
            EXPECT_TRUE(m_game->isSwitchPending());
            EXPECT_EQ(m_game->getState(), row.next);
        }
        EXPECT_EQ(m_game->getNextComics(), row.nextComics);
        EXPECT_EQ(m_game->getMiniGameLevel(), row.miniGameLevel);
    }
}

TEST_F(GameStateTest, ComicsLeadIntoALevelExceptTheClosingOne)
{
    // Comics 1 is reached by playing from the menu at level 1. Comics 2 and 3 are reached through
    // a level's result.
    for (int32_t number : {1, 2, 3}) {
        m_game.reset();
        makeGame();
        if (number == 1) {
            getPlayerProfile()->setLevel(1);
            enter(cGame::stateMainMenu);
            m_menu.result = code(eMainMenuResult::play);
            m_menu.finished = true;
        } else {
            enter(cGame::stateLevel);
            m_level.result = code(number == 2 ? eLevelResult::comics2 : eLevelResult::comics3);
            m_level.finished = true;
        }
        // The first frame reads the result and requests the switch. The second frame enters the
        // comics.
        frame();
        frame();
        ASSERT_NE(m_game->getComics(), nullptr);
        EXPECT_EQ(m_game->getComics()->getNumber(), number);
        EXPECT_EQ(resources().callsStarting("load Comics/" + std::to_string(number) + "a.png 16").size(), 1u)
            << "its pages load with the comics group in the entry";
        m_game->getComics()->setFinished(true);
        frame();
        // Comics 1 and 2 lead into a level, while comics 3 returns to the main menu.
        EXPECT_EQ(m_game->getState(), number == 3 ? cGame::stateMainMenu : cGame::stateLevel);
    }
}

TEST_F(GameStateTest, StatesWithoutAScreenLeadOnAtOnce)
{
    makeGame();
    m_game->setLevelFactory(nullptr);
    m_game->setShopFactory(nullptr);
    m_game->setMiniGameFactory(nullptr);
    m_game->setEndlessMiniGameFactory(nullptr);
    // Each state's screen factory is cleared, so one frame after entry the state has already moved
    // to the paired next state.
    const std::pair<int32_t, int32_t> rows[] = {{cGame::stateLevel, cGame::stateMainMenu},
                                                {cGame::stateShop, cGame::stateLevel},
                                                {cGame::stateMiniGame, cGame::stateMainMenu},
                                                {cGame::stateEndlessMiniGame, cGame::stateMainMenu}};
    for (const auto& [state, next] : rows) {
        enter(state);
        frame();
        EXPECT_EQ(m_game->getState(), next) << state;
    }
    // The state before the call is main menu, from the last row. It stays main menu, showing the
    // unknown state 42 was ignored.
    m_game->setState(42);
    EXPECT_EQ(m_game->getState(), cGame::stateMainMenu) << "an unknown state is refused";
}

TEST_F(GameStateTest, EachEntryLeavesOneScreenAndKeepsTheLevelGroupsForLevelAndShop)
{
    makeGame();
    enter(cGame::stateLevel);
    resources().calls.clear();
    enter(cGame::stateShop);
    // Level to shop releases exactly these five groups, deletes the level screen and leaves no
    // gameplay state.
    EXPECT_EQ(resources().callsStarting("release"),
              (std::vector<std::string>{"release 12", "release 15", "release 16", "release 17", "release 18"}));
    EXPECT_EQ(m_log, std::vector<std::string>{"delete level"});
    EXPECT_NE(m_game->getShopScreen(), nullptr);
    EXPECT_EQ(m_game->getGameplayState(), nullptr);
    resources().calls.clear();
    enter(cGame::stateMiniGame);
    // Moving from the shop to a minigame releases seven groups and passes minigame level 1.
    EXPECT_EQ(resources().callsStarting("release").size(), 7u);
    EXPECT_EQ(m_miniGame.lastArgument, 1);
    enter(cGame::stateEndlessMiniGame);
    // The endless screen's argument falls between 1 and 9.
    EXPECT_GE(m_endless.lastArgument, 1);
    EXPECT_LE(m_endless.lastArgument, 9);
    EXPECT_EQ(m_log.back(), "delete minigame");
}

// The loading screen's first picture goes up as soon as the shop's screen is gone, before the
// level's screen is made; the fade that screen sets as it is made is the one it enters with once
// the load ends, and the load's later pictures are drawn at full.
TEST_F(GameStateTest, TheLevelsScreenIsMadeOnceTheLoadingScreensFirstPictureIsUp)
{
    makeGame();
    enter(cGame::stateShop);
    int ticksWhenMade = -1;
    std::vector<float> fadesAfter;
    // The factory notes the tick count when it runs and sets its own fade, so the test can tell
    // the screen's fade apart from the loading picture's fade.
    m_game->setLevelFactory([&](cGame&) -> std::unique_ptr<cResultScreen<eLevelResult>> {
        ticksWhenMade = m_logic->ticks;
        m_graphics->setFade(0.0f);
        return std::make_unique<cStandInScreen<eLevelResult>>(m_level);
    });
    // Runs during each tick and records the fade only once the level's screen has been made.
    m_logic->during = [&] {
        if (ticksWhenMade >= 0)
            fadesAfter.push_back(m_graphics->getFade());
    };
    const int before = m_logic->ticks;
    enter(cGame::stateLevel);
    // Two ticks: one for the frame that entered the state, then one that put up the loading
    // screen's first picture.
    EXPECT_EQ(ticksWhenMade, before + 2) << "the frame that entered the state, then the screen's first picture";
    ASSERT_FALSE(fadesAfter.empty()) << "the load's full bar comes after it";
    for (const float fade : fadesAfter)
        EXPECT_EQ(fade, 255.0f);
    EXPECT_EQ(m_graphics->getFade(), 0.0f) << "the level's screen enters with its own fade";
    EXPECT_NE(m_game->getGameplayState(), nullptr);
}

TEST_F(GameStateTest, MusicFollowsTheStates)
{
    makeGame();
    enter(cGame::stateMainMenu);
    enter(cGame::stateLevel);
    enter(cGame::stateShop);
    enter(cGame::stateLevel);
    enter(cGame::stateMiniGame);
    enter(cGame::stateComics);
    // The second level entry starts no new track because the fixture's music keeps playing. The
    // minigame switches to its looped track, and the comics entry takes the next name of the game
    // list, b.
    EXPECT_EQ(m_sounds->music, (std::vector<std::string>{"sounds/music/menu.ogg loop", "sounds/music/a.ogg once",
                                                         "sounds/music/mg.ogg loop", "sounds/music/b.ogg once"}));
}

} // namespace
