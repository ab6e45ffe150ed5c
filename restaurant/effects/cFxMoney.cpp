/*
 * Draws a coin that flies from its start along a unit direction at 500 units per second and fades
 * out, deleting itself once its alpha reaches zero. The constructor loads the COMMON section of
 * the money config and the gold or silver picture, then registers the coin so the level can count
 * live coins and destroy them all.
 */
#include "restaurant/effects/cFxMoney.h"

#include "engine/config/cIniReader.h"
#include "engine/log/gameLog.h"
#include "game/cObjectRegistry.h"
#include "restaurant/effects/effectConfig.h"

#include <cmath>

cFxMoney::cFxMoney(cWidget* parent, bool gold, const cPoint& start, const cPoint& direction, float depth)
    : cPicture(parent),
      m_direction(direction),
      m_position(start)
{
    // A zero direction has no length to divide by: the coin then fades where it is.
    if (!std::isfinite(m_direction.x) || !std::isfinite(m_direction.y) || pointEquals(m_direction, cPoint())) {
        gameLog(cNarrowString("A coin was given no direction; it stays in place"));
        m_direction = cPoint();
    }
    vec2Normalize(m_direction);
    load(effectConfig("Config/fx_money.ini"), cWideString(L"COMMON"));
    setPicture(
        cNarrowString(gold ? "Game/Worlds/Common/Items/money_gold.dds" : "Game/Worlds/Common/Items/money_silver.dds"));
    setDepth(depth);
    setPosition(m_position);
    setAlpha(255);
    // Registered once whole: a constructor that throws leaves no entry behind.
    cObjectRegistry<cFxMoney>::add(this);
}

cFxMoney::~cFxMoney()
{
    hide();
    disable();
    cObjectRegistry<cFxMoney>::remove(this);
}

void cFxMoney::update()
{
    cPicture::update();
    const float dt = getFrameDelta();
    m_position += vec2Scaled(m_direction, 500.0f * dt);
    // Alpha falls by 5000 per second, so from 255 it reaches zero after about 0.051 s. It is held
    // at zero before the uint8_t cast, so the cast never wraps.
    m_alpha -= dt * 5000.0f;
    if (m_alpha <= 0.0f) {
        m_alpha = 0.0f;
        deleteLater(this);
    }
    setAlpha(static_cast<uint8_t>(m_alpha));
    setPosition(m_position);
}
