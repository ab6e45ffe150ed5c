/*
 * Drives the frame clock. The constructor installs the millisecond clock's four handlers through
 * member pointers, seeds cRandom from the timestamp counter and starts the clock; the destructor
 * releases it. Each update calls the installed update handler, which turns the millisecond step
 * into two scaled deltas, and then applies any pending frame skip. skipFrames and
 * setMinimumFrameRate only change state that the next update reads.
 */
#include "engine/timer/cTimer.h"

#include "engine/base/cRandom.h"
#include "engine/log/gameLog.h"
#include "platform/clock/clock.h"

cTimer* getTimer()
{
    return cTimer::instance();
}

cTimer::cTimer()
{
    gameLog("  set resolution");
    // All four member pointers are set before the first call through them, which happens at the
    // end of the constructor.
    m_init = &cTimer::clockInit;
    m_update = &cTimer::clockUpdate;
    m_release = &cTimer::clockRelease;
    m_timeSinceStart = &cTimer::clockTimeSinceStart;
    gameLog("  randomize");
    uint64_t counter = 0;
    readTimestampCounter(counter);
    // Only the low 32 bits of the counter seed the generator.
    cRandom::srand(static_cast<uint32_t>(counter));
    gameLog("  initialize system timer parameters");
    (this->*m_init)();
}

cTimer::~cTimer()
{
    gameLog("  restore system timer parameters");
    (this->*m_release)();
}

void cTimer::update()
{
    (this->*m_update)();
    // The clock handler has already run, so m_lastTime stays current during a skip and the next
    // real step does not include the skipped time.
    if (m_skipCounter != 0 && m_update == &cTimer::clockUpdate) {
        --m_skipCounter;
        // A tiny non-zero delta replaces both deltas, and the speed factors are not applied to it.
        m_frameDelta = 0.0001f;
        m_scaledFrameDelta = 0.0001f;
    }
}

void cTimer::skipFrames(uint32_t count)
{
    // The update below uses up one skip, hence the + 1: skipFrames(2) sets 3, this call leaves 2,
    // and the next two updates also get 0.0001.
    m_skipCounter = count + 1;
    update();
}

void cTimer::setMinimumFrameRate(float rate)
{
    m_minimumFrameRate = rate;
    // The rate must be positive. At the default 15, the cap is about 0.0667 second.
    m_maximumFrameStep = 1.0f / rate;
}

float cTimer::getTimeSinceStart()
{
    return (this->*m_timeSinceStart)();
}

void cTimer::readTimestampCounter(uint64_t& out) const
{
    out = platform::timestampCounter();
}

void cTimer::clockInit()
{
    // The 1 ms request here is paired with the release of the same value in clockRelease.
    platform::requestTimerResolution(1);
    // Start and last time share one reading, so the first update measures from construction.
    m_startTime = m_lastTime = platform::milliseconds();
}

void cTimer::clockUpdate()
{
    const uint32_t now = platform::milliseconds();
    // Unsigned difference: the clock's wrap-around still gives a small step.
    const uint32_t step = now - m_lastTime;
    m_lastTime = now;
    // Once more than 1000 ms have built up, the frame count becomes the FPS figure and the excess
    // carries over (1016 ms leaves 16).
    if (m_fpsMilliseconds > 1000) {
        m_framesPerSecond = static_cast<float>(m_fpsFrames);
        m_fpsMilliseconds -= 1000;
        m_fpsFrames = 0;
    }
    m_fpsMilliseconds += step;
    ++m_fpsFrames;
    float seconds = static_cast<float>(step) * 0.001f;
    // A long frame (a load, a dragged window) never advances the game by more than one step.
    if (seconds > m_maximumFrameStep)
        seconds = m_maximumFrameStep;
    // A 250 ms step is 0.25 s, capped to about 0.0667 s at 15 fps; m_speed then scales the frame
    // delta and m_secondSpeed the scaled one.
    m_frameDelta = seconds * m_speed;
    m_scaledFrameDelta = seconds * m_secondSpeed;
}

void cTimer::clockRelease()
{
    platform::releaseTimerResolution(1);
}

float cTimer::clockTimeSinceStart()
{
    // Unsigned subtraction keeps the elapsed time right across one wrap of the millisecond
    // counter.
    return static_cast<float>(platform::milliseconds() - m_startTime) * 0.001f;
}
