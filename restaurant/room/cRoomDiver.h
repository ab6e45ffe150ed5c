#pragma once
// The diver of the world-2 room: now and then he rises into a porthole,
// plays his routine there while his window lasts, and sinks away again.
#include "ui/cPicture.h"

class cRoomDiver : public cPicture {
public:
    enum eState : int32_t { stateIdle = 1, stateRising = 2, stateSinking = 4, stateInWindow = 8 };

    explicit cRoomDiver(cWidget* parent);
    ~cRoomDiver() override;

    void update() override;
    // Only while idle.
    void start(const cPoint& from, const cPoint& to, float speed, float windowTime, float cycleGap);
    bool isIdle() const { return m_state == stateIdle; }
    int32_t getState() const { return m_state; }
    int32_t getPhase() const { return m_phase; }
    float getGap() const { return m_gap; }

private:
    void playCycle(float dt);

    float m_speed = 0.0f;
    float m_windowTime = 0.0f;
    float m_cycleGap = 0.0f;
    float m_gap = 0.0f;
    cPoint m_from;
    cPoint m_to;
    int32_t m_state = stateIdle;
    int32_t m_phase = 1;
};
