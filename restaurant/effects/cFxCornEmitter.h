#pragma once
// The invisible source of popcorn kernels over the popcorn machine: while
// active it sways from side to side and throws a kernel at random intervals.
#include "engine/scene/cObject.h"

class cFxCornEmitter : public cObject {
public:
    cFxCornEmitter(cWidget* parent, const cPoint& position, float swayAmplitude, float angleRange, float startSpeed,
                   float maxInterval, float lifetime);
    // Destroys every live kernel, of any emitter.
    ~cFxCornEmitter() override;

    void update() override;

    // 0 to just below the largest value in steps of 1/10000; 0 when the
    // largest value is below one step.
    static float randomFraction(float largest);

    float getSway() const { return m_sway; }
    float getSwayDir() const { return m_swayDir; }
    float getTimer() const { return m_timer; }

private:
    cPoint m_position;
    float m_angleRange;
    float m_maxInterval;
    float m_lifetime;
    float m_swayAmplitude;
    float m_swayDir = 1.0f;
    float m_timer = 0.0f;
    float m_sway = 0.0f;
    float m_startSpeed;
};
