#pragma once
// One pizza of the recipe document: the places its ingredients go, the
// pictures of the sample and of the pizza being made, and the number orders
// name it by.
#include "engine/base/cString.h"
#include "minigame/cMgSlot.h"

#include <cstdint>
#include <vector>

struct cMgRecipe {
    std::vector<cMgSlot> slots;
    cNarrowString sampleTexture;
    cNarrowString workTexture;
    int32_t id = 0;
};
