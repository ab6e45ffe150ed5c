/*
 * Drives the pop each frame from scale, speed and phase. From scale 1.5 and speed -4, with speed
 * growing by 3 per second, the picture shrinks to 1, grows past 1.3, shrinks back to 1 and snaps
 * there in phase 3, while alpha rises 1300 per second to 255. In phase 3 it waits 0.7 s, swells 5
 * per second, fades once past 1.2 and deletes itself when alpha drops below 0.
 */
#include "ui/cPopPicture.h"

#include <algorithm>

cPopPicture::cPopPicture(cWidget* parent, bool restsOnArrival) : cPicture(parent), m_restsOnArrival(restsOnArrival) {}

cPopPicture::~cPopPicture()
{
    hide();
    disable();
}

void cPopPicture::start(const cPoint& position)
{
    setPosition(position);
    setAlpha(0);
    setScale(m_scale);
}

void cPopPicture::update()
{
    cPicture::update();
    const float dt = getFrameDelta();
    bool arrived = false;
    if (m_phase != 3.0f) {
        m_speed += 3.0f * dt;
        m_scale += m_speed * dt;
        m_alpha = std::min(255.0f, m_alpha + 1300.0f * dt);
    }
    if (m_phase == 0.0f && m_scale <= 1.0f) {
        m_phase = 1.0f;
        m_speed = -m_speed;
    } else if (m_phase == 1.0f && m_scale > 1.3f) {
        m_phase = 2.0f;
        m_speed = -m_speed;
    } else if (m_phase == 2.0f && m_scale <= 1.0f) {
        m_phase = 3.0f;
        m_speed = -m_speed;
        m_scale = 1.0f;
        arrived = true;
    }
    // On the frame the bounce ends, the wait counts down only when restsOnArrival is set.
    if (m_phase == 3.0f && (m_restsOnArrival || !arrived)) {
        m_hold -= dt;
        if (m_hold <= 0.0f) {
            m_hold = 0.0f;
            m_scale += 5.0f * dt;
            if (m_scale > 1.2f) {
                m_alpha -= 1300.0f * dt;
                if (m_alpha < 0.0f) {
                    m_alpha = 0.0f;
                    deleteLater(this);
                }
            }
        }
    }
    setFlag(spriteUseFiltering, m_scale != 1.0f);
    setScale(m_scale);
    setAlpha(static_cast<uint8_t>(std::clamp(m_alpha, 0.0f, 255.0f)));
}
