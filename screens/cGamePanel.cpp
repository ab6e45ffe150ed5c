/*
 * The base of the modal panels, driven by a static step function that update calls each frame.
 * onShow installs stepAppear, but only after placeAndHide has marked the panel placed. leave
 * installs stepDisappear together with a follow-up. stepAppear freezes logic if asked, keeps the
 * controls inactive while the panel swings to its target, then finishes, activates and replays a
 * key held during the drop. stepDisappear rises until it reaches the hidden point, then runs the
 * follow-up, hides, and resumes logic unless the owner holds the pause. m_soundPending lets each
 * step's sound play once.
 */
#include "screens/cGamePanel.h"

#include "engine/scene/cLogicManager.h"
#include "engine/sound/cSoundManager.h"
#include "screens/cLevelPanelOwner.h"

namespace {

void playOnce(const char* path)
{
    if (cSoundManager* sound = getSoundManager())
        sound->playSample(cNarrowString(path), -1);
}

} // namespace

cGamePanel::cGamePanel(cWidget* parent, cLevelPanelOwner* level) : cPanel(parent), m_level(level)
{
    setModal(true);
    // The target is still the default here; placeAndHide resets the slide again once the
    // configured place is known.
    resetSlide();
}

cGamePanel::~cGamePanel()
{
    hide();
    disable();
}

bool cGamePanel::ownerHoldsPause() const
{
    // A panel without a level never defers, so it always resumes the logic itself.
    return m_level && m_level->holdsPause();
}

void cGamePanel::resetSlide()
{
    m_slide = makeSwingMotion(m_target);
}

void cGamePanel::placeAndHide()
{
    m_target = getPosition();
    resetSlide();
    // The start point, 700 above the target, is also the hidden point that the rise stops at.
    setPosition(m_target - cPoint(0.0f, 700.0f));
    m_hidden = getPosition();
    hide();
    disable();
    // Clears any step or follow-up left over from loading, when m_placed was still false.
    m_step = nullptr;
    m_onClosed = nullptr;
    m_soundPending = true;
    m_keys.takeHeld();
    // Set last, so that any show during loading could not start a drop.
    m_placed = true;
}

void cGamePanel::update()
{
    if (m_step)
        m_step(this);
    cPanel::update();
}

void cGamePanel::onShow()
{
    cPanel::onShow();
    m_keys.takeHeld();
    if (m_placed)
        setStep(&cGamePanel::stepAppear);
}

bool cGamePanel::takesPress(const cPoint& point) const
{
    return !isLeaving() && cPanel::takesPress(point);
}

bool cGamePanel::takesEscape() const
{
    // While dropping, any Escape is accepted and held for later. At rest, it is accepted only with
    // no step running and an escape button set.
    return isVisible() && isEnabled() && (isDropping() || (m_step == nullptr && m_keys.takesEscape()));
}

void cGamePanel::onEscape()
{
    if (!takesEscape())
        return;
    // A key during the drop is stored and replayed by pressHeldKey on landing.
    if (isDropping())
        holdKey(eKeyPress::escape);
    else
        m_keys.pressEscape();
}

bool cGamePanel::takesEnter() const
{
    return isVisible() && isEnabled() && (isDropping() || (m_step == nullptr && m_keys.takesEnter()));
}

void cGamePanel::onEnterKey()
{
    if (!takesEnter())
        return;
    if (isDropping())
        holdKey(eKeyPress::enter);
    else
        m_keys.pressEnter();
}

void cGamePanel::pressHeldKey()
{
    // takeHeld hands the key over and clears it. The replay runs after finishStep has cleared the
    // step, so it goes down the at-rest path and cannot be held again.
    switch (m_keys.takeHeld()) {
    case eKeyPress::enter: onEnterKey(); break;
    case eKeyPress::escape: onEscape(); break;
    case eKeyPress::none: break;
    }
}

void cGamePanel::setStep(Operation step)
{
    // A rise that replaces a drop still has its own sound to play.
    if (step != m_step)
        m_soundPending = true;
    m_step = step;
}

void cGamePanel::finishStep()
{
    // The handler is moved out before it runs, so a follow-up sees no pending handler. Any step or
    // handler it installs is then cleared by the two lines after it.
    const cHandler onClosed = std::move(m_onClosed);
    m_onClosed = nullptr;
    if (onClosed)
        onClosed();
    m_step = nullptr;
    m_onClosed = nullptr;
}

void cGamePanel::leave(cHandler followUp)
{
    // A second leave while rising keeps the first follow-up.
    if (isLeaving())
        return;
    m_onClosed = std::move(followUp);
    setStep(&cGamePanel::stepDisappear);
}

void cGamePanel::stepAppear(cGamePanel* panel)
{
    // Checking first makes the pause get set only once.
    if (panel->m_freezesLogic && !isLogicPaused())
        setLogicPaused(true);
    if (panel->m_soundPending) {
        playOnce("sounds/game_interface/panel_appear.ogg");
        panel->m_soundPending = false;
    }
    if (panel->isActive())
        panel->deactivateAll();
    if (panel->m_slide.running == 0.0f) {
        panel->finishStep();
        panel->activateAll();
        panel->pressHeldKey();
        return;
    }
    if (panel->m_slide.phase == 0.0f)
        panel->m_slide.phase = 1.0f;
    // Uses the scaled delta, so the swing runs while the logic is paused.
    cMenuScreen::swingStep(*panel, panel->m_slide, panel->getScaledFrameDelta());
}

void cGamePanel::stepDisappear(cGamePanel* panel)
{
    if (panel->m_soundPending) {
        playOnce("sounds/game_interface/panel_disappear.ogg");
        panel->m_soundPending = false;
    }
    if (panel->isActive())
        panel->deactivateAll();
    // Upward is negative y. Once the panel reaches or passes the hidden height, it snaps exactly
    // to it.
    if (panel->getPosition().y <= panel->m_hidden.y) {
        panel->setPosition(panel->m_hidden);
        panel->finishStep();
        panel->hide();
        panel->disable();
        // The follow-up may have started the level's fade-out, which keeps
        // the game paused until it ends.
        if (!panel->ownerHoldsPause())
            setLogicPaused(false);
        return;
    }
    // Rises 1800 units per second. At about 0.0167 s per frame that is 30 units, so the 700-unit
    // trip takes about 24 frames.
    const float step = 1800.0f * panel->getScaledFrameDelta();
    panel->setPosition(panel->getPosition() - cPoint(0.0f, step));
}
