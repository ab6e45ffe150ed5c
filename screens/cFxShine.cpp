/*
 * A sparkle picture that lives for life_time seconds of scaled frame time. In the first half it
 * grows from min to max scale, fades in from 0 to 255 and turns one way; in the second half it
 * shrinks, fades out and turns back. It deletes itself once its elapsed time reaches its life. It
 * registers in cObjectRegistry so that its panel can destroy any sparkle still left.
 */
#include "screens/cFxShine.h"

#include "engine/config/cConfigSection.h"
#include "game/cObjectRegistry.h"
#include "restaurant/effects/effectConfig.h"

#include <algorithm>
#include <cmath>

namespace {

// A shine outlives its panel long before a minute is out.
constexpr float maxLifeTime = 60.0f;

} // namespace

cFxShine::cFxShine(cWidget* parent) : cPicture(parent)
{
    const cIniReader& ini = effectConfig("Config/gm_continue_panel.ini");
    load(ini, L"SHINE");
    setTexture(0, cNarrowString("Game/Interface/star01.dds"));
    const cConfigSection config(ini, L"SHINE");
    config.get("life_time", m_lifeTime);
    config.get("min_scale", m_minScale);
    config.get("max_scale", m_maxScale);
    // A life of 0 ends at the first frame, turning nowhere.
    m_lifeTime = config.clamped("life_time", m_lifeTime, 0.0f, maxLifeTime);
    // Each half of the life turns a full 360 degrees. For example, a life of 2 gives a half of 1
    // and a speed of 360 degrees per second.
    m_rotationSpeed = m_lifeTime > 0.0f ? 360.0f / (m_lifeTime / 2.0f) : 0.0f;
    setScale(m_minScale);
    cObjectRegistry<cFxShine>::add(this);
}

cFxShine::~cFxShine()
{
    hide();
    disable();
    cObjectRegistry<cFxShine>::remove(this);
}

void cFxShine::update()
{
    cPicture::update();
    const float t = getScaledFrameDelta();
    m_elapsed += t;
    const float half = m_lifeTime / 2.0f;
    float scale = m_maxScale;
    float alpha = 0.0f;
    // Worked example: life 2, scales 0.5 to 1.5, elapsed 0.5. Then f is 0.5, the scale is 1.0 and
    // alpha is 127.5. With a life of 0 both branches are skipped: the sparkle draws at max scale
    // with alpha 0 and ends this frame.
    if (half > 0.0f && m_elapsed <= half) {
        const float f = std::min(1.0f, m_elapsed / half);
        scale = m_minScale + (m_maxScale - m_minScale) * f;
        alpha = 255.0f * f;
        m_rotation -= t * m_rotationSpeed;
    } else if (half > 0.0f) {
        // At elapsed 1.5 of a life of 2, f is 0.5, so the scale is back at the middle and alpha is
        // 127.5 on its way down.
        const float f = std::min(1.0f, m_elapsed / half - 1.0f);
        scale = m_maxScale - (m_maxScale - m_minScale) * f;
        alpha = (1.0f - f) * 255.0f;
        m_rotation += t * m_rotationSpeed;
    }
    setScale(scale);
    // Truncating and clamping keep the cast to uint8_t within 0 to 255.
    setAlpha(static_cast<uint8_t>(std::clamp(std::trunc(alpha), 0.0f, 255.0f)));
    setRotation(m_rotation);
    if (m_elapsed >= m_lifeTime)
        deleteLater(this);
}
