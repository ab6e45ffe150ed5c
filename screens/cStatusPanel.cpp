/*
 * Drives the level's status bar frame by frame: update runs the clock face, then any goal-expert
 * swap, then the extra indicator's move, and finally the children. Indicators come in with a
 * three-part bounce built on a sine parameter and go out by sliding to 100 below their origin;
 * each indicator keeps a motion record that is reset before every new move. slideIn and slideOut,
 * installed as the update callback, move the whole bar and clear the callback when done; the bar
 * is kept inactive while either one runs. The rating, extra and cash setters rebuild a text only
 * when its number changed.
 */
#include "screens/cStatusPanel.h"

#include "engine/sound/cSoundManager.h"
#include "screens/cEscPanel.h"
#include "screens/cLevelPanelOwner.h"
#include "screens/panelNumbers.h"
#include "screens/screenConfig.h"
#include "ui/cPanel.h"
#include "ui/cText.h"
#include "ui/cTextButton.h"

#include <algorithm>
#include <cmath>

namespace {

// PAUSE's motion record lives in the clock's slot of m_records, because the clock is never
// bounced.
constexpr int pauseRecord = cStatusPanel::clock;
constexpr const wchar_t* indicatorSections[] = {L"RATING", L"EXTRA", L"CASH", L"GOAL", L"EXPERT", L"LEVEL", L"CLOCK"};
constexpr const wchar_t* textSections[] = {L"RATING_TEXT", L"EXTRA_TEXT",  L"CASH_TEXT",
                                           L"GOAL_TEXT",   L"EXPERT_TEXT", L"LEVEL_TEXT"};

} // namespace

cStatusPanel::cStatusPanel(cWidget* parent, cLevelPanelOwner& level) : cObject(parent), m_level(level)
{
    for (auto& indicator : m_indicators)
        indicator = std::make_unique<cPanel>(this);
    m_pause = std::make_unique<cTextButton>(this);
    for (auto& text : m_texts)
        text = std::make_unique<cText>(this);
    m_escPanel = std::make_unique<cEscPanel>(this, level, [this](ePauseChoice choice) { onPauseClosed(choice); });

    const cIniReader& ini = screenConfig("Config/gm_status_panel.ini");
    for (int i = 0; i < indicatorCount; ++i)
        m_indicators[i]->load(ini, indicatorSections[i]);
    m_pause->load(ini, L"PAUSE");
    m_indicators[clock]->setAutoFiltering(true);
    for (int i = 0; i < clock; ++i) {
        m_texts[i]->load(ini, textSections[i]);
        m_indicators[i]->arrangeControls(*m_texts[i]);
    }
    // Every indicator except the clock starts 100 below its reference position, and the clock
    // starts 100 above it; PAUSE starts 100 below its loaded position. The bounce and slide steps
    // bring them all onto their origins.
    for (int i = 0; i < clock; ++i)
        m_indicators[i]->setPosition(origin(static_cast<eIndicator>(i)) + cPoint(0.0f, 100.0f));
    m_indicators[clock]->setPosition(origin(clock) - cPoint(0.0f, 100.0f));
    // Extra and expert start hidden: the goal is shown first, and the extra appears only once a
    // value of 105 or more reaches setExtra.
    hideIndicator(extra);
    hideIndicator(expert);
    m_pauseHome = m_pause->getPosition();
    m_pause->setPosition(m_pauseHome + cPoint(0.0f, 100.0f));
    m_pause->setPressHandler([this] { openPause(); });
    deactivate();
    show();
    enable();
}

cStatusPanel::~cStatusPanel()
{
    hide();
    disable();
    // The escape panel, whose close callback points back at this bar, is destroyed in the body,
    // before any member.
    m_escPanel.reset();
}

cPoint cStatusPanel::origin(eIndicator which) const
{
    return m_indicators[which]->getReferencePosition();
}

bool cStatusPanel::takesEscape() const
{
    return isVisible() && isEnabled() && isActive() && !m_escPanel->isVisible();
}

void cStatusPanel::showIndicator(eIndicator which)
{
    if (!m_indicators[which]->isVisible()) {
        m_indicators[which]->show();
        m_indicators[which]->enable();
    }
}

void cStatusPanel::hideIndicator(eIndicator which)
{
    m_indicators[which]->hide();
    m_indicators[which]->disable();
}

void cStatusPanel::setRating(int32_t value)
{
    // The level feeds the panel every frame: a text is built only when its number changes.
    if (value >= 0 && value != m_shownRating) {
        m_shownRating = value;
        m_texts[rating]->setString(panelNumber(value).str() + L" %");
    }
    // The same value drives the extra bonus, which does its own check for negative values.
    setExtra(value);
}

void cStatusPanel::setExtra(int32_t value)
{
    if (value < 0)
        return;
    // Above 100 the bonus counts in steps of 5, rounded up.
    const int32_t bonus = value <= 100 ? 0 : (value - 100 + 4) / 5 * 5;
    if (bonus != m_shownBonus) {
        m_shownBonus = bonus;
        m_texts[extra]->setString(L"$" + panelNumber(bonus).str());
    }
    const bool moving = m_extraComingIn || m_extraGoingOut;
    // The indicator leaves at 100 or less and enters at 105 or more, so from 101 to 104 it stays
    // as it is. No new move starts while one is running.
    if (value <= 100 && !moving && m_indicators[extra]->isVisible()) {
        m_extraGoingOut = true;
        resetRecord(m_records[extra]);
    } else if (value >= 105 && !moving && !m_indicators[extra]->isVisible()) {
        m_extraComingIn = true;
        resetRecord(m_records[extra]);
    }
}

void cStatusPanel::setCash(int32_t value)
{
    if (value == m_shownCash)
        return;
    m_shownCash = value;
    setPanelNumber(*m_texts[cash], value);
}

void cStatusPanel::followCash(int32_t money, int32_t goal)
{
    setCash(money);
    const bool goalShown = getGoalToggle() != 0;
    // Swaps to the expert target once the cash reaches the goal, and back to the goal if the cash
    // drops below it; repeated calls during a swap are ignored by startGoalSwap.
    if ((goalShown && money >= goal) || (!goalShown && money < goal))
        startGoalSwap();
}

void cStatusPanel::setGoal(int32_t value)
{
    setPanelNumber(*m_texts[goal], value);
}

void cStatusPanel::setExpert(int32_t value)
{
    setPanelNumber(*m_texts[expert], value);
}

void cStatusPanel::setLevel(int32_t value)
{
    setPanelNumber(*m_texts[level], value);
}

void cStatusPanel::startGoalSwap()
{
    if (m_swapRunning)
        return;
    m_swapRunning = true;
    resetRecord(m_records[goal]);
    resetRecord(m_records[expert]);
}

void cStatusPanel::setClockLength(float levelTime)
{
    if (!std::isfinite(levelTime) || levelTime < 0.0f)
        levelTime = 0.0f;
    const uint32_t frames = m_indicators[clock]->getLayerFrameCount(0);
    // One frame more than the face has, so the last frame shows as the time runs out;
    // a still face (none or one frame) simply runs over the level time.
    const float length = frames > 1 ? levelTime + levelTime / static_cast<float>(frames) : levelTime;
    m_indicators[clock]->setLayerLength(0, length);
}

void cStatusPanel::finishClock()
{
    cPanel& face = *m_indicators[clock];
    face.setLayerTime(0, face.getLayerLength(0));
    m_clockStopped = true;
}

void cStatusPanel::update()
{
    stepClock();
    stepSwap();
    stepExtra();
    cObject::update();
}

void cStatusPanel::stepClock()
{
    cPanel& face = *m_indicators[clock];
    const float dt = getFrameDelta();
    if (!m_clockStopped)
        face.advanceAnimation(dt);
    // Nothing more happens until the layer's frame equals its frame count; from then on, every
    // frame runs the pulse.
    if (face.getLayerFrame(0) != face.getLayerFrameCount(0))
        return;
    if (m_pulsesLeft < 1) {
        m_clockScale = cPoint(1.0f, 1.0f);
        m_pulsesLeft = 0;
    } else {
        // The clock sample plays once, on the first pulsing frame, and never again for this bar.
        if (m_clockSoundPending) {
            if (cSoundManager* sound = getSoundManager())
                sound->playSample(cNarrowString("sounds/game_interface/clock.ogg"), -1);
            m_clockSoundPending = false;
        }
        m_pulseHold -= dt;
        if (m_pulseHold <= 0.0f) {
            m_pulseHold = 0.0f;
            // At 500 per second, a 1/60 s frame adds about 8.3 to the scale, so the scale reaches
            // the 1.1 or 0.9 clamp in a single step; the 0.05 s holds at each end set the pace.
            m_clockScale.x += 500.0f * m_pulseDirection * dt;
            m_clockScale.y += 500.0f * m_pulseDirection * dt;
        }
        if (m_pulseDirection > 0.0f && m_clockScale.x >= 1.1f) {
            m_clockScale = cPoint(1.1f, 1.1f);
            m_pulseDirection = -1.0f;
            m_pulseHold = 0.05f;
        } else if (m_pulseDirection < 0.0f && m_clockScale.x <= 0.9f) {
            m_clockScale = cPoint(0.9f, 0.9f);
            m_pulseDirection = 1.0f;
            m_pulseHold = 0.05f;
            // A pulse is counted when the scale returns to 0.9; after the ten pulses the count
            // starts with, the face goes back to scale 1.
            --m_pulsesLeft;
        }
    }
    face.setScaleXY(m_clockScale);
}

void cStatusPanel::stepSwap()
{
    if (!m_swapRunning)
        return;
    const eIndicator leaving = m_goalShown ? goal : expert;
    const eIndicator coming = m_goalShown ? expert : goal;
    // The coming indicator is shown at once but waits at its low position, where it was hidden,
    // until the leaving one has slid all the way down.
    showIndicator(coming);
    if (!slideDown(leaving))
        return;
    if (!bounceIn(*m_indicators[coming], m_records[coming], origin(coming)))
        return;
    hideIndicator(leaving);
    m_swapRunning = false;
    m_goalShown = !m_goalShown;
}

void cStatusPanel::stepExtra()
{
    if (m_extraComingIn) {
        showIndicator(extra);
        if (bounceIn(*m_indicators[extra], m_records[extra], origin(extra)))
            m_extraComingIn = false;
    } else if (m_extraGoingOut) {
        if (slideDown(extra)) {
            m_extraGoingOut = false;
            hideIndicator(extra);
        }
    }
}

void cStatusPanel::bounceStep(cSprite& widget, cMotionParams& r, const cPoint& target)
{
    // Does nothing until slideIn sets the record's state to 1, then bounces counting from that
    // state.
    if (r.state <= 0.0f)
        return;
    bounce(widget, r, target, 1.0f, getScaledFrameDelta());
}

bool cStatusPanel::bounceIn(cSprite& widget, cMotionParams& r, const cPoint& target)
{
    return bounce(widget, r, target, 0.0f, getScaledFrameDelta());
}

bool cStatusPanel::bounce(cSprite& widget, cMotionParams& r, const cPoint& target, float first, float dt)
{
    const cPoint p = widget.getPosition();
    // With the defaults (a pace of 17 per second and an amplitude of 1000), the first half swing,
    // where sin is positive, lifts the widget by about 1000 / 17 * 2 ≈ 118, past the 100 it
    // started below its target. The 200 swing then lowers it by about 24, and the 100 swing lifts
    // it until it reaches the target.
    const float y = p.y - std::sin(r.t) * r.amplitude * dt;
    r.t += r.speed * r.rate * dt;
    if (r.t >= 6.12f) {
        r.t -= 6.12f;
        r.state += 1.0f;
    }
    if (r.state == first && r.t >= 3.06f)
        r.state += 1.0f;
    if (r.state == first + 2.0f && y <= target.y)
        r.state += 1.0f;
    if (r.state == first + 1.0f)
        r.amplitude = 200.0f;
    else if (r.state == first + 2.0f)
        r.amplitude = 100.0f;
    if (r.state >= first + 3.0f) {
        r.amplitude = 0.0f;
        widget.setPosition(target);
        return true;
    }
    widget.setPosition(cPoint(p.x, y));
    return false;
}

bool cStatusPanel::slideDown(eIndicator which)
{
    cPanel& indicator = *m_indicators[which];
    // Slides down at 300 per second and snaps onto the point 100 below the origin, where hidden
    // indicators wait.
    const cPoint low = origin(which) + cPoint(0.0f, 100.0f);
    const float y = indicator.getPosition().y + 300.0f * getScaledFrameDelta();
    if (y >= low.y) {
        indicator.setPosition(low);
        return true;
    }
    indicator.setPosition(cPoint(indicator.getPosition().x, y));
    return false;
}

void cStatusPanel::slideIn()
{
    if (isActive())
        deactivate();
    const float dt = getScaledFrameDelta();
    // Staggered start: after 0.15 s, rating and PAUSE begin; 0.1 s later, cash and level; another
    // 0.1 s later, the goal. A frame starts at most one group, because each start resets the
    // delay.
    m_startDelay = std::max(0.0f, m_startDelay - dt);
    if (m_startDelay == 0.0f && m_records[rating].state == 0.0f) {
        m_startDelay = 0.1f;
        m_records[rating].state = m_records[pauseRecord].state = 1.0f;
    }
    if (m_startDelay == 0.0f && m_records[cash].state == 0.0f) {
        m_startDelay = 0.1f;
        m_records[cash].state = m_records[level].state = 1.0f;
    }
    if (m_startDelay == 0.0f && m_records[goal].state == 0.0f) {
        m_startDelay = 0.1f;
        m_records[goal].state = 1.0f;
    }
    for (eIndicator which : {rating, cash, goal, level})
        bounceStep(*m_indicators[which], m_records[which], origin(which));
    bounceStep(*m_pause, m_records[pauseRecord], m_pauseHome);
    cPanel& face = *m_indicators[clock];
    const float y = face.getPosition().y + 300.0f * dt;
    // The clock slides down at 300 per second onto its origin and is not counted toward done.
    face.setPosition(y >= origin(clock).y ? origin(clock) : cPoint(face.getPosition().x, y));
    bool done = true;
    // Done once all five records have an amplitude of 0, which bounce sets only on reaching the
    // target; expert and extra are not waited for.
    for (int which : {int(rating), int(cash), int(goal), int(level), pauseRecord})
        done = done && m_records[which].amplitude == 0.0f;
    if (done)
        setUpdateCallback(nullptr);
}

void cStatusPanel::slideOut()
{
    if (isActive())
        deactivate();
    const float step = 300.0f * getScaledFrameDelta();
    // Goal and expert both move whether shown or not, extra moves only while visible, and the
    // clock moves up, away from the rest.
    for (eIndicator which : {rating, cash, goal, expert, level})
        m_indicators[which]->moveBy(cPoint(0.0f, step));
    m_pause->moveBy(cPoint(0.0f, step));
    if (m_indicators[extra]->isVisible())
        m_indicators[extra]->moveBy(cPoint(0.0f, step));
    m_indicators[clock]->moveBy(cPoint(0.0f, -step));
    if (m_indicators[rating]->getPosition().y > 900.0f)
        setUpdateCallback(nullptr);
}

void cStatusPanel::openPause()
{
    if (!m_escPanel->isVisible()) {
        m_escPanel->show();
        m_escPanel->enable();
        m_pause->deactivate();
    }
}

void cStatusPanel::onPauseClosed(ePauseChoice choice)
{
    switch (choice) {
    case ePauseChoice::leave: m_level.leaveLevel(); break;
    case ePauseChoice::menu: m_level.quitToMenu(); break;
    default: break;
    }
    // Leaving the level switches the bar off: PAUSE stays dead then.
    if (isActive())
        m_pause->activate();
}
