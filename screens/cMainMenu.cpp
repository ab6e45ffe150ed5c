#include "screens/cMainMenu.h"

#include "engine/devices/cGraphics.h"
#include "engine/devices/cSoundManager.h"
#include "game/cPlayerProfile.h"
#include "screens/cExitScreen.h"
#include "screens/cHelpScreen.h"
#include "screens/cHighscoreScreen.h"
#include "screens/cMainScreen.h"
#include "screens/cOptionsScreen.h"
#include "screens/cPlayScreen.h"
#include "screens/cPlayerNameScreen.h"
#include "screens/cPlayerSetupScreen.h"
#include "screens/screenConfig.h"
#include "ui/cPicture.h"

namespace {

const char* const switchSounds[3] = {"sounds/menu/switch_screen1.ogg", "sounds/menu/switch_screen2.ogg",
                                     "sounds/menu/switch_screen3.ogg"};

constexpr int32_t dropIn = 5;

} // namespace

cMainMenu::cMainMenu(cWidget* parent, bool firstShow) : cObject(parent), m_firstShow(firstShow)
{
    const cPlayerProfile* profile = getPlayerProfile();
    if (!profile || profile->getPlayerCount() < 1)
        m_requestedScreen = screenPlayerName;
    if (cGraphics* graphics = getGraphics())
        graphics->setFade(255.0f);
    const cIniReader& ini = screenConfig("Config/mm_main_menu.ini");
    m_background1 = std::make_unique<cPicture>(this);
    m_background1->load(ini, L"BACKGROUND_1");
    m_background2 = std::make_unique<cPicture>(this);
    m_background2->load(ini, L"BACKGROUND_2");
    m_background2->setAlpha(0);
    loadVisibleEnabledActive(ini, L"COMMON");
}

cMainMenu::~cMainMenu()
{
    hide();
    disable();
    m_background1.reset();
    m_background2.reset();
    for (auto& screen : m_screens)
        screen.reset();
}

cMenuScreen* cMainMenu::getScreen(int32_t id) const
{
    return id >= 1 && id <= screenCount ? m_screens[static_cast<size_t>(id - 1)].get() : nullptr;
}

void cMainMenu::requestScreen(int32_t id)
{
    m_requestedScreen = id;
    m_switchPending = true;
}

void cMainMenu::createScreen(int32_t id)
{
    if (id < 1 || id > screenCount)
        return;
    std::unique_ptr<cMenuScreen> screen;
    int32_t transition = dropIn;
    switch (id) {
    case screenMain:
        screen = std::make_unique<cMainScreen>(this, m_firstShow);
        m_firstShow = false;
        transition = cMainScreen::transitionIntro;
        break;
    case screenPlay: screen = std::make_unique<cPlayScreen>(this); break;
    case screenHighscore: screen = std::make_unique<cHighscoreScreen>(this); break;
    case screenOptions: screen = std::make_unique<cOptionsScreen>(this); break;
    case screenHelp: screen = std::make_unique<cHelpScreen>(this); break;
    case screenExit: screen = std::make_unique<cExitScreen>(this); break;
    case screenPlayerSetup: screen = std::make_unique<cPlayerSetupScreen>(this); break;
    default: screen = std::make_unique<cPlayerNameScreen>(this); break;
    }
    screen->setTransition(transition);
    m_newScreen = screen.get();
    // A page of that kind still leaving gives way to the new one.
    m_screens[static_cast<size_t>(id - 1)] = std::move(screen);
}

void cMainMenu::process()
{
    m_newScreen = nullptr;
    if (m_switchPending) {
        createScreen(m_requestedScreen);
        m_switchPending = false;
    } else if (cMenuScreen* screen = getScreen(m_requestedScreen); screen && screen->isFinished()) {
        actOnFinished(*screen);
    }
    sweepScreens();
    if (m_backgroundStep)
        (this->*m_backgroundStep)();
    cObject::update();
}

void cMainMenu::actOnFinished(cMenuScreen& screen)
{
    const int32_t choice = screen.getRequestedScreen();
    switch (m_requestedScreen) {
    case screenMain:
        if (choice >= 1 && choice <= 6) {
            playSwitchSound();
            requestScreen(choice + 1);
            screen.setTransition(cMainScreen::transitionOutro);
            m_backgroundStep = &cMainMenu::fadeInBackground;
        }
        break;
    case screenPlay:
    case screenExit:
        if (choice == 0) {
            m_result = m_requestedScreen == screenPlay ? eMainMenuResult::play : eMainMenuResult::quit;
            if (m_requestedScreen == screenPlay)
                requestScreen(screenNone);
            m_switchPending = false;
            m_finished = true;
        } else if (choice == 1) {
            playSwitchSound();
            requestScreen(screenMain);
            m_backgroundStep = &cMainMenu::fadeOutBackground;
        }
        break;
    case screenPlayerName:
        m_requestedScreen = screenMain;
        createScreen(screenMain);
        break;
    default:
        playSwitchSound();
        requestScreen(screenMain);
        m_backgroundStep = &cMainMenu::fadeOutBackground;
        break;
    }
}

void cMainMenu::sweepScreens()
{
    for (auto& screen : m_screens)
        if (screen && screen.get() != m_newScreen && !screen->isVisible() && screen->getTransition() == 0)
            screen.reset();
}

void cMainMenu::setBackgroundAlpha(float alpha)
{
    m_backgroundAlpha = alpha;
    m_background2->setAlpha(static_cast<uint8_t>(static_cast<int32_t>(alpha)));
}

uint8_t cMainMenu::getBackgroundAlpha() const
{
    return static_cast<uint8_t>(static_cast<int32_t>(m_backgroundAlpha));
}

void cMainMenu::fadeInBackground()
{
    float alpha = m_backgroundAlpha + getScaledFrameDelta() * 500.0f;
    if (alpha >= 255.0f) {
        alpha = 255.0f;
        m_backgroundStep = nullptr;
    }
    setBackgroundAlpha(alpha);
}

void cMainMenu::fadeOutBackground()
{
    float alpha = m_backgroundAlpha - getScaledFrameDelta() * 500.0f;
    if (alpha <= 0.0f) {
        alpha = 0.0f;
        m_backgroundStep = nullptr;
    }
    setBackgroundAlpha(alpha);
}

bool cMainMenu::onDeveloperCode(const std::string& code)
{
    if (code != "OP")
        return false;
    enableAllLevels();
    return true;
}

void cMainMenu::enableAllLevels()
{
    if (m_requestedScreen != screenPlay)
        return;
    if (auto* play = dynamic_cast<cPlayScreen*>(getScreen(screenPlay)))
        play->enableLevelButtons();
}

void cMainMenu::refreshOptions()
{
    if (auto* options = dynamic_cast<cOptionsScreen*>(getScreen(screenOptions)))
        options->loadFullscreen();
}

void cMainMenu::playSwitchSound()
{
    if (cSoundManager* sound = getSoundManager())
        sound->playSample(switchSounds[m_switchSound], -1);
    m_switchSound = (m_switchSound + 1) % 3;
}
