#include "ui/cRisingText.h"

#include <algorithm>

cRisingText::cRisingText(cWidget* parent, float spacing, bool risesWhenShown)
    : cText(parent),
      m_spacing(spacing),
      m_risesWhenShown(risesWhenShown)
{
}

cRisingText::~cRisingText()
{
    hide();
    disable();
}

void cRisingText::start(const cWideString& text, const cPoint& position, uint32_t rgb)
{
    hide();
    disable();
    setString(text);
    setPosition(position);
    setColor(rgb);
    setAlpha(0);
}

void cRisingText::update()
{
    if (m_waiting) {
        if (!roomAbove())
            return;
        m_waiting = false;
        show();
        enable();
        if (!m_risesWhenShown)
            return;
    }
    cText::update();
    const float dt = getFrameDelta();
    cPoint position = getPosition();
    position.y = std::max(position.y - m_riseSpeed * dt, m_ceiling);
    if (m_direction > 0 && m_alpha >= 255.0f) {
        // Held at full strength; the rise goes on.
        m_holdTime -= dt;
        if (m_holdTime <= 0.0f)
            m_direction = -1;
    } else {
        m_alpha += static_cast<float>(m_direction) * m_fadeSpeed * dt;
    }
    if (m_alpha >= 255.0f) {
        m_alpha = 255.0f;
        if (m_holdTime <= 0.0f)
            m_direction = -1;
    } else if (m_alpha <= 0.0f) {
        m_alpha = 0.0f;
        // Only a text that has faded out ends: a frame without time right
        // after it appeared (a paused game) must not end one never seen.
        if (m_direction < 0)
            deleteLater(this);
    }
    if (m_direction < 0) {
        m_riseSpeed -= 10.0f * dt;
        m_fadeSpeed += 100.0f * dt;
    }
    setAlpha(static_cast<uint8_t>(std::clamp(m_alpha, 0.0f, 255.0f)));
    setPosition(position);
}
