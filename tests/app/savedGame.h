#pragma once
// The save file a scenario or a benchmark starts the game from.
#include "game/cSaveFile.h"

#include <string>

namespace scenario {

// A save of one player, Ann, about to play `level` with `startMoney`, every
// earlier level won with 60 points.
inline std::string savedAtLevel(int32_t level, int32_t startMoney)
{
    cSaveContents contents;
    contents.currentPlayer = 0;
    contents.soundVolume = 80;
    contents.musicVolume = 80;
    cPlayerRecord player;
    player.name = cPlayerName(cWideString(L"Ann"));
    player.reachedLevel = level;
    player.currentLevel = level;
    for (int32_t earlier = 1; earlier < level; ++earlier)
        player.level(earlier)->values[cLevelRecord::bestScore] = 60;
    player.level(level)->values[cLevelRecord::startMoney] = startMoney;
    contents.players.push_back(player);
    return cSaveFile::encode(contents);
}

} // namespace scenario
