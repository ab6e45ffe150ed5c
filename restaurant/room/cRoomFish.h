#pragma once
// A fish crossing the portholes of the world-2 room; faster fish flap faster.
#include "ui/cPicture.h"

class cRoomFish : public cPicture {
public:
    // direction +1 swims to growing x, -1 to falling x (drawn mirrored); kind 1 or 2.
    cRoomFish(cWidget* parent, int32_t direction, float speed, float ratio, int32_t kind, const cPoint& target);
    ~cRoomFish() override;

    void update() override;

    int32_t getDirection() const { return m_direction; }
    float getSpeed() const { return m_speed; }
    float getRatio() const { return m_ratio; }
    const cPoint& getTarget() const { return m_target; }

private:
    int32_t m_direction;
    float m_speed;
    float m_ratio;
    cPoint m_target;
};
