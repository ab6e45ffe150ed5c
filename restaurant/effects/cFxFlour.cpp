/*
 * Drives one puff from its cFlourDesc. Each frame moves the position by direction times speed and
 * changes scale, angle and alpha by their rates, then changes each rate by its acceleration. apply
 * shows the result. The puff deletes itself once alpha reaches zero.
 */
#include "restaurant/effects/cFxFlour.h"

#include "engine/config/cIniReader.h"
#include "game/cObjectRegistry.h"
#include "restaurant/effects/effectConfig.h"

#include <algorithm>
#include <cmath>

cFxFlour::cFxFlour(cWidget* parent, const cFlourDesc& description) : cPicture(parent), m_state(description)
{
    load(effectConfig("Config/fx_flour.ini"), cWideString(L"COMMON"));
    setDepth(m_state.depth);
    setFlag(spriteUseFiltering, true);
    apply();
    // Registered once whole: a constructor that throws leaves no entry behind.
    cObjectRegistry<cFxFlour>::add(this);
}

cFxFlour::~cFxFlour()
{
    hide();
    disable();
    cObjectRegistry<cFxFlour>::remove(this);
}

void cFxFlour::apply()
{
    setPosition(m_state.position);
    setScale(m_state.scale);
    setRotation(m_state.angle);
    // Truncated and clamped before the byte cast, so 127.9 shows as 127 and no value wraps around.
    setAlpha(static_cast<uint8_t>(std::clamp(std::trunc(m_state.alpha), 0.0f, 255.0f)));
}

void cFxFlour::update()
{
    cPicture::update();
    const float dt = getFrameDelta();
    cFlourDesc& s = m_state;
    s.position += vec2Scaled(s.direction, s.speed * dt);
    s.speed += s.speedRate * dt;

    s.scale += s.scaleRate * dt;
    s.scaleRate += s.scaleAccel * dt;
    // The cap, together with the rate floored at 0, means a puff grows to its size and stays
    // there, never shrinking.
    if (s.scale > s.maxScale)
        s.scale = s.maxScale;
    if (s.scaleRate <= 0.0f)
        s.scaleRate = 0.0f;

    s.angle += s.angleRate * dt;
    s.angleRate += s.angleAccel * dt;
    // Wraps by resetting to 0 or 360, not by subtracting a full turn.
    if (s.angle > 360.0f)
        s.angle = 0.0f;
    else if (s.angle < 0.0f)
        s.angle = 360.0f;

    s.alpha += s.alphaRate * dt;
    s.alphaRate += s.alphaAccel * dt;
    // At full opacity a rate of -280 fades a puff out in about 0.91 s, and a rate of -100 in 2.55
    // s.
    if (s.alpha <= 0.0f) {
        s.alpha = 0.0f;
        deleteLater(this);
    }
    apply();
}
