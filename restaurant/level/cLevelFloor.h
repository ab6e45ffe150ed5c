#pragma once
// The room's press area: it lies under everything the level draws, has no
// picture and takes every left press that nothing above it takes, for the
// level to send the waiter (or to tell why not).
#include "ui/cPicture.h"

class cLevel;

class cLevelFloor : public cPicture {
public:
    // Shown and enabled with the level, at the bottom of the world band.
    explicit cLevelFloor(cLevel& level);
    ~cLevelFloor() override;

    bool takesPress(const cPoint& point) const override;
    void onPress() override;
    // Over a restaurant object the player can send the waiter to.
    bool showsActiveCursor() const override;

private:
    cLevel& m_level;
};
