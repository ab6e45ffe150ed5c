#pragma once
// One hint of a tutorial: a picture with up to two animated arrows that comes
// in fading in while it shrinks to its size and goes fading out while it grows.
#include "engine/scene/cObject.h"

#include <memory>

class cPicture;

class cHintLayer : public cObject {
public:
    using Step = void (cHintLayer::*)();

    explicit cHintLayer(cWidget* parent);
    ~cHintLayer() override;

    void update() override;
    void startAppear();
    void startDisappear();
    // The arrows swell and settle once: what to click instead.
    void pulse();
    // An arrow on the screen: the level hides one whose object is shut.
    bool hasShownArrow() const;
    bool isFinished() const { return m_finished; }
    bool isLeaving() const { return m_stepHandler == &cHintLayer::disappearStep; }
    float getAlpha() const { return m_alpha; }
    float getScale() const { return m_scale; }
    void setPicture(std::unique_ptr<cPicture> picture);
    void setFirstArrow(std::unique_ptr<cPicture> arrow);
    void setSecondArrow(std::unique_ptr<cPicture> arrow);
    cPicture* getPicture() const { return m_picture.get(); }
    cPicture* getFirstArrow() const { return m_firstArrow.get(); }
    cPicture* getSecondArrow() const { return m_secondArrow.get(); }

    static constexpr float alphaRate = 1600.0f;
    static constexpr float scaleRate = 2.0f;
    static constexpr float largeScale = 1.3f;
    static constexpr float pulseLength = 0.6f;
    static constexpr float pulseGrowth = 0.6f;

private:
    void appearStep();
    void disappearStep();
    void apply();
    void pulseStep(float dt);

    std::unique_ptr<cPicture> m_picture;
    std::unique_ptr<cPicture> m_firstArrow;
    std::unique_ptr<cPicture> m_secondArrow;
    bool m_finished = true;
    float m_alpha = 0.0f;
    float m_scale = largeScale;
    float m_pulseLeft = 0.0f;
    Step m_stepHandler = nullptr;
};
