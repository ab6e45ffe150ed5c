// The wanted textures of the two worlds, from the profile's upgrade levels.
#include "game/cAssetRegistry.h"
#include "game/cPlayerProfile.h"

#include <string>

namespace {

using P = cPlayerProfile;

// Plain decimal text with no padding; callers write the leading "0" into the literal, so 3 joined
// to "pizza0" gives "pizza03".
std::string digits(int32_t value)
{
    return std::to_string(value);
}

// "02" past the first level of a piece, else "01".
std::string look(int32_t value)
{
    // Values 0 and 1 both give "01", so a piece never bought shows the same look as one at its
    // first level.
    return value > 1 ? "02" : "01";
}

} // namespace

void cAssetRegistry::registerWorld1()
{
    registerWorld(1);
}

void cAssetRegistry::registerWorld2()
{
    registerWorld(2);
}

// Appends without looking for the path already in the list.
void cAssetRegistry::addWorld(const cNarrowString& path)
{
    m_worldWanted.push_back({path, groupWorld, true});
}

// Every path is built from three folders (the world's own, the shared "Common" and the hints
// folder) and appended to m_worldWanted in a fixed order: the always-needed items, the world-only
// extras, the stations whose upgrade is above 0, then the room pieces in the look their levels
// pick. Only a world of 1 takes the folder "Worlds/1"; any other value takes "Worlds/2".
void cAssetRegistry::registerWorld(int32_t world)
{
    const cPlayerProfile* profile = getPlayerProfile();
    // With no profile nothing is added and the wanted list stays as it was.
    if (!profile)
        return;
    const std::string w = world == 1 ? "Game/Worlds/1/" : "Game/Worlds/2/";
    const std::string c = "Game/Worlds/Common/";
    const std::string h = "Game/Interface/Hints/";
    auto add = [this](const std::string& path) { addWorld(cNarrowString(path)); };

    add(w + "trash/trash01.dds");
    // Each of the three pizzas has a cloud picture and an item picture, followed by the row and
    // ready pictures: twelve paths after the trash.
    for (int pizza = 1; pizza <= 3; ++pizza) {
        add(w + "cloud_items/pizza0" + digits(pizza) + ".dds");
        add(w + "items/pizza0" + digits(pizza) + ".dds");
    }
    for (int pizza = 1; pizza <= 3; ++pizza)
        add(w + "items/row_pizza0" + digits(pizza) + ".dds");
    for (int pizza = 1; pizza <= 3; ++pizza)
        add(w + "items/ready_pizza0" + digits(pizza) + ".dds");

    // World 2 gets eight animated room pictures; every other world gets instead the hints of the
    // player's current level in that world.
    if (world == 2) {
        for (const char* name : {"water01", "water02", "water03", "water04", "fish01", "fish02", "bubble", "diver"})
            add(w + "Interior/Room/" + name + ".dds");
    } else {
        std::vector<std::string> hints;
        // Only levels 1 to 4 have hint sets; from level 5 the list stays empty, so the arrow is
        // skipped as well. Level 3 reuses one of level 1's pictures ("1hint05").
        switch (profile->getLevelInWorld()) {
        case 1: hints = {"1hint01", "1hint02", "1hint03", "1hint04", "1hint05", "1hint06", "1hint07", "1hint08"}; break;
        case 2: hints = {"2hint01", "2hint02", "2hint03", "2hint04", "2hint05"}; break;
        case 3: hints = {"3hint01", "3hint02", "3hint03", "1hint05", "4hint01", "4hint02", "4hint03"}; break;
        case 4:
            hints = {"5hint01",  "5hint02", "5hint03", "5hint04", "5hint05", "5hint06", "5hint061",
                     "5hint062", "5hint07", "5hint08", "5hint09", "5hint10", "5hint11"};
            break;
        default: break;
        }
        if (!hints.empty()) {
            for (const std::string& hint : hints)
                add(h + hint + ".dds");
            add(h + "hint_arrow.dds");
        }
    }

    // A station at level 0 adds nothing; level v picks the numbered files directly, e.g. a
    // refrigerator at level 2 adds "refrigerator02", "drink02" in both cloud and item folders.
    if (const int32_t v = profile->getUpgrade<P::refrigeratorLevel>(); v > 0) {
        add(w + "refrigerator/refrigerator0" + digits(v) + ".dds");
        add(c + "cloud_items/drink0" + digits(v) + ".dds");
        add(c + "items/drink0" + digits(v) + ".dds");
    }
    if (const int32_t v = profile->getUpgrade<P::cakeStationLevel>(); v > 0) {
        add(w + "cake_station/cover0" + digits(v) + ".dds");
        add(w + "cake_station/table0" + digits(v) + ".dds");
        add(c + "cloud_items/cake0" + digits(v) + ".dds");
        add(c + "items/cake0" + digits(v) + ".dds");
    }
    // Any ice cream level brings the cup station with it. The look switches at level 2: v = 3
    // gives "cover102" and "ice_cream102". World 2 adds a second cover and flavour ("cover2…",
    // "ice_cream2…").
    if (const int32_t v = profile->getUpgrade<P::iceCreamStationLevel>(); v > 0) {
        add(w + "cup_station/cup_station.dds");
        add(c + "items/ice_cup.dds");
        add(w + "cup_station/table.dds");
        const std::string s = look(v);
        if (world == 1) {
            add(w + "ice_cream_station/cover1" + s + ".dds");
            add(w + "ice_cream_station/table" + s + ".dds");
            add(c + "cloud_items/ice_cream1" + s + ".dds");
            add(c + "items/ice_cream1" + s + ".dds");
        } else {
            add(w + "ice_cream_station/table" + s + ".dds");
            add(w + "ice_cream_station/cover1" + s + ".dds");
            add(c + "cloud_items/ice_cream1" + s + ".dds");
            add(c + "items/ice_cream1" + s + ".dds");
            add(w + "ice_cream_station/cover2" + s + ".dds");
            add(c + "cloud_items/ice_cream2" + s + ".dds");
            add(c + "items/ice_cream2" + s + ".dds");
        }
    }
    if (const int32_t v = profile->getUpgrade<P::coffeeStationLevel>(); v > 0) {
        add(w + "coffee_station/stand0" + digits(v) + ".dds");
        add(w + "coffee_station/work0" + digits(v) + ".dds");
        add(w + "coffee_station/glow0" + digits(v) + ".dds");
        // The stand follows the level exactly, but the served item has two looks only: levels 1
        // and 2 give "coffee01", 3 and up "coffee02".
        const std::string item = v > 2 ? "coffee02" : "coffee01";
        add(c + "cloud_items/" + item + ".dds");
        add(c + "items/" + item + ".dds");
    }
    if (const int32_t v = profile->getUpgrade<P::popcornStationLevel>(); v > 0) {
        add(w + "popcorn_station/stand0" + digits(v) + ".dds");
        add(w + "popcorn_station/work0" + digits(v) + ".dds");
        const std::string item = v > 2 ? "popcorn02" : "popcorn01";
        add(c + "cloud_items/" + item + ".dds");
        add(c + "items/" + item + ".dds");
    }
    // Levels 1 to 3 add one set (open, progress, work) per oven owned, all in look "01"; v = 2
    // gives "open201", "progress201", "work201", then the same for oven 1. From level 4 all three
    // ovens are added in look "02".
    if (const int32_t v = profile->getUpgrade<P::ovenLevel>(); v > 0) {
        auto oven = [&](int n, const char* lookDigits) {
            for (const char* part : {"open", "progress", "work"})
                add(w + "oven/" + part + digits(n) + lookDigits + ".dds");
        };
        if (v > 3) {
            for (const char* part : {"open", "progress", "work"})
                for (int n = 1; n <= 3; ++n)
                    add(w + "oven/" + part + digits(n) + "02.dds");
        } else {
            if (v > 2)
                oven(3, "01");
            if (v > 1)
                oven(2, "01");
            oven(1, "01");
        }
    }

    // Twelve paths in one look: six order tables, three pizza tables and three room pieces.
    auto tables = [&](int32_t value) {
        const std::string s = look(value);
        for (int n = 1; n <= 6; ++n)
            add(w + "interior/tables/table_order" + digits(n) + s + ".dds");
        for (int n = 1; n <= 3; ++n)
            add(w + "interior/tables/table_pizza" + digits(n) + s + ".dds");
        add(w + "interior/room/table_lower1" + s + ".dds");
        add(w + "interior/room/table_lower2" + s + ".dds");
        add(w + "interior/room/table_upper" + s + ".dds");
    };
    const std::string room = w + "interior/room/";
    // Floor, wall, door and pillar are always present in one of two looks; the "u_" extras appear
    // only once their upgrade is above 0.
    if (world == 1) {
        add(room + "floor" + look(profile->getUpgrade<P::world1FloorLevel>()) + ".dds");
        add(room + "wall" + look(profile->getUpgrade<P::world1WallLevel>()) + ".dds");
        add(room + "door" + look(profile->getUpgrade<P::world1DoorLevel>()) + ".dds");
        add(room + "pillar" + look(profile->getUpgrade<P::world1PillarLevel>()) + ".dds");
        // An arch above level 1 brings a second picture "u_archs" with "arch02".
        if (profile->getUpgrade<P::world1ArchLevel>() > 1) {
            add(room + "arch02.dds");
            add(room + "u_archs.dds");
        } else {
            add(room + "arch01.dds");
        }
        tables(profile->getUpgrade<P::world1TablesLevel>());
        if (profile->getUpgrade<P::world1FlagsLevel>() > 0) {
            add(room + "u_flags.dds");
            add(room + "u_shields.dds");
        }
        if (profile->getUpgrade<P::world1KnightsLevel>() > 0)
            add(room + "u_knights.dds");
        if (profile->getUpgrade<P::world1LampsLevel>() > 0) {
            add(room + "u_lamps.dds");
            add(room + "light.dds");
            add(room + "flame.dds");
        }
    } else {
        add(room + "floor" + look(profile->getUpgrade<P::world2FloorLevel>()) + ".dds");
        add(room + "wall" + look(profile->getUpgrade<P::world2WallLevel>()) + ".dds");
        tables(profile->getUpgrade<P::world2TablesLevel>());
        add(room + "bulls_eyes" + look(profile->getUpgrade<P::world2DeadlightLevel>()) + ".dds");
        add(room + "near_door" + look(profile->getUpgrade<P::world2DoorLevel>()) + ".dds");
        // The first staircase comes with a water drop picture; the upgraded one ("stairs02") has
        // none.
        if (profile->getUpgrade<P::world2StaircaseLevel>() > 1) {
            add(room + "stairs02.dds");
        } else {
            add(room + "stairs01.dds");
            add(room + "water_drop.dds");
        }
        add(room + "tubes" + look(profile->getUpgrade<P::world2TubingLevel>()) + ".dds");
        if (profile->getUpgrade<P::world2CurtainLevel>() > 0)
            add(room + "u_blinds.dds");
        if (profile->getUpgrade<P::world2FishLevel>() > 0)
            add(room + "u_fish.dds");
        if (profile->getUpgrade<P::world2MermaidLevel>() > 0)
            add(room + "u_mermaids.dds");
        if (profile->getUpgrade<P::world2PillarLevel>() > 0)
            add(room + "u_pillars.dds");
    }
}
