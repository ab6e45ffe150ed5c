// Players made or removed on the Players screen, and what Options keeps on OK,
// are on disk at once: the game is killed right after (SIGKILL, so nothing of
// its exit runs), and the next start finds them as they were left.
#include "levelScenario.h"

#include "engine/settings/cSettingsManager.h"
#include "game/cPlayerProfile.h"
#include "game/forEachWidget.h"
#include "screens/cMainMenu.h"
#include "screens/cMainScreen.h"
#include "screens/cOptionsScreen.h"
#include "screens/cPlayerSetupScreen.h"
#include "ui/cCheckButton.h"
#include "ui/cExpandingButton.h"
#include "ui/cTextButton.h"
#include "ui/cTrackBar.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class PlayerKill : public scenario::LevelScenario {
protected:
    template <class T>
    T* menuPage(cMainMenu::ePage which)
    {
        cMainMenu* menu = nullptr;
        forEachWidget(m_game.get(), [&](cWidget* widget) {
            if (!menu)
                menu = dynamic_cast<cMainMenu*>(widget);
        });
        return menu ? dynamic_cast<T*>(menu->getScreen(which)) : nullptr;
    }
    cPlayerSetupScreen* setupPage() { return menuPage<cPlayerSetupScreen>(cMainMenu::ePage::playerSetup); }
    cOptionsScreen* optionsPage() { return menuPage<cOptionsScreen>(cMainMenu::ePage::options); }
    // From the main menu onto the Players screen, at rest.
    bool openPlayers()
    {
        if (!runUntil([&] { return m_game->getMainMenu() != nullptr; }, 600))
            return false;
        const auto main = [&]() -> cSprite* {
            cMainMenu* menu = dynamic_cast<cMainMenu*>(m_game->getMainMenu());
            cMainScreen* screen = menu ? dynamic_cast<cMainScreen*>(menu->getScreen(cMainMenu::ePage::main)) : nullptr;
            return screen ? screen->getPlayerSetupButton() : nullptr;
        };
        return press(main, [&] { return setupPage() && setupPage()->getMode() == eTransition::none; });
    }
    bool restsOn(cPlayerSetupScreen::ePanel panel)
    {
        cPlayerSetupScreen* page = setupPage();
        return page && page->getMode() == eTransition::none && page->getPanel(panel).isVisible();
    }
    // From the main menu to the new-player panel, with the name typed.
    bool typeNewPlayer(const char* name)
    {
        if (!openPlayers() ||
            !clickOnPlayers(&cPlayerSetupScreen::getNewButton, [&] { return restsOn(cPlayerSetupScreen::panelNew); }))
            return false;
        type(name);
        return true;
    }
    bool clickOnPlayers(cExpandingButton* (cPlayerSetupScreen::*button)() const, const std::function<bool()>& done)
    {
        return press(
            [&]() -> cSprite* {
                cPlayerSetupScreen* page = setupPage();
                return page && page->getMode() == eTransition::none ? (page->*button)() : nullptr;
            },
            done);
    }

    // act runs in a child that plays the game and is killed the moment act is
    // done; true when it got that far.
    bool actThenKill(const std::function<bool()>& act)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return false;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            bool done = false;
            try {
                done = start() && act();
            } catch (...) {
            }
            const char said = done ? 'y' : 'n';
            if (::write(ready[1], &said, 1) != 1)
                std::_Exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char said = 0;
        const bool told = child > 0 && ::read(ready[0], &said, 1) == 1;
        ::close(ready[0]);
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        return told && said == 'y';
    }

    std::vector<std::wstring> playersAtNextStart()
    {
        std::vector<std::wstring> names;
        if (!start())
            return names;
        const cPlayerProfile* profile = getPlayerProfile();
        for (int32_t i = 0; i < profile->getPlayerCount(); ++i)
            names.push_back(profile->getPlayer(i)->name.toWide().str());
        stop();
        return names;
    }
};

TEST_F(PlayerKill, APlayerCreatedAndThenKilledIsFoundAtTheNextStart)
{
    placeQuickSettings();
    placeSave(scenario::savedAtLevel(3, 100));
    ASSERT_TRUE(actThenKill([&] {
        if (!typeNewPlayer("Bob"))
            return false;
        return clickOnPlayers(&cPlayerSetupScreen::getNewOkButton,
                              [&] { return getPlayerProfile()->getPlayerCount() == 2; });
    }));
    EXPECT_EQ(playersAtNextStart(), (std::vector<std::wstring>{L"Ann", L"Bob"}));
}

// Return saves the name at once: killed in the frame that takes the key, while
// the panel has not yet risen, the game keeps the new player.
TEST_F(PlayerKill, APlayerNamedWithReturnIsSavedBeforeThePanelCloses)
{
    placeQuickSettings();
    placeSave(scenario::savedAtLevel(3, 100));
    ASSERT_TRUE(actThenKill([&] {
        if (!typeNewPlayer("Bob"))
            return false;
        inputtest::pushKey(SDL_SCANCODE_RETURN, true);
        frame();
        const cPlayerSetupScreen* page = setupPage();
        return getPlayerProfile()->getPlayerCount() == 2 && page && page->getMode() == eTransition::newOut &&
               page->getPanel(cPlayerSetupScreen::panelNew).isVisible();
    }));
    EXPECT_EQ(playersAtNextStart(), (std::vector<std::wstring>{L"Ann", L"Bob"}));
}

TEST_F(PlayerKill, APlayerDeletedAndThenKilledIsGoneAtTheNextStart)
{
    placeQuickSettings();
    cSaveContents two;
    cSaveFile::decode(scenario::savedAtLevel(3, 100), two);
    two.players.push_back(two.players[0]);
    two.players[1].name = cPlayerName(cWideString(L"Bob"));
    placeSave(cSaveFile::encode(two));
    ASSERT_TRUE(actThenKill([&] {
        // Ann is current, so she is the one selected.
        return openPlayers() &&
               clickOnPlayers(&cPlayerSetupScreen::getDeleteButton,
                              [&] { return restsOn(cPlayerSetupScreen::panelDelete); }) &&
               clickOnPlayers(&cPlayerSetupScreen::getDeleteYesButton,
                              [&] { return getPlayerProfile()->getPlayerCount() == 1; });
    }));
    EXPECT_EQ(playersAtNextStart(), (std::vector<std::wstring>{L"Bob"}));
}

// The music turned down and full screen chosen, then OK: the volume (in the save) and
// the display (in the settings) are both there at the next start.
TEST_F(PlayerKill, OptionsKeptWithOkAndThenKilledAreFoundAtTheNextStart)
{
    placeQuickSettings();
    placeSave(scenario::savedAtLevel(3, 100));
    ASSERT_TRUE(actThenKill([&] {
        if (!runUntil([&] { return m_game->getMainMenu() != nullptr; }, 600))
            return false;
        const auto optionsButton = [&]() -> cSprite* {
            cMainScreen* screen = menuPage<cMainScreen>(cMainMenu::ePage::main);
            return screen ? screen->getButton(cMainScreen::options) : nullptr;
        };
        if (!press(optionsButton, [&] { return optionsPage() && optionsPage()->isActive(); }))
            return false;
        optionsPage()->getMusicBar()->setCurrent(20);
        optionsPage()->getFullscreenButton()->setChecked(true);
        return press([&]() -> cSprite* { return optionsPage() ? optionsPage()->getOkButton() : nullptr; },
                     [&] { return !optionsPage() || optionsPage()->isFinished(); });
    }));
    ASSERT_TRUE(start());
    EXPECT_EQ(getPlayerProfile()->getMusicVolume(), 20);
    bool fullscreen = false;
    getSettingsManager()->getBool(L"Graphics", L"fullscreen", fullscreen);
    EXPECT_TRUE(fullscreen);
    stop();
}

} // namespace
