/*
 * Owns a picture and up to two arrow pictures and fades them together. startAppear or
 * startDisappear picks a step method that update runs each frame until it finishes. Appearing
 * shows the layer, raises alpha at 1600 per second and shrinks the scale from 1.3 to 1.
 * Disappearing does the reverse and hides the layer at the end. A separate pulse briefly swells
 * the arrows only.
 */
#include "restaurant/level/cHintLayer.h"

#include "ui/cPicture.h"

#include <algorithm>
#include <cmath>

cHintLayer::cHintLayer(cWidget* parent) : cObject(parent) {}

cHintLayer::~cHintLayer() = default;

void cHintLayer::update()
{
    const float dt = getFrameDelta();
    // Arrows keep moving while the hint is hidden, so they never jump when it shows.
    for (cPicture* arrow : {m_firstArrow.get(), m_secondArrow.get()})
        if (arrow)
            arrow->advanceAnimation(dt);
    // A null handler means no fade is running; the arrows still animate and pulse.
    if (m_stepHandler)
        (this->*m_stepHandler)();
    pulseStep(dt);
    cObject::update();
}

void cHintLayer::pulse()
{
    m_pulseLeft = pulseLength;
}

void cHintLayer::pulseStep(float dt)
{
    if (m_pulseLeft <= 0.0f)
        return;
    m_pulseLeft = std::max(m_pulseLeft - dt, 0.0f);
    // Up and back down once; the last frame leaves the arrows at the layer's scale.
    const float swell =
        m_pulseLeft > 0.0f ? pulseGrowth * std::sin(3.14159265f * (1.0f - m_pulseLeft / pulseLength)) : 0.0f;
    const float scale = m_scale * (1.0f + swell);
    for (cPicture* arrow : {m_firstArrow.get(), m_secondArrow.get()}) {
        if (!arrow)
            continue;
        arrow->setFlag(spriteUseFiltering, scale != 1.0f);
        arrow->setScale(scale);
    }
}

bool cHintLayer::hasShownArrow() const
{
    for (const cPicture* arrow : {m_firstArrow.get(), m_secondArrow.get()})
        if (arrow && arrow->isVisible())
            return true;
    return false;
}

void cHintLayer::startAppear()
{
    m_stepHandler = &cHintLayer::appearStep;
    m_finished = false;
}

void cHintLayer::startDisappear()
{
    m_stepHandler = &cHintLayer::disappearStep;
    m_finished = false;
}

void cHintLayer::setPicture(std::unique_ptr<cPicture> picture)
{
    m_picture = std::move(picture);
}

void cHintLayer::setFirstArrow(std::unique_ptr<cPicture> arrow)
{
    m_firstArrow = std::move(arrow);
}

void cHintLayer::setSecondArrow(std::unique_ptr<cPicture> arrow)
{
    m_secondArrow = std::move(arrow);
}

void cHintLayer::appearStep()
{
    const float dt = getFrameDelta();
    if (!isVisible()) {
        show();
        enable();
    }
    // From alpha 0 the fade takes about 0.16 s. Over that time the scale drops by 2 per second, so
    // from 1.3 it reaches 1 after 0.15 s and is held there.
    m_alpha += alphaRate * dt;
    m_scale -= scaleRate * dt;
    if (m_scale <= 1.0f)
        m_scale = 1.0f;
    // Full alpha ends the step even if the scale has not settled, so the scale is forced to 1
    // here.
    if (m_alpha >= 255.0f) {
        m_alpha = 255.0f;
        m_scale = 1.0f;
        m_stepHandler = nullptr;
        m_finished = true;
    }
    apply();
}

void cHintLayer::disappearStep()
{
    const float dt = getFrameDelta();
    m_alpha -= alphaRate * dt;
    m_scale += scaleRate * dt;
    if (m_scale >= largeScale)
        m_scale = largeScale;
    if (m_alpha <= 0.0f) {
        m_alpha = 0.0f;
        m_scale = largeScale;
        m_stepHandler = nullptr;
        m_finished = true;
        hide();
        disable();
    }
    apply();
}

void cHintLayer::apply()
{
    for (cPicture* picture : {m_picture.get(), m_firstArrow.get(), m_secondArrow.get()}) {
        if (!picture)
            continue;
        picture->setFlag(spriteUseFiltering, m_scale != 1.0f);
        picture->setAlpha(static_cast<uint8_t>(m_alpha));
        picture->setScale(m_scale);
    }
}
