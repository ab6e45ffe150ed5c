#pragma once
// A pointer bubble that fades in after a delay and fades out and hides after
// another, styled by "Config/cloud.ini". It never takes input.
#include "ui/cBubble.h"

class cHintCloud : public cBubble {
public:
    // Loads "Config/cloud.ini", section "CLOUD", which must be loaded already.
    explicit cHintCloud(cWidget* parent = nullptr);
    ~cHintCloud() override;

    void update() override;
    // The bubble's keys, then "APPEAR_DISAPPEAR_PARAM" of the same file.
    void load(const cIniReader& ini, const cWideString& section) override;

    // Either replaces the running step; the wait left is kept.
    void startAppear();
    void startDisappear();

    float getCurrentAlpha() const { return m_alpha; }
    float getDelayLeft() const { return m_delayLeft; }
    bool isRunning() const { return m_step != nullptr; }

private:
    using Step = void (cHintCloud::*)();

    void appearStep();
    void disappearStep();
    // True when the wait is over and the alpha has reached the target.
    bool fadeStep(float speed, float target, bool showing);

    float m_appearDelay = 0.0f;
    float m_disappearDelay = 0.0f;
    float m_delayLeft = 0.0f;
    float m_startAlpha = 0.0f;
    float m_fullAlpha = 255.0f;
    float m_fadeTime = 0.0f;
    float m_fadeInSpeed = 0.0f;
    float m_fadeOutSpeed = 0.0f;
    float m_alpha = 255.0f;
    Step m_step = nullptr;
};
