/*
 * Holds one constant entry per upgrade field, in field-number order, and hands them out by 1-based
 * number; any number outside 1 to count gets field 1.
 */
#include "game/cUpgradeInfo.h"

namespace {

// Entry n - 1 is field n, so the order must match the profile's field numbers. Each entry holds
// name, shop name, minimum, maximum and default.
const cUpgradeInfo fields[cUpgradeInfo::count] = {
    {"refrigeratorLevel", "Refrigerator", 0, 4, 1},
    {"cakeStationLevel", "Cake_Station", 0, 4, 1},
    {"coffeeStationLevel", "Coffee_Station", 0, 3, 1},
    {"popcornStationLevel", "Popcorn_Station", 0, 3, 0},
    {"iceCreamStationLevel", "Ice_Cream_Station", 0, 2, 1},
    {"ovenLevel", "Oven", 0, 4, 1},
    {"pizzaLevel", "Pizza", 0, 3, 1},
    {"waiterLevel", "Waiter", 0, 3, 1},
    {"world1FloorLevel", "Floor", 1, 2, 1},
    {"world1WallLevel", "Wall", 1, 2, 1},
    {"world1DoorLevel", "Door", 1, 2, 1},
    {"world1PillarLevel", "Pillar", 1, 2, 1},
    {"world1ArchLevel", "Arch", 1, 2, 1},
    {"world1TablesLevel", "Tables", 1, 2, 1},
    {"world1FlagsLevel", "Flags_Shields", 0, 1, 0},
    {"world1KnightsLevel", "Knights", 0, 1, 0},
    {"world1LampsLevel", "Lamps", 0, 1, 0},
    {"world2FloorLevel", "Floor", 1, 2, 1},
    {"world2WallLevel", "Wall", 1, 2, 1},
    {"world2TablesLevel", "Tables", 1, 2, 1},
    {"world2DeadlightLevel", "Deadlight", 1, 2, 1},
    {"world2DoorLevel", "Door", 1, 2, 1},
    {"world2StaircaseLevel", "Staircase", 1, 2, 1},
    {"world2TubingLevel", "Tubing", 1, 2, 1},
    {"world2CurtainLevel", "Curtain", 0, 1, 0},
    {"world2FishLevel", "Fish", 0, 1, 0},
    {"world2MermaidLevel", "Mermaid", 0, 1, 0},
    {"world2PillarLevel", "Pillar", 0, 1, 0},
};

} // namespace

const cUpgradeInfo& cUpgradeInfo::get(int n)
{
    // Never fails: 0, negative and over-28 numbers all give the first entry.
    if (n < 1 || n > count)
        n = 1;
    return fields[n - 1];
}
