#pragma once
// The big "goal" or "expert" picture in the middle of the screen: it shrinks
// into place, bounces once, rests, then swells and fades out.
#include "engine/core/cPoint.h"
#include "ui/cPicture.h"

class cFxMessage : public cPicture {
public:
    enum eKind : int32_t { kindGoal = 0, kindExpert = 1 };

    cFxMessage(cWidget* parent, int32_t kind, const cPoint& position);
    ~cFxMessage() override;

    void update() override;
    float getAlpha() const { return m_alpha; }
    float getCurrentScale() const { return m_scale; }
    int32_t getPhase() const { return static_cast<int32_t>(m_phase); }

private:
    float m_alpha = 0.0f;
    float m_scale = 1.5f;
    float m_scaleSpeed = -4.0f;
    float m_phase = 0.0f;
    float m_hold = 0.7f;
};
