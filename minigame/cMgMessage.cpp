#include "minigame/cMgMessage.h"

#include "game/cObjectRegistry.h"
#include "screens/screenConfig.h"

#include <algorithm>

namespace {

// The sprite flag that marks a picture drawn at a scale other than 1.
constexpr uint32_t scaledFlag = 0x20;

} // namespace

cMgMessage::cMgMessage(cWidget* parent, int32_t kind, const cPoint& position) : cPicture(parent)
{
    load(screenConfig("Config/mg_loop.ini"), cWideString(L"MESSAGES"));
    setPosition(position);
    setAlpha(0);
    setScale(m_scale);
    if (kind == 0)
        setTexture(0, cNarrowString("MiniGame/bonus.dds"));
    // Registered once whole: a constructor that throws leaves no entry behind.
    cObjectRegistry<cMgMessage>::add(this);
}

cMgMessage::~cMgMessage()
{
    hide();
    disable();
    cObjectRegistry<cMgMessage>::remove(this);
}

void cMgMessage::update()
{
    cPicture::update();
    const float dt = getFrameDelta();
    if (m_phase != 3.0f) {
        m_speed += 3.0f * dt;
        m_scale += m_speed * dt;
        m_alpha = std::min(255.0f, m_alpha + 1300.0f * dt);
    }
    if (m_phase == 0.0f) {
        if (m_scale <= 1.0f) {
            m_phase = 1.0f;
            m_speed = -m_speed;
        }
    } else if (m_phase == 1.0f) {
        if (m_scale > 1.3f) {
            m_phase = 2.0f;
            m_speed = -m_speed;
        }
    } else if (m_phase == 2.0f) {
        if (m_scale <= 1.0f) {
            m_phase = 3.0f;
            m_speed = -m_speed;
            m_scale = 1.0f;
        }
    } else {
        m_hold -= dt;
        if (m_hold <= 0.0f) {
            m_hold = 0.0f;
            m_scale += 5.0f * dt;
            if (m_scale > 1.2f)
                m_alpha -= 1300.0f * dt;
            if (m_alpha < 0.0f) {
                m_alpha = 0.0f;
                deleteLater(this);
            }
        }
    }
    setFlag(scaledFlag, m_scale != 1.0f);
    setScale(m_scale);
    setAlpha(static_cast<uint8_t>(std::clamp(m_alpha, 0.0f, 255.0f)));
}
