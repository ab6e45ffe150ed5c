#pragma once
// What the shop sells: the upgradable objects of each world, where the player
// profile keeps their levels, and how far each can go.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class cPlayerProfile;

// The objects of a world in the order the shop lists them; empty for a world
// that has no shop.
std::span<const std::string_view> shopObjects(int32_t world);

struct cShopField {
    int32_t field = 0; // profile upgrade field, 1..28; 0 for an unknown object
    bool minusOne = false; // the field holds the level less one
    int32_t highest = 0; // highest level; 0 for an unknown object
};

// An interior object of the other world, or a name not sold, gives field 0.
cShopField shopField(int32_t world, std::string_view object);

// The object's level and highest level in the profile's current world. The oven
// is not sold below level 2: its highest level is then its current one.
void readUpgradeLevels(const cPlayerProfile& profile, std::string_view object, int32_t& current, int32_t& highest);

// Writes the object's level into its field; the profile skips values out of
// the field's range.
void storeUpgradeLevel(cPlayerProfile& profile, std::string_view object, int32_t level);

// One item of an object: the level it shows and the step for sale to `next`;
// next 0 only shows the object as it is.
struct cShopOffer {
    int32_t level = 0;
    int32_t next = 0;
    bool operator==(const cShopOffer&) const = default;
};
// An interior piece offers every remaining step, anything else its next one;
// an object at its highest level is only shown, an absent one not at all.
std::vector<cShopOffer> shopOffers(int32_t current, int32_t highest, bool interior);
