#pragma once
// What the level documents ask of the restaurant: each station a level names
// is raised to at least the level it needs before the day is built, and
// never lowered, so a day leaves the restaurant as the next one finds it.
// The second world opens a restaurant of its own.
#include "game/cUpgradeInfo.h"

#include <array>
#include <cstdint>

class cConfigSection;

// Upgrade field n (1..count) at index n - 1.
using cUpgradeLevels = std::array<int32_t, cUpgradeInfo::count>;

// The raise of one level's flags (its node in a level document).
void raiseLevelStations(const cConfigSection& level, cUpgradeLevels& upgrades);

// The first level of the second world, over all documents, and the kitchen
// it starts with: fields 1 to 8 (stations, oven, pizza, waiter).
constexpr int32_t secondWorldFirstLevel = 26;
constexpr std::array<int32_t, 8> secondWorldKitchen = {1, 1, 1, 1, 1, 2, 1, 1};
void startSecondWorld(cUpgradeLevels& upgrades);
