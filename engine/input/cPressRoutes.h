#pragma once
// Where the left button, Escape and Enter go: routes that find the one
// receiver of a press among what is shown. The scene has them; the logic
// manager hands them to the input manager, which binds nothing else to the
// left button's and Escape's codes.
#include "engine/base/cPoint.h"

struct cPressRoutes {
    void (*press)(const cPoint& at);
    void (*release)(const cPoint& at);
    // Once a frame, after the input is read.
    void (*refreshHover)(const cPoint& at);
    // True when something took the press.
    bool (*escape)();
    // Enter's press, to Escape's receiver when it takes Enter as Escape.
    bool (*enter)();
    // Nothing hovered, pressed or held: a new input manager starts so.
    void (*reset)();
};
