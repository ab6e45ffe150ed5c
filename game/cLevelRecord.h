#pragma once
// What a player's play of one level left behind: 32 integers, stored as they
// are in the save file.
#include <array>
#include <cstdint>

struct cLevelRecord {
    static constexpr int bestScore = 0;
    static constexpr int startMoney = 1;
    static constexpr int shopSpent = 2;
    static constexpr int expert = 3;
    // Upgrade field n (1..28) sits at index n + 3.
    static constexpr int firstUpgrade = 4;
    static constexpr int valueCount = 32;

    // Indices 0..3 are 0, the upgrades at their defaults.
    cLevelRecord();

    std::array<int32_t, valueCount> values;
};
