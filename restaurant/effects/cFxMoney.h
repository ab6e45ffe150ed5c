#pragma once
// The coin that shoots away from an order table when the waiter collects a
// payment: it flies along its direction and fades out in a twentieth of a second.
#include "engine/base/cPoint.h"
#include "ui/cPicture.h"

class cFxMoney : public cPicture {
public:
    cFxMoney(cWidget* parent, bool gold, const cPoint& start, const cPoint& direction, float depth);
    ~cFxMoney() override;

    void update() override;
    float getAlpha() const { return m_alpha; }
    const cPoint& getDirection() const { return m_direction; }

private:
    float m_alpha = 255.0f;
    cPoint m_direction;
    cPoint m_position;
};
