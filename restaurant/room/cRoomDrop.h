#pragma once
// A drop falling from the leak of the world-2 room; it splashes where it
// lands and fades out with the end of the splash.
#include "ui/cPicture.h"

class cRoomDrop : public cPicture {
public:
    cRoomDrop(cWidget* parent, float speed, float acceleration, const cPoint& start, const cPoint& end);
    ~cRoomDrop() override;

    void update() override;

private:
    float m_speed;
    float m_acceleration;
    cPoint m_end;
};
