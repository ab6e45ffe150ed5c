#pragma once
// One place for an ingredient on a pizza, relative to the picture's top-left corner.
#include "engine/base/cPoint.h"

#include <cstdint>

struct cMgSlot {
    uint32_t type = 0;
    cPoint position;
    bool free = true;
};
