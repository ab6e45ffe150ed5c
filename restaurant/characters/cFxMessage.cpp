/*
 * Drives the goal or expert picture through four phases kept as a float: a shrink from 1.5 to 1, a
 * rebound past 1.3, a settle back to 1, then a 0.7 s rest before it swells, fades and deletes
 * itself. Each frame writes scale, alpha and the scaled flag back to the picture.
 */
#include "restaurant/characters/cFxMessage.h"

#include "engine/core/cIniReader.h"
#include "game/cObjectRegistry.h"
#include "restaurant/characters/effectConfig.h"

#include <algorithm>

namespace {

// The sprite's transform flag kept clear while the picture rests at scale 1.
constexpr uint32_t scaledFlag = 32;

} // namespace

cFxMessage::cFxMessage(cWidget* parent, int32_t kind, const cPoint& position) : cPicture(parent)
{
    load(effectConfig("Config/fx_message.ini"), cWideString(L"COMMON"));
    setPosition(position);
    setAlpha(0);
    setScale(m_scale);
    // Any other kind sets no picture here.
    if (kind == kindGoal)
        setPicture(cNarrowString("Game/Effects/goal.dds"));
    else if (kind == kindExpert)
        setPicture(cNarrowString("Game/Effects/expert.dds"));
    // Registered once whole: a constructor that throws leaves no entry behind.
    cObjectRegistry<cFxMessage>::add(this);
}

cFxMessage::~cFxMessage()
{
    hide();
    disable();
    cObjectRegistry<cFxMessage>::remove(this);
}

void cFxMessage::update()
{
    cPicture::update();
    const float dt = getFrameDelta();
    // Speed gains 3 per second outside the rest, so the opening shrink at -4 slows, the rebound
    // speeds up and the settle slows. Alpha reaches 255 after about 0.2 s.
    if (m_phase != 3.0f) {
        m_scaleSpeed += dt * 3.0f;
        m_scale += dt * m_scaleSpeed;
        m_alpha = std::min(m_alpha + dt * 1300.0f, 255.0f);
    }
    if (m_phase == 0.0f && m_scale <= 1.0f) {
        m_phase = 1.0f;
        m_scaleSpeed = -m_scaleSpeed;
    } else if (m_phase == 1.0f && m_scale > 1.3f) {
        m_phase = 2.0f;
        m_scaleSpeed = -m_scaleSpeed;
    } else if (m_phase == 2.0f && m_scale <= 1.0f) {
        m_phase = 3.0f;
        m_scaleSpeed = -m_scaleSpeed;
        // Snapping to exactly 1 lets the flag below clear during the rest.
        m_scale = 1.0f;
    }
    if (m_phase == 3.0f) {
        m_hold -= dt;
        if (m_hold <= 0.0f) {
            m_hold = 0.0f;
            m_scale += dt * 5.0f;
            if (m_scale > 1.2f) {
                m_alpha -= dt * 1300.0f;
                if (m_alpha < 0.0f) {
                    m_alpha = 0.0f;
                    deleteLater(this);
                }
            }
        }
    }
    setTransformFlag(scaledFlag, m_scale != 1.0f);
    setScale(m_scale);
    setAlpha(static_cast<uint8_t>(m_alpha));
}
