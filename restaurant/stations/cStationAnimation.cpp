/*
 * Moves the station sprite and its optional highlight overlay together on layer 0. Every move
 * reads the station's own time and length, then writes the same time to both sprites.
 */
#include "restaurant/stations/cStationAnimation.h"

#include "engine/sprites/cSprite.h"

#include <algorithm>

void cStationAnimation::start(cSprite& object, cSprite* overlay, const cAnimationDescription& description,
                              int32_t origin)
{
    object.startLayerAnimation(0, description, origin, 0.0f);
    if (overlay)
        overlay->startLayerAnimation(0, description, origin, 0.0f);
}

void cStationAnimation::setTime(cSprite& object, cSprite* overlay, float time)
{
    object.setLayerTime(0, time);
    if (overlay)
        overlay->setLayerTime(0, time);
}

bool cStationAnimation::forward(cSprite& object, cSprite* overlay, float dt)
{
    // A negative length counts as 0, so a run with no length ends at once.
    const float length = std::max(object.getLayerLength(0), 0.0f);
    const float time = object.getLayerTime(0);
    // True only when the time already stood at the end, so the caller sees the end one step after
    // the last move.
    if (time >= length)
        return true;
    setTime(object, overlay, std::min(time + dt, length));
    return false;
}

bool cStationAnimation::backward(cSprite& object, cSprite* overlay, float dt)
{
    const float time = object.getLayerTime(0);
    // Written as !(time > 0) so that any time not above 0 ends the run.
    if (!(time > 0.0f))
        return true;
    setTime(object, overlay, std::max(time - dt, 0.0f));
    return false;
}

void cStationAnimation::showFrame(cSprite& object, cSprite* overlay, uint32_t frame)
{
    const uint32_t count = std::max(object.getLayerFrameCount(0), 1u);
    frame = std::clamp(frame, 1u, count);
    const float length = std::max(object.getLayerLength(0), 0.0f);
    // Frame n starts at (n - 1) / count of the length. With 4 frames and a length of 1.0, frame 3
    // is time 0.5.
    setTime(object, overlay, static_cast<float>(frame - 1) * length / static_cast<float>(count));
}

void cStationAnimation::advance(cSprite& object, cSprite* overlay, float dt)
{
    object.advanceAnimation(dt);
    if (overlay)
        overlay->advanceAnimation(dt);
}
