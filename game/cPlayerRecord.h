#pragma once
// One player: name, progress and a record for each global level 0..59
// (record 0 is never played).
#include "game/cLevelRecord.h"
#include "game/cPlayerName.h"

#include <array>
#include <cstdint>

struct cPlayerRecord {
    static constexpr int levelRecordCount = 60;

    cPlayerName name;
    int32_t reachedLevel = 1;
    int32_t currentLevel = 1;
    // Computed again at each progress step; not in the save file.
    int32_t totalScore = 0;
    // Kept for the run only; not in the save file.
    int32_t bestEndlessScore = 0;
    std::array<cLevelRecord, levelRecordCount> levels;

    // Null for a level number outside 0..59.
    cLevelRecord* level(int32_t number);
    const cLevelRecord* level(int32_t number) const;
};
