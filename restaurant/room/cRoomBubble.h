#pragma once
// A bubble rising in a porthole of the world-2 room, swaying from side to
// side; the bigger ones shrink as they rise.
#include "ui/cPicture.h"

class cRoomBubble : public cPicture {
public:
    // shrinkTo 0: never shrinks.
    cRoomBubble(cWidget* parent, float scale, float shrinkTo, float speed, const cPoint& position,
                const cPoint& direction, float amplitude);
    ~cRoomBubble() override;

    void update() override;

    const cPoint& getDirection() const { return m_direction; }
    float getShrinkTo() const { return m_shrinkTo; }
    float getSpeed() const { return m_speed; }

private:
    float m_speed;
    cPoint m_direction;
    cPoint m_side;
    float m_shrinkTo;
    float m_sway;
    float m_amplitude;
    float m_swayDir = -1.0f;
};
