#pragma once
// The star that flashes on the continue panel: it grows and fades in while
// turning once, then shrinks and fades out while turning back, and ends
// itself. It runs on the scaled frame time, so it moves while the logic is
// paused behind the panel.
#include "ui/cPicture.h"

class cFxShine : public cPicture {
public:
    explicit cFxShine(cWidget* parent);
    ~cFxShine() override;

    void update() override;

    float getElapsed() const { return m_elapsed; }

private:
    float m_elapsed = 0.0f;
    float m_lifeTime = 0.0f;
    float m_minScale = 0.0f;
    float m_maxScale = 0.0f;
    float m_rotation = 360.0f;
    float m_rotationSpeed = 0.0f;
};
