#pragma once
// The scene object that reaches the engine: frame time, cursor, screen size and
// input bindings, each forwarded to its manager. It keeps no state of its own.
#include "engine/core/cPoint.h"
#include "engine/core/cWidget.h"
#include "engine/core/inputHandlers.h"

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
    // The back buffer's width and height.
    virtual cPoint getScreenSize() const;

    // The pointer operations of clickable elements. The element keeps the
    // pressed flag and the callbacks and answers the hit test (see cPicture).
    // The pointer is over the element when the pointer's route found it on
    // top (pointerRoute.h): a plain object is never under the pointer.
    bool isMouseOver() const;
    // A press over an enabled, visible element sets its pressed flag.
    void handleMouseDown();
    // The release callback wherever the pointer is; a click only over the
    // element after a press on it. A release elsewhere leaves the flag set.
    void handleMouseUp();

protected:
    virtual bool containsPoint(const cPoint& point) const;
    virtual bool getPressedFlag() const { return false; }
    virtual void setPressedFlag(bool) {}
    virtual void callPressCallback() {}
    virtual void callReleaseCallback() {}
    virtual void callClickCallback() {}
};
