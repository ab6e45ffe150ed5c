/*
 * Raises upgrade levels from a level's "True" flags and sets the kitchen fields for the second
 * world, both on a level array indexed by field number - 1.
 */
#include "game/levelStations.h"

#include "engine/config/cConfigSection.h"
#include "game/cPlayerProfile.h"

#include <algorithm>

void raiseLevelStations(const cConfigSection& level, cUpgradeLevels& upgrades)
{
    // Only the exact text "True" sets a flag.
    const auto flag = [&level](const char* key) { return level.text(key) == cWideString(L"True"); };
    const auto atLeast = [&upgrades](int field, int32_t value) {
        int32_t& current = upgrades[static_cast<size_t>(field - 1)];
        current = std::max(current, value);
    };
    if (flag("is_drink_present"))
        atLeast(cPlayerProfile::refrigeratorLevel, 1);
    if (flag("is_cake_present"))
        atLeast(cPlayerProfile::cakeStationLevel, 1);
    if (flag("is_coffee_present"))
        atLeast(cPlayerProfile::coffeeStationLevel, 1);
    if (flag("is_popcorn_present"))
        atLeast(cPlayerProfile::popcornStationLevel, 1);
    if (flag("is_icecream_present"))
        atLeast(cPlayerProfile::iceCreamStationLevel, 1);
    // is_pizza_present lifts the oven to 1 and is_two_oven lifts it to 2; with both flags,
    // std::max leaves the oven at 2.
    if (flag("is_pizza_present")) {
        atLeast(cPlayerProfile::pizzaLevel, 1);
        atLeast(cPlayerProfile::ovenLevel, 1);
    }
    if (flag("is_two_oven")) {
        atLeast(cPlayerProfile::pizzaLevel, 1);
        atLeast(cPlayerProfile::ovenLevel, 2);
    }
}

void startSecondWorld(cUpgradeLevels& upgrades)
{
    // Overwrites fields 1 to 8 outright, lowering any higher level; fields 9 to 28 keep their
    // values.
    std::copy(secondWorldKitchen.begin(), secondWorldKitchen.end(), upgrades.begin());
}
