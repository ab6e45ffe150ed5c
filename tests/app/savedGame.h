#pragma once
// The save file a scenario or a benchmark starts the game from.
#include "engine/config/cConfigSection.h"
#include "engine/config/cTextDocument.h"
#include "engine/files/cFileStream.h"
#include "game/cSaveFile.h"
#include "game/levelStations.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace scenario {

// The built sample data, whose level documents the saves follow.
#ifdef OVENRUSH_BINARY_DIR
inline const char* const sampleDataFolder = OVENRUSH_BINARY_DIR "/app/Data";
#endif

// A save of one player, Ann, about to play `level` with `startMoney`, every
// earlier level won with 60 points, and the restaurant as playing those
// levels leaves it: each record holds the upgrades in force when its level
// starts, those the level documents in `dataFolder` raised on every earlier
// day (and the second world's own kitchen from its first day on). Empty when
// a level document cannot be read.
inline std::string savedAtLevel(int32_t level, int32_t startMoney, const std::string& dataFolder)
{
    cSaveContents contents;
    contents.currentPlayer = 0;
    contents.soundVolume = 80;
    contents.musicVolume = 80;
    cPlayerRecord player;
    player.name = cPlayerName(cWideString(L"Ann"));
    player.reachedLevel = level;
    player.currentLevel = level;

    // The levels of each world's document in turn, numbered from 1 over all.
    std::vector<std::unique_ptr<cTextDocument>> documents;
    std::vector<cConfigSection> levels;
    for (const char* world : {"1", "2"}) {
        const cNarrowString path(dataFolder + "/Packs/" + world + "/pack.orp");
        try {
            documents.push_back(std::make_unique<cTextDocument>(
                path, 0,
                std::make_unique<cFileStream>(path, platform::File::readAccess, platform::File::openExisting)));
        } catch (...) {
            return {};
        }
        const cConfigSection pack(*documents.back(), path);
        int32_t count = 0;
        pack.get("count_levels", count);
        for (int32_t n = 1; n <= count; ++n)
            if (const std::optional<cConfigSection> node = pack.record(numberedKey("Level_", n)))
                levels.push_back(*node);
    }
    cUpgradeLevels upgrades{};
    const cLevelRecord fresh;
    for (size_t f = 0; f < upgrades.size(); ++f)
        upgrades[f] = fresh.values[cLevelRecord::firstUpgrade + f];
    for (int32_t n = 1; n <= level; ++n) {
        if (n == secondWorldFirstLevel)
            startSecondWorld(upgrades);
        cLevelRecord& record = *player.level(n);
        for (size_t f = 0; f < upgrades.size(); ++f)
            record.values[cLevelRecord::firstUpgrade + f] = upgrades[f];
        if (n < level) {
            record.values[cLevelRecord::bestScore] = 60;
            if (static_cast<size_t>(n) <= levels.size())
                raiseLevelStations(levels[static_cast<size_t>(n - 1)], upgrades);
        }
    }
    player.level(level)->values[cLevelRecord::startMoney] = startMoney;
    contents.players.push_back(player);
    return cSaveFile::encode(contents);
}

#ifdef OVENRUSH_BINARY_DIR
inline std::string savedAtLevel(int32_t level, int32_t startMoney)
{
    return savedAtLevel(level, startMoney, sampleDataFolder);
}
#endif

} // namespace scenario
