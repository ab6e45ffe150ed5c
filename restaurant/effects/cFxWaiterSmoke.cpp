/*
 * Draws a two-layer smoke puff: a dark picture and a white child picture that share one position
 * and scale. They drift along a direction at a fixed speed and grow at the growth rate until 1.1.
 * Then they shrink at the same rate until 0.1 and delete themselves. The constructor scatters the
 * start point and registers the puff.
 */
#include "restaurant/effects/cFxWaiterSmoke.h"

#include "engine/config/cIniReader.h"
#include "game/cObjectRegistry.h"
#include "restaurant/effects/effectConfig.h"
#include "restaurant/effects/effectPlacement.h"

cFxWaiterSmoke::cFxWaiterSmoke(cWidget* parent, const cPoint& position, float depth, const cPoint& direction,
                               float speed, float growth)
    : cPicture(parent),
      m_white(nullptr),
      m_direction(direction),
      m_speed(speed),
      m_growth(growth)
{
    const cIniReader& config = effectConfig("Config/fx_waiter_smoke.ini");
    m_white = new cPicture(this);
    load(config, cWideString(L"BLACK"));
    m_white->load(config, cWideString(L"WHITE"));
    // scatterAround adds a random amount to m_growth before any update reads it, so the jitter
    // also speeds up both the swell and the shrink.
    const cPoint placed = scatterAround(position, 5, 2.5f, m_growth);
    setScale(0.2f);
    m_white->setScale(0.5f);
    setPosition(placed);
    m_white->setPosition(placed);
    setDepth(depth + 0.1f);
    m_white->setDepth(depth + 0.2f);
    // Registered once whole: a constructor that throws leaves no entry behind.
    cObjectRegistry<cFxWaiterSmoke>::add(this);
}

cFxWaiterSmoke::~cFxWaiterSmoke()
{
    hide();
    disable();
    cObjectRegistry<cFxWaiterSmoke>::remove(this);
}

void cFxWaiterSmoke::update()
{
    cPicture::update();
    const float dt = getFrameDelta();
    const cPoint position = getPosition() + vec2Scaled(m_direction, m_speed * dt);
    float scale = getScale().x;
    // Phase 0 grows and phase 1 shrinks. Starting at 0.2 with growth 2, the swell reaches 1.1
    // after 0.45 s, and the puff shrinks to 0.1 after another 0.5 s.
    if (m_phase == 0) {
        scale += dt * m_growth;
        if (scale >= 1.1f) {
            scale = 1.1f;
            m_phase = 1;
        }
    } else {
        scale -= dt * m_growth;
        if (scale <= 0.1f) {
            scale = 0.1f;
            deleteLater(this);
        }
    }
    setScale(scale);
    m_white->setScale(scale);
    setPosition(position);
    m_white->setPosition(position);
}
