#pragma once
// The scene object that reaches the engine: frame time, cursor, screen size and
// input bindings, each forwarded to its manager. It keeps no state of its own.
#include "engine/base/cPoint.h"
#include "engine/input/inputHandlers.h"
#include "engine/scene/cWidget.h"

class cObject : public cWidget {
public:
    explicit cObject(cWidget* parent = nullptr) : cWidget(parent) {}
    ~cObject() override = default;

    // The input manager's bindings; nothing happens without one.
    virtual void captureInput(cCharHandler handler, void* context);
    virtual void bindKey(int32_t code, cKeyHandler handler, void* context);
    virtual void bindMouse(cMouseHandler handler, void* context);
    virtual void releaseInputCapture();
    virtual void unbindKey(int32_t code, cKeyHandler handler, void* context);
    virtual void unbindMouse(cMouseHandler handler, void* context);
    // Seconds of this frame: the step every update uses.
    virtual float getFrameDelta() const;
    virtual float getScaledFrameDelta() const;
    virtual cPoint getCursorPos() const;
    // The picture's width and height.
    virtual cPoint getScreenSize() const;

    // The pointer is over the element when the pointer's route found it on
    // top (pointerRoute.h): a plain object is never under the pointer.
    bool isMouseOver() const;

protected:
    // The element's own area; an element that takes presses tests with it.
    virtual bool containsPoint(const cPoint& point) const;
};
