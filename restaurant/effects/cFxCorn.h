#pragma once
// A popcorn kernel thrown out of the popcorn machine: it flies up and
// sideways, spins, falls back, bounces once and shrinks away.
#include "ui/cPicture.h"

class cFxCorn : public cPicture {
public:
    static constexpr float gravity = 8.0f;
    // Seconds before its end at which a kernel bounces.
    static constexpr float bounceTime = 0.3f;

    // velocity: x the sideways speed (its direction from sign), y > 0 rises.
    cFxCorn(cWidget* parent, const cPoint& position, const cPoint& velocity, int32_t sign, float lifetime);
    ~cFxCorn() override;

    void update() override;

    const cPoint& getVelocity() const { return m_velocity; }
    float getAngle() const { return m_angle; }
    bool hasLanded() const { return m_landed; }

private:
    cPoint m_velocity;
    int32_t m_sign;
    float m_life;
    float m_angle = 0.0f;
    float m_shrinkRate = 0.0f;
    bool m_landed = false;
};
