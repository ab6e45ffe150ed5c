#include "menuFixture.h"
#include "screens/cExitScreen.h"
#include "screens/cMainMenu.h"
#include "screens/cMainScreen.h"
#include "screens/cOptionsScreen.h"
#include "screens/cPlayScreen.h"
#include "screens/cPlayerNameScreen.h"
#include "ui/cEditBox.h"
#include "ui/cExpandingButton.h"
#include "ui/cText.h"
#include "ui/cTextButton.h"
#include "ui/cTrackBar.h"

#include <optional>
#include <string>

using namespace menutest;

namespace {

class MainMenuTest : public MenuTest {
protected:
    void TearDown() override
    {
        m_menu.reset();
        MenuTest::TearDown();
    }
    void openMenu(bool firstShow = false) { m_menu = std::make_unique<cMainMenu>(nullptr, firstShow); }
    template <class T>
    T* page(cMainMenu::ePage id) const
    {
        return dynamic_cast<T*>(m_menu->getScreen(id));
    }
    // The page of that id exists and takes input.
    bool ready(cMainMenu::ePage id)
    {
        return runUntil([&] { return m_menu->getScreen(id) && m_menu->getScreen(id)->isActive(); });
    }
    cMainScreen* mainPage() const { return page<cMainScreen>(cMainMenu::ePage::main); }

    std::unique_ptr<cMainMenu> m_menu;
};

TEST_F(MainMenuTest, AFirstRunNamesAPlayerThenSwitchesWithRotatingSounds)
{
    startMenus();
    openMenu(true);
    EXPECT_EQ(m_menu->getRequestedScreen(), cMainMenu::ePage::playerName);
    // Typed while the page still drops in (a slow machine draws the drop
    // out): the box keeps it.
    ASSERT_TRUE(runUntil([&] { return page<cPlayerNameScreen>(cMainMenu::ePage::playerName) != nullptr; }));
    auto* name = page<cPlayerNameScreen>(cMainMenu::ePage::playerName);
    for (const char c : std::string("Chef")) {
        getInputManager()->addTypedChar(static_cast<uint8_t>(c));
        frame();
    }
    EXPECT_FALSE(name->isActive()) << "typed during the drop";
    ASSERT_TRUE(ready(cMainMenu::ePage::playerName));
    frame();
    EXPECT_EQ(name->getEditBox()->getText().str(), L"Chef");

    // An empty name: Enter is OK's, which refuses it with the error sound.
    name->getEditBox()->setText(cWideString(L"   "));
    playedSounds();
    pressKey(SDL_SCANCODE_RETURN);
    frame();
    EXPECT_EQ(m_profile->getPlayerCount(), 0);
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"sounds/menu/error.ogg"});
    EXPECT_TRUE(name->isActive());

    name->getEditBox()->setText(cWideString(L"  Chef Bob  "));
    // Two Enters in one frame make one player.
    pressKey(SDL_SCANCODE_RETURN);
    pressKey(SDL_SCANCODE_RETURN);
    frame();
    EXPECT_EQ(m_profile->getPlayerCount(), 1);
    EXPECT_EQ(playerName(0), L"Chef Bob");

    // The name page slides out, the main page follows with its intro and no switch sound.
    ASSERT_TRUE(ready(cMainMenu::ePage::main));
    EXPECT_EQ(m_menu->getScreen(cMainMenu::ePage::playerName), nullptr);
    EXPECT_EQ(m_profile->getPlayerCount(), 1);
    EXPECT_EQ(mainPage()->getWelcomeText()->getString().str(), L"Welcome, Chef Bob");
    EXPECT_TRUE(switchSounds().empty());
    EXPECT_EQ(m_menu->getBackgroundAlpha(), 0);

    // Options, then CANCEL back to the main page.
    clickAt(mainPage()->element(cMainScreen::options).getPosition());
    EXPECT_EQ(switchSounds(), std::vector<std::string>{"sounds/menu/switch_screen1.ogg"});
    ASSERT_TRUE(ready(cMainMenu::ePage::options));
    EXPECT_EQ(m_menu->getScreen(cMainMenu::ePage::main), nullptr) << "the main page is gone after its outro";
    EXPECT_EQ(m_menu->getBackgroundAlpha(), 255);
    auto* options = page<cOptionsScreen>(cMainMenu::ePage::options);
    clickAt(options->getCancelButton()->getPosition());
    EXPECT_EQ(switchSounds(), std::vector<std::string>{"sounds/menu/switch_screen2.ogg"});
    ASSERT_TRUE(ready(cMainMenu::ePage::main));
    EXPECT_EQ(m_menu->getScreen(cMainMenu::ePage::options), nullptr);
    EXPECT_EQ(m_menu->getBackgroundAlpha(), 0);

    // Two switches more: the third sound, then the first again.
    clickAt(mainPage()->element(cMainScreen::exitGame).getPosition());
    ASSERT_TRUE(ready(cMainMenu::ePage::exit));
    clickAt(page<cExitScreen>(cMainMenu::ePage::exit)->getNoButton()->getPosition());
    ASSERT_TRUE(ready(cMainMenu::ePage::main));
    EXPECT_EQ(switchSounds(),
              (std::vector<std::string>{"sounds/menu/switch_screen3.ogg", "sounds/menu/switch_screen1.ogg"}));
    EXPECT_FALSE(m_menu->isFinished());
}

// Escape on every page with a way back leaves it as that way does (High
// scores and How to play by OK, Options by Cancel, Quit by No, the level
// select by Back), and Enter presses the page's default (OK, Options' OK
// keeping the volume, Quit's Yes, the level select's Start).
TEST_F(MainMenuTest, EnterAndEscapeTakeEveryPagesDefaultAndWayBack)
{
    startMenus({L"Ann"});
    openMenu();
    ASSERT_TRUE(ready(cMainMenu::ePage::main));
    const struct {
        cMainScreen::eElement button;
        cMainMenu::ePage page;
        SDL_Scancode key;
        // What the menu reports; none: the main page comes back.
        std::optional<eMainMenuResult> result;
        int32_t musicAfter;
    } cases[] = {
        {cMainScreen::highscore, cMainMenu::ePage::highscore, SDL_SCANCODE_ESCAPE, {}, 70},
        {cMainScreen::highscore, cMainMenu::ePage::highscore, SDL_SCANCODE_RETURN, {}, 70},
        {cMainScreen::help, cMainMenu::ePage::help, SDL_SCANCODE_ESCAPE, {}, 70},
        {cMainScreen::help, cMainMenu::ePage::help, SDL_SCANCODE_KP_ENTER, {}, 70},
        {cMainScreen::options, cMainMenu::ePage::options, SDL_SCANCODE_ESCAPE, {}, 70},
        {cMainScreen::options, cMainMenu::ePage::options, SDL_SCANCODE_RETURN, {}, 20},
        {cMainScreen::exitGame, cMainMenu::ePage::exit, SDL_SCANCODE_ESCAPE, {}, 70},
        {cMainScreen::play, cMainMenu::ePage::play, SDL_SCANCODE_ESCAPE, {}, 70},
        {cMainScreen::play, cMainMenu::ePage::play, SDL_SCANCODE_RETURN, eMainMenuResult::play, 70},
        {cMainScreen::exitGame, cMainMenu::ePage::exit, SDL_SCANCODE_RETURN, eMainMenuResult::quit, 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.page)) + " " + SDL_GetScancodeName(c.key));
        if (m_menu->isFinished()) {
            openMenu();
            ASSERT_TRUE(ready(cMainMenu::ePage::main));
        }
        m_profile->setMusicVolume(70);
        clickAt(mainPage()->element(c.button).getPosition());
        ASSERT_TRUE(ready(c.page));
        if (auto* options = page<cOptionsScreen>(c.page))
            options->getMusicBar()->setCurrent(20);
        pressKey(c.key);
        frame();
        if (c.result) {
            ASSERT_TRUE(runUntil([&] { return m_menu->isFinished(); }));
            EXPECT_EQ(m_menu->getResult(), *c.result);
        } else {
            ASSERT_TRUE(ready(cMainMenu::ePage::main));
            EXPECT_EQ(m_menu->getScreen(c.page), nullptr);
            EXPECT_FALSE(m_menu->isFinished());
        }
        EXPECT_EQ(m_profile->getMusicVolume(), c.musicAfter);
    }
}

TEST_F(MainMenuTest, StartAndYesReportOnlyOnceTheSceneIsBlack)
{
    struct cCase {
        cMainMenu::ePage page;
        eMainMenuResult result;
    };
    for (const cCase c :
         {cCase{cMainMenu::ePage::play, eMainMenuResult::play}, cCase{cMainMenu::ePage::exit, eMainMenuResult::quit}}) {
        SCOPED_TRACE(static_cast<int>(c.page));
        if (!m_profile)
            startMenus({L"Ann"});
        m_profile->setLevel(3);
        openMenu();
        ASSERT_TRUE(ready(cMainMenu::ePage::main));
        const auto button = c.page == cMainMenu::ePage::play ? cMainScreen::play : cMainScreen::exitGame;
        clickAt(mainPage()->element(button).getPosition());
        ASSERT_TRUE(ready(c.page));
        if (c.page == cMainMenu::ePage::play)
            clickAt(page<cPlayScreen>(c.page)->getStartButton()->getPosition());
        else
            clickAt(page<cExitScreen>(c.page)->getYesButton()->getPosition());
        // 800 per second from 255: the few frames of the click leave it on its way.
        EXPECT_GT(m_graphics->getFade(), 0.0f);
        EXPECT_FALSE(m_menu->isFinished());
        EXPECT_FALSE(m_menu->getScreen(c.page)->isActive());
        for (int i = 0; i < 100 && !m_menu->isFinished(); ++i) {
            frame();
            if (m_graphics->getFade() > 0.0f) {
                EXPECT_FALSE(m_menu->isFinished());
            }
        }
        ASSERT_TRUE(m_menu->isFinished());
        EXPECT_EQ(m_graphics->getFade(), 0.0f);
        EXPECT_EQ(m_menu->getResult(), c.result);
        if (c.page == cMainMenu::ePage::play) {
            EXPECT_EQ(m_profile->getLevel(), 3);
        }
        m_menu.reset();
    }
}

TEST_F(MainMenuTest, ANewMenuStartsAtTheFirstSwitchSoundAndFullBrightness)
{
    startMenus({L"Ann"});
    openMenu();
    ASSERT_TRUE(ready(cMainMenu::ePage::main));
    m_menu->playSwitchSound();
    m_menu->playSwitchSound();
    m_graphics->setFade(0.0f);
    m_menu.reset();
    takeSounds();
    openMenu();
    EXPECT_EQ(m_graphics->getFade(), 255.0f);
    m_menu->playSwitchSound();
    EXPECT_EQ(switchSounds(), std::vector<std::string>{"sounds/menu/switch_screen1.ogg"});
}

// The first menu of the run swings the logo in from the middle of the screen
// half a second before the rest; later ones bring it in from the right after
// the main picture.
TEST_F(MainMenuTest, TheLogoLeadsOnlyTheFirstMenu)
{
    startMenus({L"Ann"});
    for (const bool firstShow : {true, false}) {
        SCOPED_TRACE(firstShow);
        auto main = std::make_unique<cMainScreen>(m_screen.get(), firstShow);
        const cPoint logo = main->element(cMainScreen::logo).getPosition();
        if (firstShow) {
            EXPECT_FLOAT_EQ(logo.x, 400.0f);
            EXPECT_FLOAT_EQ(logo.y, 300.0f);
        } else {
            EXPECT_FLOAT_EQ(logo.x, 1200.0f);
        }
        main->setTransition(eTransition::intro);
        const auto started = [&](cMainScreen::eElement which) { return main->getMotion(which).phase > 0.0f; };
        frame();
        EXPECT_EQ(started(cMainScreen::logo), firstShow);
        EXPECT_EQ(started(cMainScreen::mainPicture), !firstShow);
        frames(8);
        EXPECT_EQ(started(cMainScreen::mainPicture), !firstShow) << "0.45 s in";
        frames(3);
        EXPECT_TRUE(started(cMainScreen::mainPicture));
        EXPECT_TRUE(started(cMainScreen::logo));
        EXPECT_FALSE(main->isActive()) << "no button works during the intro";
        ASSERT_TRUE(runUntil([&] { return main->isActive(); }));
        EXPECT_FLOAT_EQ(main->element(cMainScreen::logo).getPosition().x, 400.0f);
        EXPECT_FLOAT_EQ(main->element(cMainScreen::logo).getPosition().y, 80.0f);
    }
}

// A page configured hidden is made in the frame of the sweep; it shows
// when its drop starts instead of being swept away first.
TEST_F(MainMenuTest, APageConfiguredHiddenStillComesIn)
{
    patchConfig("Config/mm_options_screen.ini", {{"visible=1", "visible=0"}});
    startMenus({L"Ann"});
    openMenu();
    ASSERT_TRUE(ready(cMainMenu::ePage::main));
    clickAt(mainPage()->element(cMainScreen::options).getPosition());
    ASSERT_TRUE(ready(cMainMenu::ePage::options));
    EXPECT_TRUE(m_menu->getScreen(cMainMenu::ePage::options)->isVisible());
}

TEST_F(MainMenuTest, MainAndOptionsPagesMatchTheirPictures)
{
    startMenus({L"Ann"});
    m_profile->setMusicVolume(70);
    m_profile->setSoundVolume(40);
    openMenu(true);
    ASSERT_TRUE(ready(cMainMenu::ePage::main));
    frames(2);
    EXPECT_TRUE(uitest::matchesGolden(shoot(), "menu_main"));
    clickAt(mainPage()->element(cMainScreen::options).getPosition());
    ASSERT_TRUE(ready(cMainMenu::ePage::options));
    frames(2);
    EXPECT_TRUE(uitest::matchesGolden(shoot(), "menu_options"));
    EXPECT_EQ(page<cOptionsScreen>(cMainMenu::ePage::options)->getSoundOffNotice(), nullptr);
}

// A game that found no sound device says so on the options page, under the
// sliders, not only in its log.
TEST_F(MainMenuTest, WithoutASoundDeviceTheOptionsPageSaysTheGameIsSilent)
{
    struct cNoDevice {
        cNoDevice()
        {
            cSoundManager::setDeviceOpener([](platform::cAudioDevice&, uint32_t) { return false; });
        }
        ~cNoDevice() { cSoundManager::setDeviceOpener({}); }
    } noDevice;
    startMenus({L"Ann"});
    ASSERT_TRUE(getSoundManager()->getDevice().isSilent());
    openMenu(true);
    ASSERT_TRUE(ready(cMainMenu::ePage::main));
    clickAt(mainPage()->element(cMainScreen::options).getPosition());
    ASSERT_TRUE(ready(cMainMenu::ePage::options));
    frames(2);
    const cText* notice = page<cOptionsScreen>(cMainMenu::ePage::options)->getSoundOffNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->getString().str(), L"No sound device: the game is silent.");
    EXPECT_TRUE(uitest::matchesGolden(shoot(), "menu_options_sound_off"));
}

} // namespace
