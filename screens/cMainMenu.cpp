/*
 * Runs the menu pages from one requested page. requestScreen records the page and sets a pending
 * switch. Each process call then either builds that page, or, once the live requested page reports
 * finished, decides the next page or the menu's result. Pages live in one slot per kind, and the
 * sweep destroys a page once it is hidden with no transition left. Background 2 fades in when the
 * title page is left and fades out on the way back, through a per-frame step pointer.
 */
#include "screens/cMainMenu.h"

#include "engine/graphics/cGraphics.h"
#include "engine/sound/cSoundManager.h"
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

// playSwitchSound plays these in turn, cycling through index 0, 1, 2, 0.
const char* const switchSounds[3] = {"sounds/menu/switch_screen1.ogg", "sounds/menu/switch_screen2.ogg",
                                     "sounds/menu/switch_screen3.ogg"};

// The slot index is the enumerator's value, so none maps to slot 0, which stays empty.
size_t slot(cMainMenu::ePage page)
{
    return static_cast<size_t>(page);
}

cMainMenu::ePage pageFor(cMainScreen::eChoice choice)
{
    using ePage = cMainMenu::ePage;
    switch (choice) {
    case cMainScreen::eChoice::play: return ePage::play;
    case cMainScreen::eChoice::highscore: return ePage::highscore;
    case cMainScreen::eChoice::options: return ePage::options;
    case cMainScreen::eChoice::help: return ePage::help;
    case cMainScreen::eChoice::exitGame: return ePage::exit;
    case cMainScreen::eChoice::playerSetup: return ePage::playerSetup;
    }
    // Reached only for a choice value outside the listed cases.
    return ePage::main;
}

} // namespace

cMainMenu::cMainMenu(cWidget* parent, bool firstShow) : cObject(parent), m_firstShow(firstShow)
{
    const cPlayerProfile* profile = getPlayerProfile();
    // m_switchPending starts true, so the first process call builds the player-name page, or else
    // the title page.
    if (!profile || profile->getPlayerCount() < 1)
        m_requestedScreen = ePage::playerName;
    if (cGraphics* graphics = getGraphics())
        graphics->setFade(255.0f);
    const cIniReader& ini = screenConfig("Config/mm_main_menu.ini");
    m_background1 = std::make_unique<cPicture>(this);
    m_background1->load(ini, L"BACKGROUND_1");
    m_background2 = std::make_unique<cPicture>(this);
    m_background2->load(ini, L"BACKGROUND_2");
    // Background 2 starts invisible, matching m_backgroundAlpha's start of 0.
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

cMenuScreen* cMainMenu::getScreen(ePage page) const
{
    return m_screens[slot(page)].get();
}

void cMainMenu::requestScreen(ePage page)
{
    m_requestedScreen = page;
    m_switchPending = true;
}

void cMainMenu::createScreen(ePage page)
{
    std::unique_ptr<cMenuScreen> screen;
    eTransition transition = eTransition::dropIn;
    switch (page) {
    // none builds nothing, which is how a finished menu stops making pages.
    case ePage::none: return;
    case ePage::main:
        screen = std::make_unique<cMainScreen>(this, m_firstShow);
        m_firstShow = false;
        transition = eTransition::intro;
        break;
    case ePage::play: screen = std::make_unique<cPlayScreen>(this); break;
    case ePage::highscore: screen = std::make_unique<cHighscoreScreen>(this); break;
    case ePage::options: screen = std::make_unique<cOptionsScreen>(this); break;
    case ePage::help: screen = std::make_unique<cHelpScreen>(this); break;
    case ePage::exit: screen = std::make_unique<cExitScreen>(this); break;
    case ePage::playerSetup: screen = std::make_unique<cPlayerSetupScreen>(this); break;
    case ePage::playerName: screen = std::make_unique<cPlayerNameScreen>(this); break;
    }
    // Only the title page gets the intro transition; every other kind drops in.
    screen->setTransition(transition);
    // Recorded so that sweepScreens in the same process call does not free a page that has not
    // been shown yet.
    m_newScreen = screen.get();
    // A page of that kind still leaving gives way to the new one.
    m_screens[slot(page)] = std::move(screen);
}

void cMainMenu::process()
{
    // Cleared on each call, so the sweep spares only a page made in this call.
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

void cMainMenu::backToMain()
{
    playSwitchSound();
    requestScreen(ePage::main);
    m_backgroundStep = &cMainMenu::fadeOutBackground;
}

void cMainMenu::actOnFinished(cMenuScreen& screen)
{
    switch (m_requestedScreen) {
    case ePage::main:
        // The chosen page is requested for next frame, and the title page starts its outro. Its
        // slot keeps it alive until the outro hides it and the sweep frees it.
        if (const cMainScreen* main = page<cMainScreen>(ePage::main); main && main->getChoice()) {
            playSwitchSound();
            requestScreen(pageFor(*main->getChoice()));
            screen.setTransition(eTransition::outro);
            m_backgroundStep = &cMainMenu::fadeInBackground;
        }
        break;
    case ePage::play:
        if (const cPlayScreen* play = page<cPlayScreen>(ePage::play); play && play->getChoice()) {
            if (*play->getChoice() == cPlayScreen::eChoice::back) {
                backToMain();
                break;
            }
            // Requesting none, with no switch pending, leaves no page for later calls to check.
            m_result = eMainMenuResult::play;
            requestScreen(ePage::none);
            m_switchPending = false;
            m_finished = true;
        }
        break;
    case ePage::exit:
        if (const cExitScreen* exit = page<cExitScreen>(ePage::exit); exit && exit->getChoice()) {
            if (*exit->getChoice() == cExitScreen::eChoice::stay) {
                backToMain();
                break;
            }
            // Unlike play, this keeps the exit page as the requested page.
            m_result = eMainMenuResult::quit;
            m_switchPending = false;
            m_finished = true;
        }
        break;
    case ePage::playerName:
        // Builds the title page at once, without a switch sound or a background fade.
        m_requestedScreen = ePage::main;
        createScreen(ePage::main);
        break;
    // Highscore, options, help and player setup all return to the title page when they finish.
    default: backToMain(); break;
    }
}

void cMainMenu::sweepScreens()
{
    for (auto& screen : m_screens)
        if (screen && screen.get() != m_newScreen && !screen->isVisible() &&
            screen->getTransition() == eTransition::none)
            screen.reset();
}

void cMainMenu::setBackgroundAlpha(float alpha)
{
    m_backgroundAlpha = alpha;
    // The float alpha is truncated to an int before the uint8_t cast; the fades clamp it to
    // 0..255.
    m_background2->setAlpha(static_cast<uint8_t>(static_cast<int32_t>(alpha)));
}

uint8_t cMainMenu::getBackgroundAlpha() const
{
    return static_cast<uint8_t>(static_cast<int32_t>(m_backgroundAlpha));
}

void cMainMenu::fadeInBackground()
{
    // The rate is 500 per scaled second. With a delta of 0.016, alpha rises 8 per frame, reaching
    // 255 in about 32 frames, and then the step clears itself.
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
    // Takes effect only while the play page is the requested one.
    if (m_requestedScreen != ePage::play)
        return;
    if (auto* play = page<cPlayScreen>(ePage::play))
        play->enableLevelButtons();
}

void cMainMenu::refreshOptions()
{
    if (auto* options = page<cOptionsScreen>(ePage::options))
        options->loadFullscreen();
}

void cMainMenu::playSwitchSound()
{
    if (cSoundManager* sound = getSoundManager())
        sound->playSample(switchSounds[m_switchSound], -1);
    // Wraps from 2 back to 0.
    m_switchSound = (m_switchSound + 1) % 3;
}
