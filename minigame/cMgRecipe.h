#pragma once
#include "engine/core/cString.h"
#include "minigame/cMgSlot.h"

#include <cstdint>
#include <vector>

struct cMgRecipe {
    std::vector<cMgSlot> slots;
    cNarrowString sampleTexture;
    cNarrowString workTexture;
    int32_t id = 0;
};
