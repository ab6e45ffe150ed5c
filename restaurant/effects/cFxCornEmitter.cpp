/*
 * Throws popcorn kernels while active. Its spawn point sways between plus and minus the amplitude
 * at 100 units per second, and whenever its timer runs out it throws one cFxCorn with a random
 * side, angle and wait before the next. Going inactive resets the sway and timer, so a kernel
 * leaves on the first active frame after reactivation.
 */
#include "restaurant/effects/cFxCornEmitter.h"

#include "engine/base/cRandom.h"
#include "game/cObjectRegistry.h"
#include "restaurant/effects/cFxCorn.h"

#include <cmath>

cFxCornEmitter::cFxCornEmitter(cWidget* parent, const cPoint& position, float swayAmplitude, float angleRange,
                               float startSpeed, float maxInterval, float lifetime)
    : cObject(parent),
      m_position(position),
      m_angleRange(angleRange),
      m_maxInterval(maxInterval),
      m_lifetime(lifetime),
      m_swayAmplitude(swayAmplitude),
      m_startSpeed(startSpeed)
{
    show();
    enable();
}

cFxCornEmitter::~cFxCornEmitter()
{
    cObjectRegistry<cFxCorn>::destroyAll();
}

float cFxCornEmitter::randomFraction(float largest)
{
    const int r = cRandom::rand();
    const int steps = static_cast<int>(largest * 10000.0f);
    // A range below one step (or negative) would divide by zero.
    if (steps <= 0)
        return 0.0f;
    // For example, a largest value of 0.5 gives 5000 steps and results from 0 to 0.4999.
    return static_cast<float>(static_cast<double>(r % steps) / 10000.0);
}

void cFxCornEmitter::update()
{
    cObject::update();
    if (!isActive()) {
        m_sway = 0.0f;
        m_swayDir = 1.0f;
        m_timer = 0.0f;
        return;
    }
    const float dt = getFrameDelta();
    m_sway += 100.0f * m_swayDir * dt;
    if (m_swayDir < 0.0f && m_sway <= -m_swayAmplitude)
        m_swayDir = 1.0f;
    else if (m_swayDir > 0.0f && m_sway >= m_swayAmplitude)
        m_swayDir = -1.0f;
    m_timer -= dt;
    if (m_timer > 0.0f)
        return;
    // A wait of 0 lets the next active frame throw again.
    m_timer = randomFraction(m_maxInterval);
    const int32_t sign = cRandom::rand() % 2 == 0 ? 1 : -1;
    const float angle = randomFraction(m_angleRange);
    // The angle is measured from straight up: 0 gives (0, speed). Since x is never negative for
    // angles from 0 to pi, the sign alone chooses the side.
    const cPoint velocity(std::sin(angle) * m_startSpeed, std::cos(angle) * m_startSpeed);
    new cFxCorn(this, m_position + cPoint(m_sway, 0.0f), velocity, sign, m_lifetime);
}
