/*
 * Fades a hint cloud in and out. startAppear or startDisappear chooses a member-function step, and
 * update runs that step each frame until it finishes and clears itself. Both steps first wait out
 * a shared delay, then move the alpha at a speed set in load until it reaches the target.
 * Appearing shows and enables the cloud; disappearing hides and disables it at the end. The timing
 * comes from the config's appear and disappear section.
 */
#include "ui/cHintCloud.h"

#include "engine/config/cConfigSection.h"
#include "engine/resources/cResourceManager.h"

#include <algorithm>

cHintCloud::cHintCloud(cWidget* parent) : cBubble(parent)
{
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHintCloud::load(*resources->getIniFile(cNarrowString("Config/cloud.ini")), cWideString(L"CLOUD"));
}

cHintCloud::~cHintCloud() = default;

void cHintCloud::update()
{
    if (m_step)
        (this->*m_step)();
    cPicture::update();
}

void cHintCloud::load(const cIniReader& ini, const cWideString& section)
{
    cBubble::load(ini, section);
    const cConfigSection timing(ini, cWideString(L"APPEAR_DISAPPEAR_PARAM"));
    timing.get("appear_delay_time", m_appearDelay);
    timing.get("disappear_delay_time", m_disappearDelay);
    // The first appearance waits the appear delay.
    m_delayLeft = m_appearDelay;
    timing.get("start_alpha", m_startAlpha);
    m_fullAlpha = static_cast<float>(getVertexAlpha(0));
    timing.get("alpha_appear_time", m_fadeTime);
    if (m_fadeTime > 0.0f) {
        // Example: a start of 0, a full alpha of 255 and a fade time of 0.5 give speeds of 510 and
        // -510 per second.
        m_fadeInSpeed = (m_fullAlpha - m_startAlpha) / m_fadeTime;
        m_fadeOutSpeed = (m_startAlpha - m_fullAlpha) / m_fadeTime;
        m_alpha = m_startAlpha;
    } else {
        m_alpha = m_fullAlpha;
    }
}

void cHintCloud::startAppear()
{
    m_step = &cHintCloud::appearStep;
}

void cHintCloud::startDisappear()
{
    m_step = &cHintCloud::disappearStep;
}

bool cHintCloud::fadeStep(float speed, float target, bool showing)
{
    const float dt = getFrameDelta();
    m_delayLeft -= dt;
    if (m_delayLeft > 0.0f)
        return false;
    m_delayLeft = 0.0f;
    if (showing) {
        show();
        enable();
    }
    m_alpha += speed * dt;
    bool finished = false;
    if ((speed > 0.0f && m_alpha >= target) || (speed < 0.0f && m_alpha <= target)) {
        m_alpha = target;
        finished = true;
    } else if (speed == 0.0f) {
        finished = true;
    }
    // A start alpha outside 0..255 must not wrap around.
    setAlpha(static_cast<uint8_t>(std::clamp(m_alpha, 0.0f, 255.0f)));
    return finished;
}

void cHintCloud::appearStep()
{
    deactivate();
    // Once the alpha is full, the delay is loaded for the disappearance that follows.
    if (fadeStep(m_fadeInSpeed, m_fullAlpha, true)) {
        m_delayLeft = m_disappearDelay;
        m_step = nullptr;
    }
}

void cHintCloud::disappearStep()
{
    deactivate();
    if (fadeStep(m_fadeOutSpeed, m_startAlpha, false)) {
        m_delayLeft = m_appearDelay;
        hide();
        disable();
        m_step = nullptr;
    }
}
