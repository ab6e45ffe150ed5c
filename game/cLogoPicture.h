#pragma once
// One logo picture: fades in, stays, fades out; a skip fades it out at once.
#include "ui/cPicture.h"

class cLogoScreen;

class cLogoPicture : public cPicture {
public:
    enum eState : int32_t {
        stateIdle = 0,
        stateStart,
        stateAppearing,
        stateShowing,
        stateDisappearing,
        stateFinished = 6
    };

    // The picture is a child of the screen it skips.
    explicit cLogoPicture(cLogoScreen& owner);

    void setTiming(float appear, float sleep, float disappear, float skip);
    void start() { m_state = stateStart; }
    void skip();
    bool isFinished() const { return m_state == stateFinished; }
    void update() override;

    // A logo under way takes every left press, wherever it falls: the
    // release of that press skips its screen (cLogoScreen::skip).
    bool takesPress(const cPoint& point) const override;
    void onRelease() override;

    int32_t getState() const { return m_state; }
    float getFade() const { return m_fade; }
    uint32_t getScreen() const { return m_screen; }
    void setScreen(uint32_t screen) { m_screen = screen; }

private:
    void setOpacity(float value);

    cLogoScreen& m_owner;
    float m_appearTime = 0.0f;
    float m_sleepTime = 0.0f;
    float m_disappearTime = 0.0f;
    float m_skipTime = 0.0f;
    float m_fade = 0.0f;
    float m_elapsed = 0.0f;
    int32_t m_state = stateIdle;
    uint32_t m_screen = 0;
};
