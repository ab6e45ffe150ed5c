#pragma once
// A picture that pops in with a springy scale, bounces once, rests, then
// swells, fades out and ends itself; filtered while it is drawn at a scale
// other than 1.
#include "ui/cPicture.h"

class cPopPicture : public cPicture {
public:
    ~cPopPicture() override;

    void update() override;

    float getAlpha() const { return m_alpha; }
    float getCurrentScale() const { return m_scale; }
    int32_t getPhase() const { return static_cast<int32_t>(m_phase); }

protected:
    // restsOnArrival: the rest already counts down on the frame the bounce
    // ends; otherwise from the next frame on.
    cPopPicture(cWidget* parent, bool restsOnArrival);

    // After loading: placed, transparent and at the starting scale.
    void start(const cPoint& position);

private:
    bool m_restsOnArrival;
    float m_alpha = 0.0f;
    float m_scale = 1.5f;
    float m_speed = -4.0f;
    float m_phase = 0.0f;
    float m_hold = 0.7f;
};
