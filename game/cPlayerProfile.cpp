/*
 * Holds the players and their per-level records, and the current level's position across the level
 * documents. It also holds the upgrades, cash, volumes and two high-score tables, and saves all of
 * it through cSaveFile. Level numbers are global: findLevel maps one to a world (document index +
 * 1) and a level within that world. setLevel places the level and, for a persistent profile, loads
 * the record's upgrades. recordWonLevel moves results forward to the next level. load fills the
 * profile from the save file or the settings, and writeSave writes it back. A profile built for
 * one level document stays non-persistent and never touches the save file.
 */
#include "game/cPlayerProfile.h"

#include "engine/base/conversions.h"
#include "engine/config/cConfigSection.h"
#include "engine/config/cTextNode.h"
#include "engine/log/gameLog.h"
#include "engine/resources/cResourceManager.h"
#include "engine/settings/cSettingsManager.h"
#include "engine/sound/cSoundManager.h"
#include "engine/storage/cFileManager.h"
#include "game/cSaveFile.h"
#include "game/levelStations.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

// The last global level that has a record of its own.
constexpr int32_t lastRecordedLevel = cPlayerRecord::levelRecordCount - 1;
// The asset registry's common group, which holds the level documents.
constexpr int32_t commonGroup = 10;

int32_t clampToInt32(int64_t value)
{
    // Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

cPlayerProfile* getPlayerProfile()
{
    return cPlayerProfile::instance();
}

cPlayerProfile::cPlayerProfile(bool persistent, const cNarrowString& levelDocument) : m_persistent(persistent)
{
    // Upgrades are numbered from 1 and stored at n - 1; these defaults stand until a record
    // overwrites them.
    for (int n = 1; n <= cUpgradeInfo::count; ++n)
        m_upgrades[static_cast<size_t>(n - 1)] = cUpgradeInfo::get(n).defaultValue;
    if (!levelDocument.empty()) {
        m_persistent = false;
        m_levelDocuments.push_back(levelDocument);
        // Non-persistent here, so setLevel only places level 1 and does not touch any record.
        setLevel(1);
    } else {
        m_levelDocuments.push_back("Packs/1/pack.orp");
        m_levelDocuments.push_back("Packs/2/pack.orp");
    }
    load();
}

// Players.

void cPlayerProfile::addPlayer(const cWideString& name)
{
    // The new player is selected at once, which also moves the profile to that player's current
    // level.
    auto player = std::make_unique<cPlayerRecord>();
    player->name = cPlayerName(name);
    m_players.push_back(std::move(player));
    selectPlayer(getPlayerCount() - 1);
}

void cPlayerProfile::selectPlayer(int32_t n)
{
    // An index out of range leaves the selection as it was.
    if (n < 0 || n >= getPlayerCount())
        return;
    m_currentPlayer = n;
    setLevel(m_players[static_cast<size_t>(n)]->currentLevel);
}

void cPlayerProfile::deleteCurrentPlayer()
{
    // The last remaining player is never deleted.
    if (getPlayerCount() <= 1 || !currentPlayer())
        return;
    const int32_t index = m_currentPlayer;
    m_players.erase(m_players.begin() + index);
    m_currentPlayer = -1;
    // Selects the player before the deleted one, or the first. Deleting index 0 of three selects
    // the former index 1.
    selectPlayer(std::max(index - 1, 0));
}

cPlayerRecord* cPlayerProfile::getPlayer(int32_t k)
{
    if (k < 0 || k >= getPlayerCount())
        return nullptr;
    return m_players[static_cast<size_t>(k)].get();
}

const cPlayerRecord* cPlayerProfile::getPlayer(int32_t k) const
{
    if (k < 0 || k >= getPlayerCount())
        return nullptr;
    return m_players[static_cast<size_t>(k)].get();
}

cPlayerRecord* cPlayerProfile::currentPlayer()
{
    return getPlayer(m_currentPlayer);
}
const cPlayerRecord* cPlayerProfile::currentPlayer() const
{
    return getPlayer(m_currentPlayer);
}

cLevelRecord* cPlayerProfile::currentRecord(int32_t k)
{
    cPlayerRecord* player = currentPlayer();
    // The sum is taken in 64 bits, so a large k cannot overflow before the clamp.
    return player ? player->level(clampToInt32(int64_t{m_level} + k)) : nullptr;
}

const cLevelRecord* cPlayerProfile::currentRecord(int32_t k) const
{
    const cPlayerRecord* player = currentPlayer();
    return player ? player->level(clampToInt32(int64_t{m_level} + k)) : nullptr;
}

// Levels.

cTextNode* cPlayerProfile::document(size_t index) const
{
    // Returns null for an index past the list, for a missing resource manager, or when loading
    // throws; only the last case is logged.
    if (index >= m_levelDocuments.size())
        return nullptr;
    const cNarrowString& name = m_levelDocuments[index];
    cResourceManager* resources = getResourceManager();
    if (!resources)
        return nullptr;
    try {
        // Normally loaded already with the common group; loading again does nothing.
        resources->load(name, commonGroup);
        return resources->getTextDocument(name);
    } catch (...) {
        gameLog(cNarrowString("  level document \"" + name.str() + "\" cannot be read"));
        return nullptr;
    }
}

int32_t cPlayerProfile::countLevels(size_t index) const
{
    cTextNode* node = document(index);
    if (!node)
        return 0;
    // Named as the profile spells it: a folder listing loads documents in small letters.
    const cConfigSection config(*node, m_levelDocuments[index]);
    int32_t count = 0;
    config.get("count_levels", count);
    // No document can hold more levels than there are records; a larger
    // count would also overflow the sums that place the level.
    return config.clamped("count_levels", count, 0, lastRecordedLevel);
}

void cPlayerProfile::locateLevel(int32_t n)
{
    m_pastLastLevel = false;
    int64_t sum = 0;
    for (size_t i = 0; i < m_levelDocuments.size(); ++i)
        sum += countLevels(i);
    // Levels past the last record cannot be played: they would have nowhere to keep their results.
    const int32_t total = static_cast<int32_t>(std::min<int64_t>(sum, lastRecordedLevel));

    int32_t wanted = n;
    // A request past the end plays the last level and sets m_pastLastLevel. With documents of 20
    // and 25 levels, n = 50 becomes 45, which is world 2, level 25. Anything below 2 stays world
    // 1, level 1.
    if (n >= 2 && n > total) {
        wanted = total;
        m_pastLastLevel = true;
    }
    m_level = 1;
    m_world = 1;
    m_levelInWorld = 1;
    if (wanted >= 2)
        if (const std::optional<cWorldLevel> place = findLevel(wanted)) {
            m_level = wanted;
            m_world = place->world;
            m_levelInWorld = place->level;
        }

    // Only worlds 1 and 2 have pictures: a set that is missing or anything
    // else is the second, for the world loaded and the objects placed alike.
    int32_t set = 0;
    const size_t world = static_cast<size_t>(m_world - 1);
    // A missing key leaves set at 0, which also becomes 2. An out-of-range value is reported as
    // replaced by 2.
    if (cTextNode* node = document(world))
        if (const auto level =
                cConfigSection(*node, m_levelDocuments[world]).record(numberedKey("Level_", m_levelInWorld)))
            if (level->get("num_graphics_set", set) && set != 1 && set != 2)
                level->reportReplacedValue("num_graphics_set", "2");
    m_worldSet = set == 1 ? 1 : 2;
    m_levelCount = total;
}

std::optional<cPlayerProfile::cWorldLevel> cPlayerProfile::findLevel(int32_t n) const
{
    int32_t first = 1;
    // Walks the documents, adding up their counts. With counts 20 and 25, n = 30 passes the first
    // document, whose levels are 1 to 20, and lands at world 2, level 10. A number past every
    // document gives nullopt.
    for (size_t i = 0; i < m_levelDocuments.size() && n >= first; ++i) {
        const int32_t count = countLevels(i);
        if (n < first + count)
            return cWorldLevel{static_cast<int32_t>(i) + 1, n - first + 1};
        first += count;
    }
    return std::nullopt;
}

void cPlayerProfile::setLevel(int32_t n)
{
    // locateLevel may lower m_level from n when n is past the last playable level.
    m_level = n;
    locateLevel(n);
    if (!m_persistent)
        return;
    cLevelRecord* record = currentRecord(0);
    if (!record)
        return;
    // The second world starts with the basic restaurant and no carried money.
    if (n == secondWorldFirstLevel && m_level == secondWorldFirstLevel) {
        for (size_t i = 0; i < secondWorldKitchen.size(); ++i)
            record->values[cLevelRecord::firstUpgrade + i] = secondWorldKitchen[i];
        record->values[cLevelRecord::startMoney] = 0;
    }
    // Each stored upgrade passes through setUpgrade, so a value it does not accept leaves the
    // earlier value in place.
    for (int f = 1; f <= cUpgradeInfo::count; ++f)
        setUpgrade(f, record->values[static_cast<size_t>(cLevelRecord::firstUpgrade + f - 1)]);
}

const cNarrowString& cPlayerProfile::getLevelDocument() const
{
    // A static empty string, so the returned reference outlives the call even when the world is
    // out of range.
    static const cNarrowString none;
    if (m_world < 1 || static_cast<size_t>(m_world) > m_levelDocuments.size())
        return none;
    return m_levelDocuments[static_cast<size_t>(m_world - 1)];
}

// Level records.

int32_t cPlayerProfile::getLevelStartMoney(int32_t k) const
{
    // These getters return 0 when there is no current player or no record.
    const cLevelRecord* record = currentRecord(k);
    return record ? record->values[cLevelRecord::startMoney] : 0;
}

int32_t cPlayerProfile::getShopSpent(int32_t k) const
{
    const cLevelRecord* record = currentRecord(k);
    return record ? record->values[cLevelRecord::shopSpent] : 0;
}

int32_t cPlayerProfile::getLevelScore(int32_t k) const
{
    const cLevelRecord* record = currentRecord(k);
    return record ? record->values[cLevelRecord::bestScore] : 0;
}

void cPlayerProfile::setExpertReached(int32_t value)
{
    if (cLevelRecord* record = currentRecord(0))
        record->values[cLevelRecord::expert] = value;
}

void cPlayerProfile::setShopSpent(int32_t value, int32_t k)
{
    // A negative value is ignored here and in the setters below.
    if (cLevelRecord* record = currentRecord(k); record && value >= 0)
        record->values[cLevelRecord::shopSpent] = value;
}

void cPlayerProfile::setLevelScore(int32_t value, int32_t k)
{
    if (cLevelRecord* record = currentRecord(k); record && value >= 0)
        record->values[cLevelRecord::bestScore] = value;
}

void cPlayerProfile::setLevelStartMoney(int32_t value, int32_t k)
{
    if (cLevelRecord* record = currentRecord(k); record && value >= 0)
        record->values[cLevelRecord::startMoney] = value;
}

void cPlayerProfile::keepUpgrades(int32_t k)
{
    if (cLevelRecord* record = currentRecord(k))
        for (int f = 1; f <= cUpgradeInfo::count; ++f)
            record->values[static_cast<size_t>(cLevelRecord::firstUpgrade + f - 1)] = getUpgrade(f);
}

int32_t cPlayerProfile::getBestEndlessScore() const
{
    const cPlayerRecord* player = currentPlayer();
    return player ? player->bestEndlessScore : 0;
}

void cPlayerProfile::setBestEndlessScore(int32_t value)
{
    if (cPlayerRecord* player = currentPlayer(); player && value >= 0)
        player->bestEndlessScore = value;
}

void cPlayerProfile::raiseBestEndlessScore(int32_t value)
{
    // Only ever raises the stored best.
    if (value > getBestEndlessScore())
        setBestEndlessScore(value);
}

void cPlayerProfile::setLevelCash(int32_t value, int32_t k)
{
    setLevelStartMoney(value, k);
}

cPlayerProfile& cPlayerProfile::setCash(int32_t value)
{
    // Returns the profile so calls can be chained.
    m_cash = value;
    return *this;
}

// Scores.

void cPlayerProfile::updateTotalScore(int32_t player)
{
    // The sum runs in 64 bits and is then clamped, so many large scores cannot wrap the total.
    cPlayerRecord* record = getPlayer(player);
    if (!record)
        return;
    int64_t total = 0;
    for (int32_t level = 1; level <= lastRecordedLevel; ++level)
        total += record->level(level)->values[cLevelRecord::bestScore];
    record->totalScore = clampToInt32(total);
    submitHighScore(record->totalScore);
}

int32_t cPlayerProfile::totalScoreWith(int32_t levelNumber, int32_t score) const
{
    const cPlayerRecord* player = currentPlayer();
    if (!player)
        return 0;
    int64_t total = 0;
    for (int32_t level = 1; level <= lastRecordedLevel; ++level) {
        const int32_t best = player->level(level)->values[cLevelRecord::bestScore];
        // The level counts at the better of its stored best and the new score. A stored 100 with a
        // score of 150 counts 150; with a score of 80 it counts 100.
        total += level == levelNumber ? std::max(best, score) : best;
    }
    return clampToInt32(total);
}

int32_t cPlayerProfile::getCurrentPlayerTotal() const
{
    const cPlayerRecord* player = currentPlayer();
    return player ? player->totalScore : 0;
}

void cPlayerProfile::submitTo(cHighScoreTable& table, int32_t score)
{
    const cPlayerRecord* player = currentPlayer();
    // Only a persistent profile with a current player enters a table, and only for a score of at
    // least 1.
    if (!m_persistent || !player || score < 1)
        return;
    cHighScoreEntry entry;
    entry.name = player->name;
    entry.score = score;
    table.submit(entry);
}

void cPlayerProfile::submitHighScore(int32_t score)
{
    submitTo(m_mainHighScores, score);
}
void cPlayerProfile::submitHighScore2(int32_t score)
{
    submitTo(m_secondHighScores, score);
}

void cPlayerProfile::getHighScore(int32_t i, cPlayerName& name, int32_t& score) const
{
    const cHighScoreEntry entry = m_mainHighScores.row(i);
    name = entry.name;
    score = entry.score;
}

void cPlayerProfile::getHighScore2(int32_t i, cPlayerName& name, int32_t& score) const
{
    const cHighScoreEntry entry = m_secondHighScores.row(i);
    name = entry.name;
    score = entry.score;
}

void cPlayerProfile::fillHighScoreScreen(int32_t i, cWideString& name, cWideString& score) const
{
    const cHighScoreEntry entry = m_mainHighScores.row(i);
    name = entry.name.toWide();
    // The score is shown as a decimal wide string.
    score = cWideString(std::to_wstring(entry.score));
}

// Upgrades.

int32_t cPlayerProfile::getUpgrade(int n) const
{
    // Upgrade numbers out of range read as 0.
    if (n < 1 || n > cUpgradeInfo::count)
        return 0;
    return m_upgrades[static_cast<size_t>(n - 1)];
}

void cPlayerProfile::setUpgrade(int n, int32_t value)
{
    // A number out of range, or a value the upgrade does not accept, is ignored.
    if (n < 1 || n > cUpgradeInfo::count || !cUpgradeInfo::get(n).accepts(value))
        return;
    m_upgrades[static_cast<size_t>(n - 1)] = value;
}

void cPlayerProfile::recordWonLevel()
{
    cPlayerRecord* player = currentPlayer();
    if (!m_persistent || !player)
        return;
    const int32_t level = m_level;
    cLevelRecord* record = player->level(level);
    if (!record)
        return;
    // A won last level keeps its score; only the next level's writes are left out.
    cLevelRecord* next = level < m_levelCount ? player->level(level + 1) : nullptr;
    if (next) {
        // reachedLevel never goes down, but currentLevel always moves to the next level.
        player->reachedLevel = std::max(player->reachedLevel, level + 1);
        player->currentLevel = level + 1;
    }
    record->values[cLevelRecord::bestScore] = std::max(record->values[cLevelRecord::bestScore], m_cash);
    // The next day starts afresh: this day's money and the restaurant as it is
    // now, with nothing spent yet. What an earlier visit of the next shop spent
    // went with the upgrades it bought, which this replay leaves behind.
    if (next) {
        // Start 500, cash 1200 and spent 300 give the next day 1400. A negative result becomes 0.
        next->values[cLevelRecord::startMoney] = clampToInt32(std::max<int64_t>(
            0, int64_t{record->values[cLevelRecord::startMoney]} + m_cash - record->values[cLevelRecord::shopSpent]));
        next->values[cLevelRecord::shopSpent] = 0;
    }
    updateTotalScore(m_currentPlayer);
    // Copied after the shop's upgrades are in place, so the next day starts with them.
    if (next)
        for (int f = 1; f <= cUpgradeInfo::count; ++f)
            next->values[static_cast<size_t>(cLevelRecord::firstUpgrade + f - 1)] = getUpgrade(f);
}

// The save file.

void cPlayerProfile::readSettingsVolumes()
{
    // With no settings manager, the volumes keep their current values.
    if (cSettingsManager* settings = getSettingsManager()) {
        settings->getInt(L"Sound", L"music_volume", m_musicVolume);
        settings->getInt(L"Sound", L"sound_volume", m_soundVolume);
    }
}

void cPlayerProfile::apply(cSaveContents& contents)
{
    // Volumes are kept within 0 to 100 whatever the file holds.
    m_soundVolume = std::clamp(contents.soundVolume, 0, 100);
    m_musicVolume = std::clamp(contents.musicVolume, 0, 100);
    m_players.clear();
    for (cPlayerRecord& player : contents.players) {
        // Level numbers count from 1; the one after the last record marks a finished game.
        const cNarrowString where(m_savePath.str() + " [player " + std::to_string(m_players.size() + 1) + "]");
        // Player numbers in the report count from 1, as a reader of the file would.
        player.reachedLevel =
            clampReported(where, "reached_level", player.reachedLevel, 1, cPlayerRecord::levelRecordCount);
        player.currentLevel =
            clampReported(where, "current_level", player.currentLevel, 1, cPlayerRecord::levelRecordCount);
        m_players.push_back(std::make_unique<cPlayerRecord>(std::move(player)));
    }
    // Reset first, so an invalid stored index leaves no player selected.
    m_currentPlayer = -1;
    selectPlayer(contents.currentPlayer);
    for (const cHighScoreEntry& entry : contents.mainTable)
        m_mainHighScores.insertLoaded(entry);
    for (const cHighScoreEntry& entry : contents.secondTable)
        m_secondHighScores.insertLoaded(entry);
}

void cPlayerProfile::load()
{
    if (!m_persistent) {
        // Without a save file, the volumes come from the settings.
        readSettingsVolumes();
    } else {
        std::string bytes;
        const cSaveFile file(m_savePath, m_tempPath);
        switch (file.read(bytes)) {
        case cSaveFile::ReadResult::missing: readSettingsVolumes(); break;
        case cSaveFile::ReadResult::unreadable:
            // The damaged file is marked to be set aside by the next successful write.
            m_setAsideOld = true;
            readSettingsVolumes();
            break;
        case cSaveFile::ReadResult::forbidden: {
            // Not damaged, and perhaps another user's: it stays as it is, and
            // this run saves nothing over it.
            m_persistent = false;
            const cFileManager* files = getFileManager();
            reportUnwritableStore(cNarrowString(
                "The save file \"" + (files ? files->resolvePath(m_savePath).str() : m_savePath.str()) +
                "\" may not be read by this user (a permission problem): it is kept as it is, and this run's "
                "progress is not saved."));
            readSettingsVolumes();
            break;
        }
        case cSaveFile::ReadResult::read: {
            cSaveContents contents;
            const cSaveFile::Check check = cSaveFile::decode(bytes, contents);
            if (check == cSaveFile::Check::valid) {
                apply(contents);
            } else {
                // Nothing of it is believed; the volumes stay 0 as for another program's file.
                m_setAsideOld = true;
                gameLog(check == cSaveFile::Check::wrongMagic
                            ? "  save file is not a save file; starting without players"
                            : "  save file is damaged; starting without players");
            }
            break;
        }
        }
    }
    // Runs for every outcome, so the sound manager always gets the volumes that load ended with.
    if (cSoundManager* sound = getSoundManager()) {
        sound->setSoundVolume(m_soundVolume);
        sound->setMusicVolume(m_musicVolume);
    }
}

cSaveFile::WriteResult cPlayerProfile::writeSave()
{
    // A non-persistent profile writes nothing and returns a default result.
    if (!m_persistent)
        return {};
    cSaveContents contents;
    // Saved as -1 when no player is selected.
    contents.currentPlayer = currentPlayer() ? m_currentPlayer : -1;
    contents.soundVolume = m_soundVolume;
    contents.musicVolume = m_musicVolume;
    for (const auto& player : m_players)
        contents.players.push_back(*player);
    // All table rows are written, whatever their content.
    for (size_t i = 0; i < cSaveContents::tableRows; ++i) {
        getHighScore(static_cast<int32_t>(i), contents.mainTable[i].name, contents.mainTable[i].score);
        getHighScore2(static_cast<int32_t>(i), contents.secondTable[i].name, contents.secondTable[i].score);
    }
    const cSaveFile file(m_savePath, m_tempPath);
    const cSaveFile::WriteResult result = file.write(cSaveFile::encode(contents), m_setAsideOld);
    // Cleared only after a successful write, so a failed write tries setting the old file aside
    // again next time.
    if (result.written())
        m_setAsideOld = false;
    return result;
}
