/*
 * Steps one logo through its states once a frame in update. start arms it, and the next update
 * shows it fully transparent. The opacity then climbs by the frame delta over the appear time,
 * stays for the sleep time, and falls over the disappear time until the picture hides as finished.
 * A skip swaps in the skip time and jumps straight to fading out.
 */
#include "game/cLogoPicture.h"

#include "game/cLogoScreen.h"

#include <algorithm>

cLogoPicture::cLogoPicture(cLogoScreen& owner) : cPicture(&owner), m_owner(owner)
{
    hide();
    disable();
}

void cLogoPicture::setTiming(float appear, float sleep, float disappear, float skip)
{
    m_appearTime = appear;
    m_sleepTime = sleep;
    m_disappearTime = disappear;
    m_skipTime = skip;
}

void cLogoPicture::skip()
{
    // Only a picture under way fades out; an idle or finished one stays as it is.
    if (m_state == stateIdle || m_state == stateFinished)
        return;
    // A skip while appearing fades out from the opacity reached so far, not from full.
    m_disappearTime = m_skipTime;
    m_state = stateDisappearing;
}

bool cLogoPicture::takesPress(const cPoint&) const
{
    return isVisible() && isEnabled();
}

void cLogoPicture::onRelease()
{
    m_owner.skip();
}

void cLogoPicture::setOpacity(float value)
{
    m_fade = std::clamp(value, 0.0f, 1.0f);
    setAlpha(static_cast<uint8_t>(255.0f * m_fade));
}

void cLogoPicture::update()
{
    cPicture::update();
    if (m_state == stateIdle)
        return;
    const float dt = getFrameDelta();
    switch (m_state) {
    case stateStart:
        setOpacity(0.0f);
        show();
        enable();
        m_state = stateAppearing;
        break;
    case stateAppearing:
        if (m_fade >= 1.0f) {
            m_elapsed = 0.0f;
            m_state = stateShowing;
        } else {
            // With an appear time of 0.5 s and a 0.1 s frame, each update adds 0.2. An appear time
            // of 0 reaches full in one frame, and setOpacity clamps any overshoot to 1.
            setOpacity(m_fade + (m_appearTime == 0.0f ? 1.0f : dt / m_appearTime));
        }
        break;
    case stateShowing:
        if (m_elapsed <= m_sleepTime)
            m_elapsed += dt;
        else
            m_state = stateDisappearing;
        break;
    case stateDisappearing:
        if (m_fade <= 0.0f) {
            m_state = stateFinished;
            hide();
        } else {
            setOpacity(m_fade - (m_disappearTime == 0.0f ? 1.0f : dt / m_disappearTime));
        }
        break;
    default: break;
    }
}
