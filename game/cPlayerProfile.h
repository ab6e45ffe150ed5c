#pragma once
// Everything the game remembers about its players: who plays, how far each
// got, the level being played and where it lies among the level documents,
// the money of the running level, the upgrade levels in force, the volumes
// and the two high-score tables. The constructor reads the save file; the save
// owner (cSaveOwner) alone has it written, unless the profile plays a document
// of its own.
#include "engine/base/cSingleton.h"
#include "engine/base/cString.h"
#include "game/cHighScoreTable.h"
#include "game/cPlayerRecord.h"
#include "game/cSaveFile.h"
#include "game/cUpgradeInfo.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class cTextNode;
struct cSaveContents;

class cPlayerProfile : public cSingleton<cPlayerProfile> {
public:
    // The upgrade fields by number, for getUpgrade<ovenLevel>() and the like.
    enum : int {
        refrigeratorLevel = 1,
        cakeStationLevel,
        coffeeStationLevel,
        popcornStationLevel,
        iceCreamStationLevel,
        ovenLevel,
        pizzaLevel,
        waiterLevel,
        world1FloorLevel,
        world1WallLevel,
        world1DoorLevel,
        world1PillarLevel,
        world1ArchLevel,
        world1TablesLevel,
        world1FlagsLevel,
        world1KnightsLevel,
        world1LampsLevel,
        world2FloorLevel,
        world2WallLevel,
        world2TablesLevel,
        world2DeadlightLevel,
        world2DoorLevel,
        world2StaircaseLevel,
        world2TubingLevel,
        world2CurtainLevel,
        world2FishLevel,
        world2MermaidLevel,
        world2PillarLevel
    };

    // A non-empty levelDocument is the only document played, and such a
    // profile never touches the save file.
    cPlayerProfile(bool persistent, const cNarrowString& levelDocument);
    ~cPlayerProfile() override = default;

    // Players.
    void addPlayer(const cWideString& name);
    void selectPlayer(int32_t n);
    // Only with more than one player; the one before it becomes current.
    void deleteCurrentPlayer();
    cPlayerRecord* getPlayer(int32_t k);
    const cPlayerRecord* getPlayer(int32_t k) const;
    int32_t getPlayerCount() const { return static_cast<int32_t>(m_players.size()); }
    // -1 when no player is current.
    int32_t getCurrentPlayerIndex() const { return m_currentPlayer; }

    // Levels, numbered from 1 over all documents.
    void setLevel(int32_t n);
    void locateLevel(int32_t n);
    int32_t getLevel() const { return m_level; }
    int32_t getLevelInWorld() const { return m_levelInWorld; }
    int32_t getWorld() const { return m_world; }
    int32_t getWorldSet() const { return m_worldSet; } // "num_graphics_set" 1 gives 1, all else (missing too) 2
    int32_t getLevelCount() const { return m_levelCount; }
    // Level n's world and its number there, as the level's own screens show
    // it; none when no document holds it.
    struct cWorldLevel {
        int32_t world = 1;
        int32_t level = 1;
    };
    std::optional<cWorldLevel> findLevel(int32_t n) const;
    bool isPastLastLevel() const { return m_pastLastLevel; }
    const cNarrowString& getLevelDocument() const;
    bool isSavingEnabled() const { return m_persistent; }

    // The current player's record of level getLevel() + k; reads give 0 and
    // writes do nothing without a current player or such a record.
    int32_t getLevelStartMoney(int32_t k) const;
    int32_t getShopSpent(int32_t k) const;
    int32_t getLevelScore(int32_t k) const;
    void setExpertReached(int32_t value);
    // These also skip negative values.
    void setShopSpent(int32_t value, int32_t k);
    void setLevelScore(int32_t value, int32_t k);
    void setLevelStartMoney(int32_t value, int32_t k);
    // Copies the upgrade fields into the record of level getLevel() + k, so that
    // the level's load and the save file see upgrades bought before it.
    void keepUpgrades(int32_t k);
    int32_t getBestEndlessScore() const;
    void setBestEndlessScore(int32_t value);
    // Stored only when higher than the best so far.
    void raiseBestEndlessScore(int32_t value);
    // The cash value of the record (the start money of the level after it).
    void setLevelCash(int32_t value, int32_t k);

    int32_t getCash() const { return m_cash; }
    cPlayerProfile& setCash(int32_t value);

    // Scores.
    void updateTotalScore(int32_t player);
    int32_t totalScoreWith(int32_t levelNumber, int32_t score) const;
    int32_t getCurrentPlayerTotal() const;
    void submitHighScore(int32_t score);
    void submitHighScore2(int32_t score);
    void getHighScore(int32_t i, cPlayerName& name, int32_t& score) const;
    void getHighScore2(int32_t i, cPlayerName& name, int32_t& score) const;
    void fillHighScoreScreen(int32_t i, cWideString& name, cWideString& score) const;

    // Volumes, 0..100.
    int32_t getMusicVolume() const { return m_musicVolume; }
    int32_t getSoundVolume() const { return m_soundVolume; }
    void setMusicVolume(int32_t volume) { m_musicVolume = volume; }
    void setSoundVolume(int32_t volume) { m_soundVolume = volume; }

    // Upgrade field n, 1..28. A value outside the field's range is ignored.
    int32_t getUpgrade(int n) const;
    void setUpgrade(int n, int32_t value);
    template <int N>
    int32_t getUpgrade() const
    {
        static_assert(N >= 1 && N <= cUpgradeInfo::count);
        return getUpgrade(N);
    }
    template <int N>
    void setUpgrade(int32_t value)
    {
        static_assert(N >= 1 && N <= cUpgradeInfo::count);
        setUpgrade(N, value);
    }

    // Reads the save file (or the settings' volumes) and hands the volumes to
    // the sound manager; the constructor runs it.
    void load();
    // The won level's results: the best score, the next level reached with
    // its start money and the upgrades in force. Nothing is written.
    void recordWonLevel();
    // Writes the save file; a failure leaves the old file whole. Nothing is
    // written (and nothing fails) when the profile does not save.
    cSaveFile::WriteResult writeSave();

    const cNarrowString& getSavePath() const { return m_savePath; }

private:
    cPlayerRecord* currentPlayer();
    const cPlayerRecord* currentPlayer() const;
    cLevelRecord* currentRecord(int32_t k);
    const cLevelRecord* currentRecord(int32_t k) const;
    cTextNode* document(size_t index) const;
    int32_t countLevels(size_t index) const;
    void submitTo(cHighScoreTable& table, int32_t score);
    void readSettingsVolumes();
    void apply(cSaveContents& contents);

    std::vector<cNarrowString> m_levelDocuments;
    std::vector<std::unique_ptr<cPlayerRecord>> m_players;
    int32_t m_currentPlayer = -1;
    int32_t m_levelCount = 1;
    int32_t m_level = 1;
    int32_t m_levelInWorld = 1;
    int32_t m_world = 1;
    int32_t m_cash = 0;
    int32_t m_soundVolume = 0;
    int32_t m_musicVolume = 0;
    int32_t m_worldSet = 1;
    bool m_pastLastLevel = false;
    bool m_persistent;
    // The save file found at load could not be used; the next save moves it
    // aside instead of overwriting it.
    bool m_setAsideOld = false;
    cNarrowString m_savePath = "$common$/data.ssp";
    cNarrowString m_tempPath = "$common$/temp_data.ssp";
    cHighScoreTable m_mainHighScores;
    cHighScoreTable m_secondHighScores;
    std::array<int32_t, cUpgradeInfo::count> m_upgrades;
};

// Null before the profile exists and after it is gone.
cPlayerProfile* getPlayerProfile();
