#include "restaurant/characters/cFxFlyScore.h"

#include "engine/core/cIniReader.h"
#include "game/cObjectRegistry.h"
#include "restaurant/characters/effectConfig.h"

cFxFlyScore::cFxFlyScore(cWidget* parent, const cWideString& text, const cPoint& position, uint32_t rgb)
    : cText(parent)
{
    load(effectConfig("Config/fx_fly_score.ini"), cWideString(L"COMMON"));
    hide();
    disable();
    setLayoutMode(0);
    setSize(20);
    setString(text);
    setPosition(position);
    setColor(rgb);
    setAlpha(0);
    // Registered once whole: a constructor that throws leaves no entry behind.
    cObjectRegistry<cFxFlyScore>::add(this);
}

cFxFlyScore::~cFxFlyScore()
{
    hide();
    disable();
    cObjectRegistry<cFxFlyScore>::remove(this);
}

bool cFxFlyScore::roomAbove() const
{
    const float y = getPosition().y;
    for (const cFxFlyScore* other : cObjectRegistry<cFxFlyScore>::instances()) {
        if (other == this)
            continue;
        const float otherY = other->getPosition().y;
        if (otherY < y && y < otherY + spacing)
            return false;
    }
    return true;
}

void cFxFlyScore::update()
{
    if (m_waiting) {
        if (!roomAbove())
            return;
        m_waiting = false;
        show();
        enable();
    }
    cText::update();
    const float dt = getFrameDelta();
    m_alpha += dt * static_cast<float>(m_direction) * m_alphaRate;
    cPoint position = getPosition();
    position.y -= dt * m_speed;

    if (m_alpha >= 255.0f) {
        m_alpha = 255.0f;
        m_direction = -1;
    } else if (m_alpha <= 0.0f) {
        m_alpha = 0.0f;
        // Only a score that has faded out ends: a first frame without time
        // (a paused game) must not end one that was never seen.
        if (m_direction < 0)
            deleteLater(this);
    }
    if (m_direction < 0) {
        m_speed -= dt * 10.0f;
        m_alphaRate += dt * 100.0f;
    }
    setAlpha(static_cast<uint8_t>(m_alpha));
    setPosition(position);
}
