#pragma once
// The plain records behind the world-2 room's moving decorations: where and
// how often fish, bubbles, drops and the diver come. Times in seconds.
#include "engine/base/cPoint.h"

#include <cstdint>

struct cFishGenerator {
    cPoint position;
    // y of the first row, y of the last row.
    cPoint yRange;
    float minSpeed = 0.0f;
    float maxSpeed = 0.0f;
    uint32_t minCount = 0;
    uint32_t maxCount = 0;
    float timer = 0.0f;
    float minGenTime = 0.0f;
    float maxGenTime = 0.0f;
};

struct cBubbleEmitter {
    cPoint position;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    float amplitude = 0.0f;
    float minScale = 0.0f;
    float maxScale = 0.0f;
    float minSpeed = 0.0f;
    float maxSpeed = 0.0f;
    float timer = 0.0f;
    float minGenTime = 0.0f;
    float maxGenTime = 0.0f;
};

struct cDropEmitter {
    float speed = 0.0f;
    float acceleration = 0.0f;
    float minGenTime = 0.0f;
    float maxGenTime = 0.0f;
    float timer = 0.0f;
    cPoint start;
    cPoint end;
};

struct cDiverAppearance {
    float minSpeed = 0.0f;
    float maxSpeed = 0.0f;
    float timer = 0.0f;
    float cycleGap = 0.0f;
    float windowTime = 0.0f;
    float minAppearanceTime = 0.0f;
    float maxAppearanceTime = 0.0f;
};
