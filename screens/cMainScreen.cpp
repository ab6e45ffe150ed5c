/*
 * Builds the title page: five text buttons, a player-setup button, the logo, the main picture and
 * the welcome text, and animates them in and out. Each button press records a choice and marks the
 * page finished for the menu to read. For the intro, prepareIntro stores each element's loaded
 * position as its rest point and moves the element off screen. stepIntro then starts the motions
 * one by one after delays through startNext, and drives them by sliding, rising or swinging until
 * none is running. For the outro, stepOutro pushes elements down and right. setTransition picks
 * which step runs.
 */
#include "screens/cMainScreen.h"

#include "game/cPlayerProfile.h"
#include "game/cPlayerRecord.h"
#include "screens/screenConfig.h"
#include "ui/cExpandingButton.h"
#include "ui/cText.h"
#include "ui/cTextButton.h"

#include <cmath>

namespace {

struct cButtonEntry {
    const wchar_t* section;
    cMainScreen::eChoice choice;
};
// Entry i is loaded into m_buttons[i], which element and getButton reach as play + i, so this
// order fixes which eElement each section becomes.
const cButtonEntry buttonEntries[5] = {{L"BUTTON_PLAY", cMainScreen::eChoice::play},
                                       {L"BUTTON_HIGHSCORE", cMainScreen::eChoice::highscore},
                                       {L"BUTTON_OPTIONS", cMainScreen::eChoice::options},
                                       {L"BUTTON_HELP", cMainScreen::eChoice::help},
                                       {L"BUTTON_EXIT", cMainScreen::eChoice::exitGame}};

} // namespace

cMainScreen::cMainScreen(cWidget* parent, bool firstShow)
    : cMenuScreen(parent),
      m_firstShow(firstShow),
      m_logo(std::make_unique<cPicture>(this)),
      m_main(std::make_unique<cPicture>(this)),
      m_welcome(std::make_unique<cText>(this)),
      m_playerSetup(std::make_unique<cExpandingButton>(this))
{
    for (auto& button : m_buttons)
        button = std::make_unique<cTextButton>(this);
    const cIniReader& ini = screenConfig("Config/mm_main_screen.ini");
    loadVisibleEnabledActive(ini, L"COMMON");
    m_logo->load(ini, L"PICTURE_LOGO");
    m_main->load(ini, L"PICTURE_MAIN");
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->load(ini, buttonEntries[i].section);
        m_buttons[i]->setPressHandler([this, choice = buttonEntries[i].choice] { choose(choice); });
    }
    // Enter plays; Escape asks whether to quit.
    setKeyButtons(m_buttons.front().get(), m_buttons.back().get());
    m_playerSetup->load(ini, L"BUTTON_PLAYER_SETUP");
    m_playerSetup->setPressHandler([this] { choose(eChoice::playerSetup); });
    m_welcome->load(ini, L"TEXT_WELCOME");
    m_welcomePrefix = m_welcome->getString();
    // The space is added only after a non-empty prefix, so an empty prefix shows the bare player
    // name.
    if (!m_welcomePrefix.str().empty())
        m_welcomePrefix.str() += L' ';
    prepareIntro();
    updateWelcome();
    deactivate();
}

cMainScreen::~cMainScreen()
{
    hide();
    disable();
}

cSprite& cMainScreen::element(eElement which) const
{
    switch (which) {
    case logo: return *m_logo;
    case mainPicture: return *m_main;
    case welcome: return *m_welcome;
    case playerSetup: return *m_playerSetup;
    // Buttons follow play in eElement, so play + 2 gives m_buttons[2], the BUTTON_OPTIONS entry.
    default: return *m_buttons[which - play];
    }
}

cTextButton* cMainScreen::getButton(eElement which) const
{
    // Gives null for the elements that are not text buttons.
    return which >= play && which <= exitGame ? m_buttons[which - play].get() : nullptr;
}

void cMainScreen::prepareIntro()
{
    // Takes the loaded position as the rest target, then shifts the widget by offset. A main
    // picture loaded at x 100 starts at x 900.
    const auto place = [&](eElement which, float speed, float running, float time, const cPoint& offset) {
        cSprite& widget = element(which);
        const cPoint target = widget.getPosition();
        m_motions[which] = makeSwingMotion(target, {.speed = speed, .running = running, .time = time});
        widget.setPosition(target + offset);
    };
    place(mainPicture, 200.0f, 1.0f, -2.5f, {800.0f, 0.0f});
    place(welcome, 400.0f, 1.0f, -2.0f, {0.0f, 800.0f});
    // Covers every element from play through playerSetup.
    for (size_t i = play; i <= playerSetup; ++i)
        place(static_cast<eElement>(i), 400.0f, 1.0f, -2.0f, {0.0f, 800.0f});
    // On first show the logo swings in from (400, 300) on its own slower motion; otherwise it
    // slides in like the main picture.
    if (m_firstShow) {
        const cPoint target = m_logo->getPosition();
        m_motions[logo] = makeSwingMotion(target, {.speed = 50.0f, .running = 500.0f, .time = -1.815f});
        m_logo->setPosition({400.0f, 300.0f});
    } else {
        place(logo, 200.0f, 1.0f, -2.5f, {800.0f, 0.0f});
    }
    // Taken after the offset, so this is the play button's off-screen start; stepOutro ends once
    // the button is back at or below this y.
    m_playStart = element(play).getPosition();
}

void cMainScreen::updateWelcome()
{
    const cPlayerProfile* profile = getPlayerProfile();
    if (!profile || profile->getPlayerCount() < 1)
        return;
    const cPlayerRecord* player = profile->getPlayer(profile->getCurrentPlayerIndex());
    if (!player)
        return;
    m_welcome->setString(cWideString(m_welcomePrefix.str() + player->name.toWide().str()));
}

void cMainScreen::update()
{
    cMenuScreen::update();
    if (m_step)
        (this->*m_step)();
}

void cMainScreen::setTransition(eTransition mode)
{
    cMenuScreen::setTransition(mode);
    if (mode == eTransition::intro)
        m_step = &cMainScreen::stepIntro;
    else if (mode == eTransition::outro)
        m_step = &cMainScreen::stepOutro;
    else
        m_step = nullptr;
}

void cMainScreen::startNext()
{
    // On first show, the logo's swing starts alone, and the others wait 0.5 of delay.
    if (m_firstShow && m_motions[logo].phase == 0.0f) {
        m_motions[logo].phase = 1.0f;
        m_delay = 0.5f;
        return;
    }
    struct cStart {
        eElement which;
        float delay;
    };
    // The first entry still at phase 0 is started and sets the delay before the next one: the main
    // picture, then the logo 0.04 later, then play 0.01 after that.
    static const cStart order[] = {{mainPicture, 0.04f}, {logo, 0.01f}, {play, 0.03f},    {highscore, 0.03f},
                                   {options, 0.03f},     {help, 0.03f}, {exitGame, 0.03f}};
    for (const cStart& next : order) {
        if (m_motions[next.which].phase == 0.0f) {
            m_motions[next.which].phase = 1.0f;
            m_delay = next.delay;
            return;
        }
    }
    // Player setup and welcome start together last; after that startNext changes nothing.
    if (m_motions[playerSetup].phase == 0.0f) {
        m_motions[playerSetup].phase = 1.0f;
        m_motions[welcome].phase = 1.0f;
    }
}

void cMainScreen::stepIntro()
{
    // The first intro frame shows and enables the page, but input stays off until every motion
    // stops.
    if (!(isVisible() && isEnabled())) {
        show();
        enable();
    }
    deactivate();
    m_delay -= getScaledFrameDelta();
    bool running = false;
    for (const cSwingMotion& motion : m_motions)
        running = running || motion.running != 0.0f;
    // Setting no transition also clears m_step, so the intro runs no further.
    if (!running) {
        setTransition(eTransition::none);
        activate();
        return;
    }
    if (m_delay <= 0.0f)
        startNext();
    if (m_firstShow)
        swingLogo(*m_logo, m_motions[logo]);
    else
        slideFromRight(*m_logo, m_motions[logo]);
    slideFromRight(*m_main, m_motions[mainPicture]);
    // Every element from welcome upward rises, except the main picture and the logo, which are
    // driven above.
    for (size_t i = welcome; i < count; ++i)
        if (i != mainPicture && i != logo)
            riseFromBelow(element(static_cast<eElement>(i)), m_motions[i]);
}

void cMainScreen::stepOutro()
{
    deactivate();
    cSprite& playButton = element(play);
    // Once play is back at its off-screen start, the page hides and disables. With no transition
    // left, the menu's sweep can then free it.
    if (playButton.getPosition().y >= m_playStart.y) {
        setTransition(eTransition::none);
        hide();
        disable();
        return;
    }
    const cPoint down(0.0f, 1.0f), right(1.0f, 0.0f);
    const float playY = playButton.getPosition().y;
    moveWidget(playButton, down);
    moveWidget(*m_main, right);
    // Each lower button moves only once the play button has passed it, so the buttons fall in a
    // cascade.
    for (eElement which : {highscore, options, help})
        if (element(which).getPosition().y <= playY)
            moveWidget(element(which), down);
    if (element(exitGame).getPosition().y <= playY)
        for (eElement which : {exitGame, welcome, playerSetup})
            moveWidget(element(which), down);
    // The logo moves right only while it is left of the main picture, so it trails it off screen.
    if (m_logo->getPosition().x < m_main->getPosition().x)
        moveWidget(*m_logo, right);
}

void cMainScreen::slideFromRight(cSprite& widget, cSwingMotion& motion)
{
    if (motion.phase <= 0.0f || motion.running == 0.0f)
        return;
    const cPoint start = widget.getPosition();
    // Time advances by delta × speed × factor. Phase 1 lasts until time reaches -1; phase 2 stops
    // once the widget is at or right of restX.
    motion.time += getScaledFrameDelta() * motion.speed * motion.factor;
    if (motion.phase == 1.0f) {
        if (motion.time >= -1.0f)
            motion.phase = 2.0f;
    } else if (motion.phase == 2.0f && start.x >= motion.restX) {
        motion.running = 0.0f;
    }
    if (motion.running == 0.0f) {
        widget.setPosition({motion.restX, motion.restY});
        return;
    }
    const float t = motion.time;
    // At t = 0 the widget sits 60 right of rest, and the t² sin 2t term swings it around that
    // point; y is left unchanged.
    widget.setPosition({motion.restX + 60.0f + 100.0f * t * t * std::sin(2.0f * t), start.y});
}

void cMainScreen::riseFromBelow(cSprite& widget, cSwingMotion& motion)
{
    if (motion.phase <= 0.0f || motion.running == 0.0f)
        return;
    const cPoint start = widget.getPosition();
    motion.time += getScaledFrameDelta() * motion.speed * motion.factor;
    if (motion.phase == 1.0f) {
        if (motion.time >= 0.0f)
            motion.phase = 2.0f;
    } else if (motion.phase == 2.0f && start.y <= motion.restY) {
        motion.running = 0.0f;
    }
    if (motion.running == 0.0f) {
        widget.setPosition({motion.restX, motion.restY});
        return;
    }
    const float t = motion.time;
    // At t = 0 the sine is 0, so the widget is exactly at restY.
    widget.setPosition({start.x, motion.restY + (60.0f - 100.0f * t * t) * std::sin(t)});
}

void cMainScreen::swingLogo(cSprite& widget, cSwingMotion& motion)
{
    if (motion.phase <= 0.0f || motion.running == 0.0f)
        return;
    const cPoint start = widget.getPosition();
    // Unlike the other two motions, time advances after the position is set, so the first frame
    // uses the starting time.
    if (motion.phase == 1.0f) {
        if (motion.time >= -1.0f)
            motion.phase = 2.0f;
    } else if (motion.phase == 2.0f && start.x <= motion.restX) {
        motion.running = 0.0f;
    }
    if (motion.running == 0.0f) {
        widget.setPosition({motion.restX, motion.restY});
        return;
    }
    const float t = motion.time;
    const float x = motion.restX - 90.0f - 100.0f * t * t * std::sin(2.0f * t);
    // y follows x along a line through the rest point: 100 left of restX puts the logo 71.5 below
    // restY.
    widget.setPosition({x, motion.restY + (motion.restX - x) * 0.715f});
    motion.time += getScaledFrameDelta() * motion.speed * motion.factor;
}

// cMainMenu reads the choice once isFinished returns true.
void cMainScreen::choose(eChoice choice)
{
    m_choice = choice;
    setFinished(true);
}
