#pragma once
// An amount earned or lost, rising from where it was scored, so a burst of
// scores reads as a column. Only these scores make room for each other.
#include "engine/base/cPoint.h"
#include "ui/cRisingText.h"

class cFxFlyScore : public cRisingText {
public:
    // Room kept free above a waiting score.
    static constexpr float spacing = 60.0f;

    cFxFlyScore(cWidget* parent, const cWideString& text, const cPoint& position, uint32_t rgb);
    ~cFxFlyScore() override;

private:
    bool roomAbove() const override;
};
