#pragma once
// Where a dropped ingredient lands on an order pizza.
#include "engine/base/cPoint.h"
#include "minigame/cMgSlot.h"

#include <cstdint>
#include <vector>

struct cMgNearestSlot {
    int32_t distance = -1;
    // An index into the slots; -1 when no slot was chosen.
    int32_t slot = -1;
};

// The nearest free slot of the type within 1000 pixels of `rel` (the drop
// relative to the pizza's top-left corner); equal distances keep the earlier slot.
cMgNearestSlot findNearestSlot(const std::vector<cMgSlot>& slots, uint32_t type, const cPoint& rel);

// Drops count within the radius of the pizza's centre, strictly.
constexpr float mgDropRadius = 140.0f;
const cPoint mgPizzaCentre(175.0f, 150.0f);
bool acceptsDrop(const cPoint& pizzaPosition, const cPoint& point, bool complete);
