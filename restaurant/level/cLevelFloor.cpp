/*
 * Builds the room's floor at the world depth band, shown and enabled; it takes a press only while
 * it and the level accept presses.
 */
#include "restaurant/level/cLevelFloor.h"

#include "engine/scene/depthBands.h"
#include "restaurant/level/cLevel.h"

cLevelFloor::cLevelFloor(cLevel& level) : cPicture(&level), m_level(level)
{
    setDepth(depthband::kWorld);
    show();
    enable();
}

cLevelFloor::~cLevelFloor() = default;

bool cLevelFloor::takesPress(const cPoint&) const
{
    return isVisible() && isEnabled() && m_level.hearsPresses();
}
