#pragma once
// One hint of a tutorial: a picture with up to two animated arrows that comes
// in fading in while it shrinks to its size and goes fading out while it grows.
#include "engine/core/cObject.h"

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
    bool isFinished() const { return m_finished; }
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

private:
    void appearStep();
    void disappearStep();
    void apply();

    std::unique_ptr<cPicture> m_picture;
    std::unique_ptr<cPicture> m_firstArrow;
    std::unique_ptr<cPicture> m_secondArrow;
    bool m_finished = true;
    float m_alpha = 0.0f;
    float m_scale = largeScale;
    Step m_stepHandler = nullptr;
};
