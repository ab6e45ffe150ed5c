#pragma once
// A sparkle left by a running waiter: it drifts in a straight line and
// shrinks away to 0.1.
#include "engine/base/cPoint.h"
#include "ui/cPicture.h"

class cFxWaiterStar : public cPicture {
public:
    cFxWaiterStar(cWidget* parent, const cPoint& position, const cPoint& direction, float speed, float shrink);
    ~cFxWaiterStar() override;

    void update() override;
    float getShrink() const { return m_shrink; }

private:
    cPoint m_direction;
    float m_speed;
    float m_shrink;
};
