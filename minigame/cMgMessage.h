#pragma once
// The popup of a completed pizza: it pops in with a springy scale, holds,
// then swells, fades out and ends itself. Every live popup is in
// cObjectRegistry<cMgMessage>, so the scene knows whether any still runs.
#include "ui/cPicture.h"

class cMgMessage : public cPicture {
public:
    // Kind 0 is the bonus picture; other kinds keep the configured one.
    cMgMessage(cWidget* parent, int32_t kind, const cPoint& position);
    ~cMgMessage() override;

    void update() override;

    float getAlpha() const { return m_alpha; }
    float getScaleValue() const { return m_scale; }
    int32_t getPhase() const { return static_cast<int32_t>(m_phase); }

private:
    float m_alpha = 0.0f;
    float m_scale = 1.5f;
    float m_speed = -4.0f;
    float m_phase = 0.0f;
    float m_hold = 0.7f;
};
