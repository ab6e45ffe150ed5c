/*
 * Plays the logos screen by screen. The constructor reads the shared timings and one picture per
 * numbered Logo_ section from Config/logo.ini, then binds the skip keys. Each update waits until
 * every picture on the current screen has finished, then starts the next screen's pictures. The
 * sequence ends past the highest screen number read, or at once when show_logo is off. A skip
 * fades out only the current screen's pictures.
 */
#include "game/cLogoScreen.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "engine/input/cInputManager.h"
#include "engine/resources/cResourceManager.h"
#include "engine/settings/cSettingsManager.h"
#include "game/cLogoPicture.h"

namespace {

// The right button released, then Esc, Space, Enter and the keypad Enter
// released. The left button takes the pointer's route: the logo shown takes
// its press, and the release skips (cLogoPicture).
constexpr int32_t skipCodes[] = {
    cInputManager::mouseReleasedCode(1), cInputManager::keyReleasedCode(platform::key::escape),
    cInputManager::keyReleasedCode(platform::key::space), cInputManager::keyReleasedCode(platform::key::enter),
    cInputManager::keyReleasedCode(platform::key::numpadEnter)};

} // namespace

cLogoScreen::cLogoScreen(cWidget* owner) : cObject(owner)
{
    if (cSettingsManager* settings = getSettingsManager())
        settings->getBool(L"Graphics", L"show_logo", m_showLogo);
    cResourceManager* resources = getResourceManager();
    // The throw comes before any key is bound, so no binding is left behind.
    if (!resources)
        throw "Resource manager is not created.";
    loadLogos(*resources->getIniFile(cNarrowString("Config/logo.ini")), cWideString(L"COMMON"));
    for (int32_t code : skipCodes)
        bindKey(code, &cLogoScreen::onSkip, this);
}

cLogoScreen::~cLogoScreen()
{
    for (int32_t code : skipCodes)
        unbindKey(code, &cLogoScreen::onSkip, this);
    hide();
    disable();
    m_pictures.clear();
}

void cLogoScreen::loadLogos(const cIniReader& ini, const cWideString& section)
{
    const cConfigSection common(ini, section);
    readKeys(common);
    common.get("LogoSpeedAppear", m_appearTime);
    common.get("LogoSpeedDisappear", m_disappearTime);
    for (const cConfigSection& logo : cConfigSection::numberedSections(ini, "Logo_")) {
        const cNarrowString path = logo.name("path");
        // The first section with an empty path ends the list, and no later section is read.
        if (path.str().empty())
            break;
        auto picture = std::make_unique<cLogoPicture>(*this);
        picture->load(ini, section);
        picture->setPicture(path);
        picture->hide();
        float sleep = 0.0f;
        logo.get("sleep_sec", sleep);
        picture->setTiming(m_appearTime, sleep, m_disappearTime, m_skipDisappearTime);
        cPoint position = picture->getPosition();
        logo.get("position_X", position.x);
        logo.get("position_Y", position.y);
        picture->setPosition(position);
        // A picture without a screen number (or with 0) is shown on the first
        // screen; on screen 0 it would never be started and the sequence
        // would wait for it forever.
        uint32_t screen = 1;
        logo.get("screen", screen);
        if (screen == 0)
            screen = 1;
        picture->setScreen(screen);
        // m_lastScreen ends as the highest screen number, the point where update finishes the
        // sequence.
        if (screen > m_lastScreen)
            m_lastScreen = screen;
        m_pictures.push_back(std::move(picture));
    }
}

void cLogoScreen::update()
{
    // With the logos off, the screen finishes on its first update without updating its children.
    if (!m_showLogo) {
        m_finished = true;
        return;
    }
    cObject::update();
    if (m_finished)
        return;
    // A screen number that no picture uses leaves done true, so an unused number between two used
    // ones is passed in one update.
    bool done = true;
    for (const auto& picture : m_pictures)
        if (picture->getScreen() == m_currentScreen)
            done = done && picture->isFinished();
    if (!done)
        return;
    ++m_currentScreen;
    if (m_currentScreen > m_lastScreen) {
        m_finished = true;
        return;
    }
    for (const auto& picture : m_pictures)
        if (picture->getScreen() == m_currentScreen)
            picture->start();
}

void cLogoScreen::skip()
{
    for (const auto& picture : m_pictures)
        if (picture->getScreen() == m_currentScreen)
            picture->skip();
}

void cLogoScreen::onSkip(void* screen)
{
    // The bound handler finds its screen through the pointer given to bindKey.
    static_cast<cLogoScreen*>(screen)->skip();
}
