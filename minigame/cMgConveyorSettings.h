#pragma once
// The belt's configuration, refused at load when it could not move an item:
// a speed that is not positive or a belt of no length would divide by zero.
#include "engine/base/cPoint.h"

class cConfigSection;

class cMgConveyorSettings {
public:
    // Throws a clear text for a belt that cannot run.
    void load(const cConfigSection& section, bool endless);

    float distanceBetweenItems = 0.0f;
    float moveSpeed = 0.0f;
    float accelerate = 0.0f;
    float fallSpeedMultiplier = 0.0f;
    cPoint placeNoise;
    cPoint start;
    cPoint belt;
};

// The random offset of a new item: up to the noise either way on each axis,
// from two draws of the game's generator.
cPoint mgPlaceNoise(const cPoint& noise);
