#pragma once
// A dust puff left by a sliding waiter: a dark puff with a white layer over
// it that swell to 1.1 and shrink away to 0.1, drifting in a straight line.
#include "engine/base/cPoint.h"
#include "ui/cPicture.h"

class cFxWaiterSmoke : public cPicture {
public:
    cFxWaiterSmoke(cWidget* parent, const cPoint& position, float depth, const cPoint& direction, float speed,
                   float growth);
    ~cFxWaiterSmoke() override;

    void update() override;
    cPicture* getWhiteLayer() const { return m_white; }
    float getGrowth() const { return m_growth; }
    int32_t getPhase() const { return m_phase; }

private:
    cPicture* m_white; // a child: the widget tree owns it
    cPoint m_direction;
    float m_speed;
    float m_growth;
    int32_t m_phase = 0;
};
