#include "minigame/cMgScoreText.h"

#include "game/cObjectRegistry.h"
#include "screens/screenConfig.h"

#include <algorithm>

cMgScoreText::cMgScoreText(cWidget* parent, const cWideString& text, const cPoint& position, uint32_t rgb)
    : cText(parent)
{
    load(screenConfig("Config/mg_loop.ini"), cWideString(L"TEXT_SCORE"));
    hide();
    disable();
    // Neither left nor right: centred on its position.
    setAlign(0);
    setLineSpacing(20);
    setString(text);
    setPosition(position);
    setColor(rgb);
    setAlpha(0);
    cObjectRegistry<cMgScoreText>::add(this);
}

cMgScoreText::~cMgScoreText()
{
    hide();
    disable();
    cObjectRegistry<cMgScoreText>::remove(this);
}

bool cMgScoreText::roomAbove() const
{
    const float y = getPosition().y;
    for (const cMgScoreText* other : cObjectRegistry<cMgScoreText>::instances()) {
        if (other == this)
            continue;
        const float otherY = other->getPosition().y;
        if (otherY < y && y < otherY + spacing)
            return false;
    }
    return true;
}

void cMgScoreText::update()
{
    if (m_waiting) {
        if (!roomAbove())
            return;
        m_waiting = false;
        show();
        enable();
        // It rises from the next frame on: texts made at one point all see
        // each other still there, whichever of them updates first.
        return;
    }
    cText::update();
    const float dt = getFrameDelta();
    cPoint position = getPosition();
    m_alpha += static_cast<float>(m_direction) * m_fadeSpeed * dt;
    position.y -= m_riseSpeed * dt;
    if (m_alpha >= 255.0f) {
        m_alpha = 255.0f;
        m_direction = -1;
    } else if (m_alpha <= 0.0f) {
        m_alpha = 0.0f;
        // Only a text that has faded out ends: a frame without time right
        // after it appeared must not end one that was never seen.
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

void destroyMgScoreTexts()
{
    cObjectRegistry<cMgScoreText>::destroyAll();
}
