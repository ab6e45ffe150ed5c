#pragma once
// A profile that has bought everything for the kitchen, for the tests and
// fuzzers that need every station in the level.
#include "game/cPlayerProfile.h"
#include "game/cUpgradeInfo.h"

// Each station, the oven and the pizza at the highest level the upgrade table
// allows; the waiter and the room keep theirs.
inline void upgradeEveryStation(cPlayerProfile& profile)
{
    for (int field = cPlayerProfile::refrigeratorLevel; field <= cPlayerProfile::pizzaLevel; ++field)
        profile.setUpgrade(field, cUpgradeInfo::get(field).maxValue);
}
