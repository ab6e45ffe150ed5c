/*
 * Holds the shop's fixed tables: each world's listed objects and, for each object, its profile
 * field, level offset and highest level. Every lookup goes from a world and an object name to a
 * field row. Reads and writes of a level go through that row, and shopOffers turns a current and
 * highest level into the items the shop shows.
 */
#include "screens/shopCatalogue.h"

#include "game/cPlayerProfile.h"

#include <algorithm>
#include <array>

namespace {

struct cFieldRow {
    std::string_view object;
    int32_t world; // 0 for both worlds
    cShopField field;
};

// Rows are searched in order and the first match wins. Names such as Floor, Wall or Pillar appear
// once per world, so the world filter picks the row: Floor in world 2 gives field 18.
constexpr std::array<cFieldRow, 28> fieldRows{{
    {"Refrigerator", 0, {1, false, 4}},
    {"Cake_Station", 0, {2, false, 4}},
    {"Coffee_Station", 0, {3, false, 3}},
    {"Popcorn_Station", 0, {4, false, 3}},
    {"Ice_Cream_Station", 0, {5, false, 2}},
    {"Oven", 0, {6, false, 4}},
    {"Pizza", 0, {7, false, 3}},
    {"Waiter", 0, {8, false, 3}},
    {"Floor", 1, {9, false, 2}},
    {"Wall", 1, {10, false, 2}},
    {"Door", 1, {11, false, 2}},
    {"Pillar", 1, {12, false, 2}},
    {"Arch", 1, {13, false, 2}},
    {"Tables", 1, {14, false, 2}},
    {"Flags_Shields", 1, {15, true, 2}},
    {"Knights", 1, {16, true, 2}},
    {"Lamps", 1, {17, true, 2}},
    {"Floor", 2, {18, false, 2}},
    {"Wall", 2, {19, false, 2}},
    {"Tables", 2, {20, false, 2}},
    {"Deadlight", 2, {21, false, 2}},
    {"Door", 2, {22, false, 2}},
    {"Staircase", 2, {23, false, 2}},
    {"Tubing", 2, {24, false, 2}},
    {"Curtain", 2, {25, true, 2}},
    {"Fish", 2, {26, true, 2}},
    {"Mermaid", 2, {27, true, 2}},
    {"Pillar", 2, {28, true, 2}},
}};

constexpr std::array<std::string_view, 17> world1Objects{
    "Waiter",
    "Pizza",
    "Oven",
    "Coffee_Station",
    "Popcorn_Station",
    "Ice_Cream_Station",
    "Cake_Station",
    "Refrigerator",
    "Floor",
    "Wall",
    "Door",
    "Pillar",
    "Arch",
    "Tables",
    "Flags_Shields",
    "Knights",
    "Lamps",
};
constexpr std::array<std::string_view, 19> world2Objects{
    "Waiter",       "Pizza",        "Oven",      "Coffee_Station", "Popcorn_Station", "Ice_Cream_Station",
    "Cake_Station", "Refrigerator", "Deadlight", "Floor",          "Staircase",       "Door",
    "Fish",         "Mermaid",      "Pillar",    "Curtain",        "Tables",          "Tubing",
    "Wall",
};

} // namespace

std::span<const std::string_view> shopObjects(int32_t world)
{
    if (world == 1)
        return world1Objects;
    if (world == 2)
        return world2Objects;
    return {};
}

cShopField shopField(int32_t world, std::string_view object)
{
    const auto row = std::find_if(fieldRows.begin(), fieldRows.end(), [&](const cFieldRow& r) {
        return r.object == object && (r.world == 0 || r.world == world);
    });
    return row == fieldRows.end() ? cShopField{} : row->field;
}

void readUpgradeLevels(const cPlayerProfile& profile, std::string_view object, int32_t& current, int32_t& highest)
{
    const cShopField field = shopField(profile.getWorld(), object);
    // Both outputs are set before the early return, so an unknown object reads as level 0 of 0.
    current = 0;
    highest = field.highest;
    if (field.field == 0)
        return;
    // A minusOne field stores the level less one, so a stored 1 reads as level 2.
    current = profile.getUpgrade(field.field) + (field.minusOne ? 1 : 0);
    // An oven at level 1 gets highest 1, so shopOffers only shows it. At level 0 it gets highest 0
    // and is not listed.
    if (object == "Oven" && current < 2)
        highest = current;
}

void storeUpgradeLevel(cPlayerProfile& profile, std::string_view object, int32_t level)
{
    const cShopField field = shopField(profile.getWorld(), object);
    if (field.field != 0)
        profile.setUpgrade(field.field, field.minusOne ? level - 1 : level);
}

std::vector<cShopOffer> shopOffers(int32_t current, int32_t highest, bool interior)
{
    std::vector<cShopOffer> offers;
    // Level 0 offers nothing. For an interior piece at level 2 of 4 the loop gives {2,3} and
    // {3,4}; any other object stops after {2,3}.
    if (current >= 1 && current < highest) {
        for (int32_t s = current; s < highest; ++s) {
            offers.push_back({s, s + 1});
            if (!interior)
                break;
        }
    } else if (current == highest && current >= 1) {
        offers.push_back({current, 0});
    }
    return offers;
}
