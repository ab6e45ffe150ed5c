#pragma once
// Everything the save file holds, in the order it holds it.
#include "game/cHighScoreEntry.h"
#include "game/cPlayerRecord.h"

#include <array>
#include <cstdint>
#include <vector>

struct cSaveContents {
    static constexpr size_t tableRows = 5;

    int32_t currentPlayer = -1;
    int32_t soundVolume = 0;
    int32_t musicVolume = 0;
    std::vector<cPlayerRecord> players;
    std::array<cHighScoreEntry, tableRows> mainTable;
    std::array<cHighScoreEntry, tableRows> secondTable;
};
