#pragma once
// The room's floor: it lies under everything the level draws, has no picture
// and takes every left press in the room that no object above it takes, so
// none falls through to what lies under the level. Nothing happens then; like
// the objects it hears no press while the level's logic stands still.
#include "ui/cPicture.h"

class cLevel;

class cLevelFloor : public cPicture {
public:
    // Shown and enabled with the level, at the bottom of the world band.
    explicit cLevelFloor(cLevel& level);
    ~cLevelFloor() override;

    bool takesPress(const cPoint& point) const override;

private:
    cLevel& m_level;
};
