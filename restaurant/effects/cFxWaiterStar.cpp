/*
 * Draws a sparkle that plays the animation of its config's COMMON section from a start point
 * scattered around the given point. It drifts along its direction at a fixed speed and shrinks at
 * a fixed rate. When its scale reaches 0.1 it deletes itself. It is registered so the level can
 * destroy all live sparkles at once.
 */
#include "restaurant/effects/cFxWaiterStar.h"

#include "engine/config/cIniReader.h"
#include "engine/scene/depthBands.h"
#include "game/cObjectRegistry.h"
#include "restaurant/effects/effectConfig.h"
#include "restaurant/effects/effectPlacement.h"

cFxWaiterStar::cFxWaiterStar(cWidget* parent, const cPoint& position, const cPoint& direction, float speed,
                             float shrink)
    : cPicture(parent),
      m_direction(direction),
      m_speed(speed),
      m_shrink(shrink)
{
    const cIniReader& config = effectConfig("Config/fx_waiter_star.ini");
    const cWideString section(L"COMMON");
    load(config, section);
    cAnimationDescription animation;
    readAnimationParams(config, section, animation);
    startLayerAnimation(0, animation, originStart, 0.0f);
    // The offset is up to 14 units per axis. A distance of 10 or more adds up to about 2 to the
    // shrink rate; a smaller one adds at most 0.5.
    setPosition(scatterAround(position, 15, 10.0f, m_shrink));
    // On the floor under everything that stands: he never runs behind his own sparkles.
    setDepth(depthband::kFloorTrail);
    // Registered once whole: a constructor that throws leaves no entry behind.
    cObjectRegistry<cFxWaiterStar>::add(this);
}

cFxWaiterStar::~cFxWaiterStar()
{
    hide();
    disable();
    cObjectRegistry<cFxWaiterStar>::remove(this);
}

void cFxWaiterStar::update()
{
    cPicture::update();
    const float dt = getFrameDelta();
    const cPoint position = getPosition() + vec2Scaled(m_direction, m_speed * dt);
    float scale = getScale().x - dt * m_shrink;
    if (scale <= 0.1f) {
        scale = 0.1f;
        deleteLater(this);
    }
    setScale(scale);
    setPosition(position);
}
