#pragma once
// An amount earned or lost, rising from where it was scored: it fades in,
// slows and fades out, then ends itself. A score that would overlap one
// still rising above it waits hidden, so a burst of scores reads as a column.
#include "engine/core/cPoint.h"
#include "ui/cText.h"

class cFxFlyScore : public cText {
public:
    // Room kept free above a waiting score.
    static constexpr float spacing = 60.0f;

    cFxFlyScore(cWidget* parent, const cWideString& text, const cPoint& position, uint32_t rgb);
    ~cFxFlyScore() override;

    void update() override;
    bool isWaiting() const { return m_waiting; }
    float getAlpha() const { return m_alpha; }

private:
    bool roomAbove() const;

    float m_speed = 50.0f;
    float m_alphaRate = 500.0f;
    int32_t m_direction = 1;
    float m_alpha = 0.0f;
    bool m_waiting = true;
};
