#pragma once
// Anything that can hand a sprite the screen shift to add to its corners.
#include "engine/base/cPoint.h"

class cShiftSource {
public:
    virtual cPoint getScreenShift() const = 0;
    virtual ~cShiftSource() = default;
};
