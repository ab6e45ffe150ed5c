#pragma once
// Frame clock: measures the time between frames on the millisecond clock,
// caps a single step, scales it by two speed factors and counts frames per second.
#include "engine/base/cSingleton.h"

#include <cstdint>

class cTimer : public cSingleton<cTimer> {
public:
    cTimer();
    ~cTimer() override;

    virtual void update();
    virtual const float& getFrameDelta() const { return m_frameDelta; }
    virtual const float& getScaledFrameDelta() const { return m_scaledFrameDelta; }
    // The current update and the next count updates advance by 0.0001 second.
    virtual void skipFrames(uint32_t count);
    virtual const float& getSpeed() const { return m_speed; }
    virtual void setSpeed(float speed) { m_speed = speed; }
    virtual const float& getSecondSpeed() const { return m_secondSpeed; }
    virtual void setSecondSpeed(float speed) { m_secondSpeed = speed; }
    virtual const float& getMinimumFrameRate() const { return m_minimumFrameRate; }
    virtual void setMinimumFrameRate(float rate);
    virtual const float& getFramesPerSecond() const { return m_framesPerSecond; }
    virtual float getTimeSinceStart();
    virtual void readTimestampCounter(uint64_t& out) const;

    float getMaximumFrameStep() const { return m_maximumFrameStep; }

private:
    // The time source, installed once; only the millisecond clock exists.
    void clockInit();
    void clockUpdate();
    void clockRelease();
    float clockTimeSinceStart();

    void (cTimer::*m_init)() = nullptr;
    void (cTimer::*m_update)() = nullptr;
    void (cTimer::*m_release)() = nullptr;
    float (cTimer::*m_timeSinceStart)() = nullptr;
    uint32_t m_startTime = 0;
    uint32_t m_lastTime = 0;
    float m_minimumFrameRate = 15.0f;
    float m_maximumFrameStep = 1.0f / 15.0f;
    float m_speed = 1.0f;
    float m_secondSpeed = 1.0f;
    float m_framesPerSecond = 0.0f;
    float m_frameDelta = 0.0f;
    float m_scaledFrameDelta = 0.0f;
    uint32_t m_skipCounter = 0;
    uint32_t m_fpsMilliseconds = 0;
    uint32_t m_fpsFrames = 0;
};

cTimer* getTimer();
