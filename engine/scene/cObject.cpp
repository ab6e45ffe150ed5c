/*
 * Gives every scene object the engine's answers and its input bindings by asking the input, timer
 * and graphics managers afresh on each call. isMouseOver reads the pointer route's hover result
 * instead of testing the cursor.
 */
#include "engine/scene/cObject.h"

#include "engine/graphics/cGraphics.h"
#include "engine/input/cInputManager.h"
#include "engine/scene/cDrawable.h"
#include "engine/scene/pointerRoute.h"
#include "engine/timer/cTimer.h"

// Without a manager the answers are zero and bindings go nowhere: objects may
// live before the engine runs and after it stops.

void cObject::captureInput(cCharHandler handler, void* context)
{
    if (cInputManager* input = getInputManager())
        input->captureInput(handler, context);
}

void cObject::bindKey(int32_t code, cKeyHandler handler, void* context)
{
    if (cInputManager* input = getInputManager())
        input->bindKey(code, handler, context);
}

void cObject::bindMouse(cMouseHandler handler, void* context)
{
    if (cInputManager* input = getInputManager())
        input->bindMouse(handler, context);
}

void cObject::releaseInputCapture()
{
    if (cInputManager* input = getInputManager())
        input->releaseInputCapture();
}

void cObject::unbindKey(int32_t code, cKeyHandler handler, void* context)
{
    if (cInputManager* input = getInputManager())
        input->unbindKey(code, handler, context);
}

void cObject::unbindMouse(cMouseHandler handler, void* context)
{
    if (cInputManager* input = getInputManager())
        input->unbindMouse(handler, context);
}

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
    const cInputManager* input = getInputManager();
    return input ? input->getCursorPos() : cPoint();
}

// x carries the width and y the height, both as floats; without a graphics manager the default
// point comes back.
cPoint cObject::getScreenSize() const
{
    const cGraphics* graphics = getGraphics();
    if (!graphics)
        return {};
    return {static_cast<float>(graphics->getWidth()), static_cast<float>(graphics->getHeight())};
}

// The base area is empty, so an element that takes presses needs its own override.
bool cObject::containsPoint(const cPoint&) const
{
    return false;
}

// Both must hold: the route's last hover result is this object, and the object is active. The
// hover result only changes when the route presses, releases or refreshes, so between those it can
// lag behind the cursor.
bool cObject::isMouseOver() const
{
    const cObject* hovered = pointerroute::hovered();
    return hovered == this && isActive();
}
