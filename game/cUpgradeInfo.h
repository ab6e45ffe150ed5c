#pragma once
// The 28 upgrade fields of the player profile: their names, the shop's
// object names, ranges and defaults. Fields 1-8 belong to both worlds, 9-17
// to the first world's room and 18-28 to the second's.
#include <cstdint>

struct cUpgradeInfo {
    static constexpr int count = 28;

    const char* name;
    const char* shopName;
    int32_t minValue;
    int32_t maxValue;
    int32_t defaultValue;

    bool accepts(int32_t value) const { return value >= minValue && value <= maxValue; }

    // Field n, 1..28; n outside that range is the caller's fault and gives field 1.
    static const cUpgradeInfo& get(int n);
};
