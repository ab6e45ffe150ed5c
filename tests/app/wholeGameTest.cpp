// A whole evening as a new player spends it: the logo skipped, a name typed,
// the first level chosen, its picture story paged through, the level served
// until it is won, on into the second level, back to the menu from the pause
// panel and out through Quit. Everything goes through injected input; the
// game's own objects are only read, to know where to click and when.
#include "levelScenario.h"

#include "game/cComics.h"
#include "game/cSaveFile.h"
#include "game/forEachWidget.h"
#include "screens/cEscPanel.h"
#include "screens/cExitScreen.h"
#include "screens/cMainMenu.h"
#include "screens/cMainScreen.h"
#include "screens/cPlayScreen.h"
#include "screens/cPlayerNameScreen.h"

#include <algorithm>
#include <filesystem>

namespace {

class WholeGame : public scenario::LevelScenario {
protected:
    template <class T>
    T* find()
    {
        T* found = nullptr;
        forEachWidget(m_game.get(), [&](cWidget* widget) {
            if (!found)
                found = dynamic_cast<T*>(widget);
        });
        return found;
    }
    template <class T>
    T* page(cMainMenu::ePage id)
    {
        cMainMenu* menu = find<cMainMenu>();
        return menu ? dynamic_cast<T*>(menu->getScreen(id)) : nullptr;
    }

    // Clicks the panel's button once it has dropped in, until done holds.
    bool pressOnPanel(const std::function<cGamePanel*()>& panel, const std::function<cExpandingButton*()>& button,
                      const std::function<bool()>& done)
    {
        if (!runUntil([&] { return panel() && panel()->isVisible() && !panel()->getStep(); }, 1200))
            return false;
        return press([&]() -> cSprite* { return panel() ? button() : nullptr; }, done);
    }
};

TEST_F(WholeGame, ANewPlayerWinsTheFirstLevelGoesOnToTheSecondAndQuitsFromTheMenu)
{
    // The sample's own settings: the logo shows.
    ASSERT_TRUE(start());
    ASSERT_TRUE(runUntil([&] { return m_game->getLogoScreen() != nullptr; }, 60));
    ASSERT_TRUE(runUntil(
        [&] {
            click();
            return m_game->getState() == cGame::stateMainMenu && m_game->getMainMenu();
        },
        200))
        << "each click skips one logo screen";

    // No player yet: the name page comes first.
    ASSERT_TRUE(runUntil(
        [&] {
            cPlayerNameScreen* name = page<cPlayerNameScreen>(cMainMenu::ePage::playerName);
            return name && name->isActive();
        },
        600));
    type("Ann");
    pressKey(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(runUntil([&] { return page<cMainScreen>(cMainMenu::ePage::main) != nullptr; }, 600));
    EXPECT_EQ(getPlayerProfile()->getPlayerCount(), 1);

    ASSERT_TRUE(press(
        [&]() -> cSprite* {
            cMainScreen* main = page<cMainScreen>(cMainMenu::ePage::main);
            return main ? &main->element(cMainScreen::play) : nullptr;
        },
        [&] { return page<cPlayScreen>(cMainMenu::ePage::play) != nullptr; }));
    ASSERT_TRUE(press(
        [&]() -> cSprite* {
            cPlayScreen* play = page<cPlayScreen>(cMainMenu::ePage::play);
            return play ? play->getStartButton() : nullptr;
        },
        [&] { return m_game->getComics() != nullptr; }));
    EXPECT_EQ(m_game->getComics()->getNumber(), 1) << "a new player's first level opens world 1";

    // Every page of the story, then the level.
    const int32_t pages = m_game->getComics()->getPageCount();
    for (int32_t shown = 1; shown <= pages; ++shown) {
        const auto turned = [&] { return !m_game->getComics() || m_game->getComics()->getPage() == shown; };
        ASSERT_TRUE(press(
            [&]() -> cSprite* { return m_game->getComics() ? m_game->getComics()->getNextButton() : nullptr; }, turned))
            << "page " << shown;
    }
    ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateLevel && level(); }, 600));
    EXPECT_EQ(state()->getLevelNumber(), 1);

    ASSERT_TRUE(pressOnPanel([&]() -> cGamePanel* { return state() ? state()->getStartPanel() : nullptr; },
                             [&] { return state()->getStartPanel()->getButton(); },
                             [&] { return !state()->getStartPanel()->isVisible(); }));
    // Larger steps keep the level's hundred seconds short.
    m_frameMs = 1000.0 / 15.0;
    ASSERT_TRUE(playUntilResult(4000));
    m_frameMs = 1000.0 / 60.0;
    ASSERT_TRUE(state()->getContinuePanel()->isVisible()) << "level 1 is won";

    ASSERT_TRUE(pressOnPanel([&]() -> cGamePanel* { return state() ? state()->getContinuePanel() : nullptr; },
                             [&] { return state()->getContinuePanel()->getButton(); },
                             [&] { return state() && state()->getLevelNumber() == 2; }));
    EXPECT_EQ(m_game->getState(), cGame::stateLevel) << "level 2 of world 1 needs no shop";

    ASSERT_TRUE(pressOnPanel([&]() -> cGamePanel* { return state() ? state()->getStartPanel() : nullptr; },
                             [&] { return state()->getStartPanel()->getButton(); },
                             [&] { return !state()->getStartPanel()->isVisible(); }));
    frame(30);
    pressKey(SDL_SCANCODE_ESCAPE);
    const auto escPanel = [&]() -> cGamePanel* {
        cGameplayState* playing = state();
        return playing && playing->getStatusPanel() ? playing->getStatusPanel()->getEscPanel() : nullptr;
    };
    ASSERT_TRUE(pressOnPanel(
        escPanel, [&] { return static_cast<cEscPanel*>(escPanel())->getMenuButton(); },
        [&] { return m_game->getState() == cGame::stateMainMenu && m_game->getMainMenu(); }));

    ASSERT_TRUE(press(
        [&]() -> cSprite* {
            cMainScreen* main = page<cMainScreen>(cMainMenu::ePage::main);
            return main ? &main->element(cMainScreen::exitGame) : nullptr;
        },
        [&] { return page<cExitScreen>(cMainMenu::ePage::exit) != nullptr; }));
    ASSERT_TRUE(press(
        [&]() -> cSprite* {
            cExitScreen* exit = page<cExitScreen>(cMainMenu::ePage::exit);
            return exit ? exit->getYesButton() : nullptr;
        },
        [&] { return m_quit; }))
        << "Yes ends the program";
    stop();

    // The player was saved at level 2, alone in a file of one player.
    const std::string save = saveBytes();
    EXPECT_EQ(save.size(), 9156u);
    cSaveContents contents;
    ASSERT_EQ(cSaveFile::decode(save, contents), cSaveFile::Check::valid);
    ASSERT_EQ(contents.players.size(), 1u);
    EXPECT_EQ(contents.players[0].name.toWide().str(), L"Ann");
    EXPECT_EQ(contents.players[0].currentLevel, 2);
    EXPECT_EQ(contents.currentPlayer, 0);
    EXPECT_TRUE(std::filesystem::exists(common("config.ini")));
    // One folder of logs for each time a level screen faded out: won, then left.
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(common("Statistics")))
        folders.push_back(entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0].rfind("01_level_01", 0), 0u) << folders[0];
    EXPECT_EQ(folders[1].rfind("02_level_02", 0), 0u) << folders[1];
    EXPECT_TRUE(std::filesystem::exists(common("Statistics/" + folders[0] + "/level.log")));
}

} // namespace
