/*
 * A menu screen that runs one step method per frame, chosen by setTransition: dropIn installs
 * stepShow, leave installs stepHide, and any other mode installs none. placePanel makes the
 * panel's place the target and starts the panel 700 above it. stepShow swings the panel down while
 * the page stays inactive, then activates it, calls onShown and replays a key held during the
 * drop. stepHide moves the panel up until it is back at its start, then hides the page.
 */
#include "screens/cDropScreen.h"

#include "ui/cPanel.h"

cDropScreen::cDropScreen(cWidget* parent) : cMenuScreen(parent) {}

cDropScreen::~cDropScreen() = default;

void cDropScreen::update()
{
    cMenuScreen::update();
    if (m_step)
        (this->*m_step)();
}

void cDropScreen::setTransition(eTransition mode)
{
    cMenuScreen::setTransition(mode);
    if (mode == eTransition::dropIn) {
        // Throws away any key held from before, so only a key pressed during this drop is
        // replayed.
        takeHeldKey();
        m_step = &cDropScreen::stepShow;
    } else if (mode == eTransition::leave) {
        m_step = &cDropScreen::stepHide;
    } else {
        m_step = nullptr;
    }
}

void cDropScreen::placePanel(cPanel& panel, float phase)
{
    m_mainPanel = &panel;
    const cPoint target = panel.getPosition();
    m_motion = makeSwingMotion(target, {.phase = phase});
    m_startPosition = target - cPoint(0.0f, 700.0f);
    panel.setPosition(m_startPosition);
}

void cDropScreen::stepShow()
{
    // A page configured hidden comes in all the same, as a fade-in shows its page.
    if (!(isVisible() && isEnabled())) {
        show();
        enable();
    }
    deactivate();
    // A running value of 0 means the swing is over. Clearing the transition first makes holdsKeys
    // false, so the replayed key acts instead of being held again.
    if (m_motion.running == 0.0f) {
        setTransition(eTransition::none);
        activate();
        onShown();
        actOnKey(takeHeldKey());
        return;
    }
    // placePanel's default phase of 0 is raised to 1 on the first frame.
    if (m_motion.phase == 0.0f)
        m_motion.phase = 1.0f;
    // Without a panel the motion is forced over, so the next frame finishes the show.
    if (m_mainPanel)
        swingWidget(*m_mainPanel, m_motion);
    else
        m_motion.running = 0.0f;
}

void cDropScreen::stepHide()
{
    deactivate();
    onLeaving();
    if (m_mainPanel && m_mainPanel->getPosition().y > m_startPosition.y) {
        // Runs again every frame until the panel is back at or above its start height.
        moveWidget(*m_mainPanel, cPoint(0.0f, -1.0f));
        return;
    }
    // cExitScreen answers false here, because it already set the result when its button was
    // pressed.
    if (finishesAfterLeave())
        setFinished(true);
    setTransition(eTransition::none);
    hide();
    disable();
}
