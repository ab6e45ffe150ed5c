#include "engine/core/cObject.h"

#include "engine/core/cTimer.h"
#include "engine/devices/cGraphics.h"

// Without a manager the answers are zero: objects may live before the engine runs.

float cObject::getFrameDelta() const
{
    const cTimer* timer = getTimer();
    return timer ? timer->getFrameDelta() : 0.0f;
}

float cObject::getScaledFrameDelta() const
{
    const cTimer* timer = getTimer();
    return timer ? timer->getScaledFrameDelta() : 0.0f;
}

cPoint cObject::getCursorPos() const
{
    return {};
}

cPoint cObject::getScreenSize() const
{
    const cGraphics* graphics = getGraphics();
    if (!graphics)
        return {};
    return {static_cast<float>(graphics->getWidth()), static_cast<float>(graphics->getHeight())};
}
