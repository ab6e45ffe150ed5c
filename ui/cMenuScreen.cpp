/*
 * Runs a menu page's fade in and fade out through the screen's fade level, routes Enter and Escape
 * to the page's key buttons, and moves or swings its sprites each frame. The running transition is
 * a member function pointer, which update calls after the base update until the fade completes. A
 * swing is set up once by makeSwingMotion and then advanced by swingStep.
 */
#include "ui/cMenuScreen.h"

#include "engine/graphics/cGraphics.h"
#include "engine/sprites/cSprite.h"

#include <cmath>

cSwingMotion makeSwingMotion(const cPoint& target, const cSwingStart& start)
{
    cSwingMotion motion;
    motion.restX = target.x;
    motion.restY = target.y;
    motion.speed = start.speed;
    motion.factor = 0.017f;
    motion.running = start.running;
    motion.time = start.time;
    motion.phase = start.phase;
    return motion;
}

cMenuScreen::cMenuScreen(cWidget* parent) : cObject(parent) {}

cMenuScreen::~cMenuScreen()
{
    hide();
    disable();
}

void cMenuScreen::update()
{
    cWidget::update();
    if (m_transitionHandler)
        (this->*m_transitionHandler)();
}

void cMenuScreen::onEscape()
{
    if (!takesEscape())
        return;
    // Only the first held key is kept; actOnKey replays a key through these same checks.
    if (holdsKeys())
        m_keys.hold(eKeyPress::escape);
    else
        m_keys.pressEscape();
}

void cMenuScreen::onEnterKey()
{
    if (!takesEnter())
        return;
    if (holdsKeys())
        m_keys.hold(eKeyPress::enter);
    else
        m_keys.pressEnter();
}

void cMenuScreen::actOnKey(eKeyPress key)
{
    switch (key) {
    case eKeyPress::enter: onEnterKey(); break;
    case eKeyPress::escape: onEscape(); break;
    case eKeyPress::none: break;
    }
}

void cMenuScreen::setTransition(eTransition mode)
{
    if (mode == eTransition::fadeIn) {
        m_transitionHandler = &cMenuScreen::fadeIn;
        m_transition = eTransition::fadeIn;
    } else if (mode == eTransition::fadeOut) {
        m_transitionHandler = &cMenuScreen::fadeOut;
        m_transition = eTransition::fadeOut;
    } else {
        m_transitionHandler = nullptr;
        m_transition = eTransition::none;
    }
}

void cMenuScreen::fadeIn()
{
    // A fade in shows and enables the page if needed and keeps it inactive until the fade is full.
    if (!(isVisible() && isEnabled())) {
        show();
        enable();
    }
    if (isActive())
        deactivate();
    cGraphics* graphics = getGraphics();
    // Without a screen there is nothing to fade: the page is in at once.
    float level = graphics ? graphics->getFade() + getScaledFrameDelta() * 600.0f : 255.0f;
    if (level >= 255.0f) {
        level = 255.0f;
        setTransition(eTransition::none);
        activate();
    }
    if (graphics)
        graphics->setFade(level);
}

void cMenuScreen::fadeOut()
{
    if (isActive())
        deactivate();
    cGraphics* graphics = getGraphics();
    // Fading out runs faster, at 800 per unit, and at 0 the page is marked finished rather than
    // activated.
    float level = graphics ? graphics->getFade() - getScaledFrameDelta() * 800.0f : 0.0f;
    if (level <= 0.0f) {
        level = 0.0f;
        setTransition(eTransition::none);
        setFinished(true);
    }
    if (graphics)
        graphics->setFade(level);
}

void cMenuScreen::moveWidget(cSprite& widget, const cPoint& velocity)
{
    const float step = 1800.0f * getScaledFrameDelta();
    // A velocity of (1, 0) with a delta of 0.01 moves the sprite 18 units along x.
    widget.setPosition(widget.getPosition() + cPoint(velocity.x * step, velocity.y * step));
}

void cMenuScreen::swingWidget(cSprite& widget, cSwingMotion& motion)
{
    swingStep(widget, motion, getScaledFrameDelta());
}

void cMenuScreen::swingStep(cSprite& widget, cSwingMotion& motion, float dt)
{
    // A phase of 0 or less, or a stopped motion, leaves the sprite where it is.
    if (motion.phase <= 0.0f || motion.running == 0.0f)
        return;
    const cPoint current = widget.getPosition();
    motion.time += dt * (motion.speed * motion.factor);
    if (motion.phase == 1.0f) {
        // Phase 1 lasts until the time reaches -1. In phase 2 the motion stops once the sprite's y
        // is at or below restY.
        if (!(motion.time < -1.0f))
            motion.phase = 2.0f;
    } else if (motion.phase == 2.0f && !(current.y > motion.restY)) {
        motion.running = 0.0f;
    }
    if (motion.running == 0.0f) {
        // On stopping, the sprite snaps to its rest point, x included.
        widget.setPosition({motion.restX, motion.restY});
        return;
    }
    const float a = -(100.0f * motion.time * motion.time);
    // Only y swings and x is kept: at time -1 the offset is sin(-2) × -100 ≈ 90.9, so y is restY +
    // 30.9.
    widget.setPosition({current.x, std::sin(2.0f * motion.time) * a + motion.restY - 60.0f});
}
