#include "restaurant/effects/cFxCorn.h"

#include "engine/base/cRandom.h"
#include "engine/config/cIniReader.h"
#include "engine/sprites/cAnimationDescription.h"
#include "game/cObjectRegistry.h"
#include "restaurant/room/roomHelpers.h"

#include <algorithm>

namespace {

// Kernels fly in front of the machine they pop from, a lower one over a
// higher one, but under whatever stands in front of the machine: the
// machine's depth, then a thousandth of the kernel's height on the screen.
float kernelDepth(const cWidget* parent, float y)
{
    for (const cWidget* widget = parent; widget; widget = widget->getParent())
        if (const auto* machine = dynamic_cast<const cDrawable*>(widget))
            return machine->getDepth() + 1.0f + std::clamp(y, 0.0f, 600.0f) / 1000.0f;
    return 1.0f + std::clamp(y, 0.0f, 600.0f) / 1000.0f;
}

} // namespace

cFxCorn::cFxCorn(cWidget* parent, const cPoint& position, const cPoint& velocity, int32_t sign, float lifetime)
    : cPicture(parent),
      m_velocity(velocity),
      m_sign(sign),
      m_life(lifetime)
{
    // Without its file a kernel still flies, unseen: the machine must not stop the level.
    const cIniReader* config = room::roomConfig("Config/fx_corn.ini");
    const cWideString section(L"COMMON");
    cAnimationDescription animation;
    if (config) {
        load(*config, section);
        readAnimationParams(*config, section, animation);
    }
    animation.frameCount = std::max<uint32_t>(animation.frameCount, 1);
    startLayerAnimation(0, animation, originStart, 0.0f);
    setScale(static_cast<float>(cRandom::rand() % 7000) / 10000.0f + 0.5f);
    setPosition(position);
    setDepth(kernelDepth(getParent(), position.y));
    // Registered once whole: a constructor that throws leaves no entry behind.
    cObjectRegistry<cFxCorn>::add(this);
}

cFxCorn::~cFxCorn()
{
    hide();
    disable();
    cObjectRegistry<cFxCorn>::remove(this);
}

void cFxCorn::update()
{
    cPicture::update();
    const float dt = getFrameDelta();
    cPoint position = getPosition();
    const float sign = static_cast<float>(m_sign);

    m_angle += 1000.0f * sign * m_velocity.x * dt;
    if (m_sign < 0 && m_angle <= 0.0f)
        m_angle = 360.0f;
    else if (m_sign > 0 && m_angle >= 360.0f)
        m_angle = 0.0f;

    position.y -= 180.0f * m_velocity.y * dt;
    m_velocity.y -= gravity * dt;
    position.x += 180.0f * sign * m_velocity.x * dt;
    m_velocity.x = std::max(m_velocity.x - m_velocity.x * dt, 0.0f);

    m_life -= dt;
    if (m_life <= 0.0f) {
        m_life = 0.0f;
        deleteLater(this);
    }
    if (m_life <= bounceTime) {
        if (!m_landed) {
            m_velocity.y = -m_velocity.y / 2.0f;
            m_velocity.x = std::max(m_velocity.x / 1.5f, 0.0f);
            m_landed = true;
            m_shrinkRate = getScale().x / 0.5f;
        }
        const cPoint scale = getScale();
        setScaleXY(cPoint(scale.x - m_shrinkRate * dt, scale.y - m_shrinkRate * dt));
    }
    advanceAnimation(dt * sign);
    setPosition(position);
    setRotation(m_angle);
    setDepth(kernelDepth(getParent(), position.y));
}
