#pragma once
// The pointer's one route: a left press goes to the topmost drawable under the
// cursor that takes it (the draw order: depth, then creation), and its release
// to that same drawable; nothing else hears the left button. The hover is the
// same hit test, taken at each press and release and once a frame after the
// input is read.
#include "engine/base/cPoint.h"
#include "engine/scene/cLogicManager.h"

class cDrawable;

namespace pointerroute {

// The shown drawables from the top of the draw order down: the first one the
// test accepts, or null. Every route that seeks the topmost receiver walks so.
template <class Test>
cDrawable* topmost(Test&& test)
{
    const cDrawSet& set = cLogicManager::drawSet();
    for (auto it = set.end(); it != set.begin();) {
        --it;
        if (test(*it->drawable))
            return it->drawable;
    }
    return nullptr;
}

// The topmost shown drawable that takes a press at the point, or null.
cDrawable* receiverAt(const cPoint& point);
void press(const cPoint& at);
void release(const cPoint& at);
void refreshHover(const cPoint& at);
// The drawable the last hit test found; null over nothing that takes presses.
cDrawable* hovered();
// The left button is held (whatever the press reached).
bool isDown();
// A destroyed drawable is never reached again.
void forget(const cDrawable* drawable);
// Nothing hovered, pressed or held: a new input manager starts so.
void reset();

} // namespace pointerroute
