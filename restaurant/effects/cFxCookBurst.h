#pragma once
// The cook's flour cloud: an invisible timer that, once activated, sends
// eighteen puffs out of the pizza table in five waves over 0.7 s, then stays
// silent until it is deactivated and activated again.
#include "engine/base/cPoint.h"
#include "ui/cPicture.h"

class cFxCookBurst : public cPicture {
public:
    static constexpr int32_t waveCount = 5;

    explicit cFxCookBurst(cWidget* parent);
    // Destroys every live puff.
    ~cFxCookBurst() override;

    void update() override;
    // The cook's depth changes pass down to here and stop: the burst and its
    // puffs keep the depth that place gave them.
    void setDepth(const float& depth) override;
    void place(const cPoint& point, float depth);

    int32_t getStage() const { return m_stage; }
    float getTimer() const { return m_timer; }

private:
    void sendWave(int32_t wave);

    float m_baseDepth = 0.0f;
    cPoint m_basePoint;
    int32_t m_stage = 0;
    float m_timer = 0.0f;
};
