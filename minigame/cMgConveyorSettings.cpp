/*
 * Reads the belt's spacing, speed, acceleration, noise, fall multiplier and end points from a
 * config section, and draws the random offset of each new item.
 */
#include "minigame/cMgConveyorSettings.h"

#include "engine/base/cRandom.h"
#include "engine/config/cConfigSection.h"
#include "minigame/mgField.h"

#include <cmath>
#include <string>

void cMgConveyorSettings::load(const cConfigSection& section, bool endless)
{
    section.get("distance_between_items", distanceBetweenItems);
    section.get("move_speed", moveSpeed);
    // Outside the endless game, accelerate keeps its default of 0.
    if (endless)
        section.get("endless_move_accelerate", accelerate);
    cPoint finish;
    section.get("place_noise", placeNoise);
    getFieldPoint(section, "position_start", start);
    getFieldPoint(section, "position_finish", finish);
    // Only the start and the start-to-finish vector are kept.
    belt = finish - start;
    section.get("fall_speed_multiplier", fallSpeedMultiplier);
    // The negated comparison also rejects NaN.
    if (!(moveSpeed > 0.0f) || !std::isfinite(moveSpeed))
        throw std::string("The conveyor's move_speed must be positive.");
    if (!(vectorLength(belt) > 0.0f))
        throw std::string("The conveyor's position_start and position_finish must differ.");
}

cPoint mgPlaceNoise(const cPoint& noise)
{
    const int r1 = cRandom::rand();
    const int r2 = cRandom::rand();
    const double scale = cRandom::maxValue;
    // Each draw divided by maxValue maps the offset into noise minus 0 to 2 times noise. With
    // noise.x 10 and r1 at a quarter of maxValue, x is 10 - trunc(5) = 5.
    return {static_cast<float>(noise.x - std::trunc(r1 * 2.0 * noise.x / scale)),
            static_cast<float>(noise.y - std::trunc(r2 * 2.0 * noise.y / scale))};
}
