/*
 * Builds the status bar from its ini, places the cash board and pause button 100 units below their
 * rest points, and leaves the bar inactive until the scene activates it. slideIn, installed as the
 * update callback, waits out a short delay, then sets both elements bouncing toward their rest
 * points and removes itself once both amplitudes reach zero. slideOut sinks them at 300 units a
 * second for as long as it stays installed. Both keep the pause button inactive while they run,
 * and the pause button and Escape both go through askForPause.
 */
#include "minigame/cMgStatusPanel.h"

#include "minigame/cMgPanelOwner.h"
#include "screens/panelNumbers.h"
#include "screens/screenConfig.h"
#include "ui/cPanel.h"
#include "ui/cText.h"
#include "ui/cTextButton.h"

#include <cmath>

namespace {

cWideString twoDigits(int32_t value)
{
    const cWideString digits = panelNumber(value);
    // Example: 7 becomes "07", while 12 stays "12".
    return value < 10 ? cWideString(L"0" + digits.str()) : digits;
}

} // namespace

cMgStatusPanel::cMgStatusPanel(cWidget* parent, cMgPanelOwner& owner)
    : cObject(parent),
      m_owner(owner),
      m_cashPanel(std::make_unique<cPanel>(this)),
      m_pause(std::make_unique<cTextButton>(this)),
      m_cashText(std::make_unique<cText>(this)),
      m_timeText(std::make_unique<cText>(this))
{
    load();
    m_cashPanel->setPosition(m_cashPanel->getReferencePosition() + cPoint(0.0f, 100.0f));
    // The button's loaded position is its rest point, saved before it is moved down for the
    // slide-in.
    m_buttonRest = m_pause->getPosition();
    m_pause->setPosition(m_buttonRest + cPoint(0.0f, 100.0f));
    m_pause->setClickHandler([this] { askForPause(); });
    // The bar starts inactive, so askForPause does nothing until the scene activates it.
    deactivate();
    show();
    enable();
}

cMgStatusPanel::~cMgStatusPanel()
{
    hide();
    disable();
}

void cMgStatusPanel::load()
{
    const cIniReader& ini = screenConfig("Config/mg_status_panel.ini");
    m_cashPanel->load(ini, L"CASH");
    m_pause->load(ini, L"PAUSE");
    m_cashText->load(ini, L"CASH_TEXT");
    m_timeText->load(ini, L"TIME_TEXT");
    m_cashPanel->arrangeControls(*m_cashText);
}

bool cMgStatusPanel::takesEscape() const
{
    return isVisible() && isEnabled() && isActive();
}

void cMgStatusPanel::setCash(int32_t score)
{
    setPanelNumber(*m_cashText, score);
}

void cMgStatusPanel::setTime(float seconds)
{
    // Whole seconds; what no clock can show is shown as nothing left.
    int32_t s = 0;
    if (std::isfinite(seconds) && seconds > 0.0f)
        s = seconds < 2147483520.0f ? static_cast<int32_t>(seconds) : 2147483520;
    m_timeText->setString(cWideString(twoDigits(s / 60).str() + L":" + twoDigits(s % 60).str()));
}

void cMgStatusPanel::moveBounce(cSprite& element, const cPoint& rest, cMotionParams& motion, float dt)
{
    // A motion with state 0 has not started, so its element stays where it is.
    if (motion.state > 0.0f)
        cStatusPanel::bounce(element, motion, rest, 1.0f, dt);
}

void cMgStatusPanel::slideIn()
{
    if (m_pause->isActive())
        m_pause->deactivate();
    const float dt = getScaledFrameDelta();
    m_delay -= dt;
    if (m_delay <= 0.0f)
        m_delay = 0.0f;
    // When the delay has run out and the board is still at rest, both bounces start together and
    // the delay is set to 0.1.
    if (m_delay <= 0.0f && m_cashMotion.state == 0.0f) {
        m_delay = 0.1f;
        m_cashMotion.state = 1.0f;
        m_buttonMotion.state = 1.0f;
    }
    moveBounce(*m_cashPanel, m_cashPanel->getReferencePosition(), m_cashMotion, dt);
    moveBounce(*m_pause, m_buttonRest, m_buttonMotion, dt);
    // The slide ends once both bounces have died out, and isStatusIdle then reports true.
    if (m_cashMotion.amplitude == 0.0f && m_buttonMotion.amplitude == 0.0f)
        setUpdateCallback(nullptr);
}

void cMgStatusPanel::slideOut()
{
    if (m_pause->isActive())
        m_pause->deactivate();
    // The step scales with frame time: a 0.02-second frame moves both elements down by 6 units.
    const cPoint step(0.0f, 300.0f * getScaledFrameDelta());
    m_cashPanel->setPosition(m_cashPanel->getPosition() + step);
    m_pause->setPosition(m_pause->getPosition() + step);
}

void cMgStatusPanel::askForPause()
{
    if (isActive())
        m_owner.openEscPanel();
}
