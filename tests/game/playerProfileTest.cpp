/*
 * Exercises cPlayerProfile against the level packs and save file that the GameDataTest fixture
 * provides. The tests cover how a requested level maps onto the two pack documents, how upgrade
 * fields and stored records are held to their ranges, and how players are added, selected and
 * deleted. They also cover how a won level updates scores and the next level's starting money, and
 * what is logged for unusable saved values. Tests that rewrite a pack stop and start the engine
 * before making a profile. Only one profile may exist at a time.
 */
#include "engine/log/cLogManager.h"
#include "game/cPlayerProfile.h"
#include "game/cSaveFile.h"
#include "gameFixture.h"

#include <filesystem>

using namespace gametest;

namespace {

class PlayerProfileTest : public GameDataTest {
protected:
    // A profile that keeps player records but writes no file unless asked.
    std::unique_ptr<cPlayerProfile> makeProfile(bool persistent = true)
    {
        return std::make_unique<cPlayerProfile>(persistent, cNarrowString());
    }
};

// One row per setLevel call: the request, then what each getter must report afterwards.
struct LevelCase {
    int32_t requested;
    int32_t level;
    int32_t world;
    int32_t levelInWorld;
    bool pastLast;
    int32_t worldSet;
};

TEST_F(PlayerProfileTest, LevelsAreLocatedInTheTwoDocuments)
{
    auto profile = makeProfile(false);
    // World 1 holds 25 levels and world 2 holds 30, so there are 55 in all. 26 is world 2's first
    // level, requests below 1 give 1, and anything past 55 stays on 55 with isPastLastLevel set.
    const LevelCase cases[] = {
        {0, 1, 1, 1, false, 1},    {-3, 1, 1, 1, false, 1},   {1, 1, 1, 1, false, 1},
        {2, 2, 1, 2, false, 1},    {25, 25, 1, 25, false, 1}, {26, 26, 2, 1, false, 2},
        {55, 55, 2, 30, false, 2}, {56, 55, 2, 30, true, 2},  {1000, 55, 2, 30, true, 2},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.requested);
        profile->setLevel(c.requested);
        EXPECT_EQ(profile->getLevel(), c.level);
        EXPECT_EQ(profile->getWorld(), c.world);
        EXPECT_EQ(profile->getLevelInWorld(), c.levelInWorld);
        EXPECT_EQ(profile->isPastLastLevel(), c.pastLast);
        EXPECT_EQ(profile->getWorldSet(), c.worldSet);
        EXPECT_EQ(profile->getLevelCount(), 55);
        // The document follows the world, not the level number.
        EXPECT_EQ(profile->getLevelDocument().str(), c.world == 1 ? "Packs/1/pack.orp" : "Packs/2/pack.orp");
    }
}

TEST_F(PlayerProfileTest, DocumentsOfMoreThan59LevelsEndAtTheLastRecord)
{
    // Growing world 2 to 40 levels makes 25 + 40 = 65, more than 59. The count is cut to 59, and
    // world 2 then ends at its 34th level (59 − 25).
    writeBytes(data("Packs/2/pack.orp"), levelDocument(40, 2));
    // Restarted after the rewrite, so the profile made next reads the new pack.
    stopEngine();
    startEngine();
    auto profile = makeProfile(false);
    profile->setLevel(59);
    EXPECT_EQ(profile->getLevelCount(), 59);
    EXPECT_EQ(profile->getWorld(), 2);
    EXPECT_EQ(profile->getLevelInWorld(), 34);
    EXPECT_FALSE(profile->isPastLastLevel());
    profile->setLevel(60);
    EXPECT_EQ(profile->getLevel(), 59);
    EXPECT_TRUE(profile->isPastLastLevel());
}

TEST_F(PlayerProfileTest, HugeLevelCountsEndAtTheLastRecordInTheirOwnWorld)
{
    // A pack with the largest int32 level count and a graphics set only on Level_5, written as
    // UTF-16 with a byte-order mark in front.
    const auto hugeDocument = [](int set) {
        return "\xFF\xFE" + utf16ToBytes(wideToUtf16(
                                utf8ToWide("<pack><count_levels>2147483647</count_levels><Level_5><num_graphics_set>" +
                                           std::to_string(set) + "</num_graphics_set></Level_5></pack>")));
    };
    struct HugeCase {
        bool firstHuge;
        int32_t requested;
        int32_t world;
        int32_t levelInWorld;
        int32_t worldSet;
    };
    // A set that is missing at the level (every node but Level_5) is the second.
    const HugeCase cases[] = {{true, 5, 1, 5, 1},
                              {true, 30, 1, 30, 2},
                              {true, 1000, 1, 59, 2},
                              {false, 30, 2, 5, 2},
                              {false, 1000, 2, 34, 2}};
    for (const HugeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstHuge) + " " + std::to_string(c.requested));
        writeBytes(data("Packs/1/pack.orp"), c.firstHuge ? hugeDocument(1) : levelDocument(25, 1));
        writeBytes(data("Packs/2/pack.orp"), hugeDocument(2));
        stopEngine();
        startEngine();
        auto profile = makeProfile(false);
        profile->setLevel(c.requested);
        // Whichever world is huge, the count is held at 59.
        EXPECT_EQ(profile->getLevelCount(), 59);
        EXPECT_EQ(profile->getWorld(), c.world);
        EXPECT_EQ(profile->getLevelInWorld(), c.levelInWorld);
        EXPECT_EQ(profile->getWorldSet(), c.worldSet);
    }
}

TEST_F(PlayerProfileTest, MissingOrDamagedDocumentsGiveTheFirstLevel)
{
    // An unparsable world 1 and a missing world 2 leave no levels. The count is 0, and the level
    // falls back to 1 and is already past the last.
    writeBytes(data("Packs/1/pack.orp"), "not a document");
    std::filesystem::remove(data("Packs/2/pack.orp"));
    stopEngine();
    startEngine();
    auto profile = makeProfile(false);
    profile->setLevel(7);
    EXPECT_EQ(profile->getLevel(), 1);
    EXPECT_EQ(profile->getWorld(), 1);
    EXPECT_TRUE(profile->isPastLastLevel());
    EXPECT_EQ(profile->getLevelCount(), 0);
}

TEST_F(PlayerProfileTest, AGivenLevelDocumentIsPlayedAloneWithoutTheSaveFile)
{
    {
        // Given a pack path, the profile plays that document alone: saving is off, the level is
        // its first, and its 30 levels are the whole count.
        cPlayerProfile profile(true, "Packs/2/pack.orp");
        EXPECT_FALSE(profile.isSavingEnabled());
        EXPECT_EQ(profile.getLevel(), 1);
        EXPECT_EQ(profile.getWorldSet(), 2);
        EXPECT_EQ(profile.getLevelCount(), 30);
        EXPECT_EQ(profile.getMusicVolume(), 70) << "volumes come from the settings";
        EXPECT_EQ(profile.getSoundVolume(), 60);
        profile.addPlayer(L"Ann");
        profile.recordWonLevel();
        EXPECT_TRUE(profile.writeSave().written()) << "nothing to write, and nothing failed";
    }
    // Neither the writeSave call nor the profile's destruction created the save file or its
    // temporary.
    EXPECT_FALSE(std::filesystem::exists(common("data.ssp")));
    EXPECT_FALSE(std::filesystem::exists(common("temp_data.ssp")));
}

TEST_F(PlayerProfileTest, UpgradeFieldsKeepToTheirRanges)
{
    auto profile = makeProfile(false);
    // For each field the default comes first. Then both bounds hold, and one past either bound is
    // clamped to that bound.
    for (int n = 1; n <= cUpgradeInfo::count; ++n) {
        const cUpgradeInfo& field = cUpgradeInfo::get(n);
        SCOPED_TRACE(field.name);
        EXPECT_EQ(profile->getUpgrade(n), field.defaultValue);
        profile->setUpgrade(n, field.maxValue);
        EXPECT_EQ(profile->getUpgrade(n), field.maxValue);
        profile->setUpgrade(n, field.maxValue + 1);
        EXPECT_EQ(profile->getUpgrade(n), field.maxValue);
        profile->setUpgrade(n, field.minValue);
        EXPECT_EQ(profile->getUpgrade(n), field.minValue);
        profile->setUpgrade(n, field.minValue - 1);
        EXPECT_EQ(profile->getUpgrade(n), field.minValue);
    }
    // The first profile must be gone before another is made; see OneProfileAtATime.
    profile.reset();
    profile = makeProfile(false);
    // The typed setters clamp the same way: the refrigerator tops out at 1, and the world 1 floor
    // cannot go below 1.
    profile->setUpgrade<cPlayerProfile::refrigeratorLevel>(5);
    EXPECT_EQ(profile->getUpgrade<cPlayerProfile::refrigeratorLevel>(), 1);
    profile->setUpgrade<cPlayerProfile::world1FloorLevel>(0);
    EXPECT_EQ(profile->getUpgrade<cPlayerProfile::world1FloorLevel>(), 1);
    profile->setUpgrade<cPlayerProfile::world1FlagsLevel>(1);
    EXPECT_EQ(profile->getUpgrade<cPlayerProfile::world1FlagsLevel>(), 1);
    // Fresh defaults after the reset.
    EXPECT_EQ(profile->getUpgrade<cPlayerProfile::popcornStationLevel>(), 0);
    EXPECT_EQ(profile->getUpgrade<cPlayerProfile::world2PillarLevel>(), 0);
}

TEST_F(PlayerProfileTest, SelectingAPlayerLoadsItsLevelAndUpgrades)
{
    auto profile = makeProfile();
    profile->addPlayer(L"Ann");
    EXPECT_EQ(profile->getCurrentPlayerIndex(), 0);
    cPlayerRecord* ann = profile->getPlayer(0);
    ann->currentLevel = 30;
    // Stored upgrade slots start at firstUpgrade and are numbered from 1, hence the − 1.
    ann->levels[30].values[cLevelRecord::firstUpgrade + cPlayerProfile::waiterLevel - 1] = 3;
    // A stored value outside its range leaves the field as it was.
    ann->levels[30].values[cLevelRecord::firstUpgrade + cPlayerProfile::coffeeStationLevel - 1] = 9;
    profile->setUpgrade<cPlayerProfile::coffeeStationLevel>(2);
    // Selecting makes the player's current level and that level's stored upgrades the profile's
    // own. Level 30 is world 2's fifth.
    profile->selectPlayer(0);
    EXPECT_EQ(profile->getLevel(), 30);
    EXPECT_EQ(profile->getWorld(), 2);
    EXPECT_EQ(profile->getUpgrade<cPlayerProfile::waiterLevel>(), 3);
    EXPECT_EQ(profile->getUpgrade<cPlayerProfile::coffeeStationLevel>(), 2);

    // Indices outside the player list are ignored, and the selection stays at 0.
    profile->selectPlayer(1);
    profile->selectPlayer(-1);
    EXPECT_EQ(profile->getCurrentPlayerIndex(), 0);
}

TEST_F(PlayerProfileTest, TheSecondWorldStartsWithTheBasicRestaurant)
{
    auto profile = makeProfile();
    profile->addPlayer(L"Ann");
    // Record 26 is world 2's first level.
    cLevelRecord& record = profile->getPlayer(0)->levels[26];
    record.values[cLevelRecord::firstUpgrade + cPlayerProfile::ovenLevel - 1] = 4;
    record.values[cLevelRecord::startMoney] = 5000;
    // Entering it puts 2 in place of the stored oven level 4, and clears the stored start money in
    // the record itself.
    profile->setLevel(26);
    EXPECT_EQ(profile->getUpgrade<cPlayerProfile::ovenLevel>(), 2);
    EXPECT_EQ(record.values[cLevelRecord::startMoney], 0);
    EXPECT_EQ(profile->getLevelStartMoney(0), 0);
}

TEST_F(PlayerProfileTest, DeletingThePlayerSelectsTheOneBefore)
{
    auto profile = makeProfile();
    profile->addPlayer(L"Ann");
    // With one player, deleting is refused and Ann remains.
    profile->deleteCurrentPlayer();
    EXPECT_EQ(profile->getPlayerCount(), 1) << "the only player stays";

    profile->addPlayer(L"Bob");
    profile->addPlayer(L"Cid");
    // Adding selects the new player.
    EXPECT_EQ(profile->getCurrentPlayerIndex(), 2);
    profile->selectPlayer(1);
    // Deleting index 1 (Bob) selects index 0, and Cid moves down to index 1.
    profile->deleteCurrentPlayer();
    ASSERT_EQ(profile->getPlayerCount(), 2);
    EXPECT_EQ(profile->getCurrentPlayerIndex(), 0);
    EXPECT_EQ(profile->getPlayer(1)->name.toWide().str(), L"Cid");
    // Deleting index 0 leaves the selection at 0, which is now Cid, and the list is one long.
    profile->deleteCurrentPlayer();
    EXPECT_EQ(profile->getCurrentPlayerIndex(), 0);
    EXPECT_EQ(profile->getPlayer(0)->name.toWide().str(), L"Cid");
    EXPECT_EQ(profile->getPlayer(1), nullptr);
}

TEST_F(PlayerProfileTest, LongNamesAreCutToSixtyThreeUnits)
{
    auto profile = makeProfile();
    // 100 units are cut to the first 63.
    profile->addPlayer(cWideString(std::wstring(100, L'x')));
    EXPECT_EQ(profile->getPlayer(0)->name.toWide().str(), std::wstring(63, L'x'));
    // A character outside the 16-bit range takes two units and is never split.
    profile->addPlayer(cWideString(std::wstring(62, L'y') + L"\U0001F355"));
    // 62 + 2 = 64 units would exceed 63, so the whole pair is dropped.
    EXPECT_EQ(profile->getPlayer(1)->name.toWide().str(), std::wstring(62, L'y'));
    profile->addPlayer(cWideString(std::wstring(61, L'z') + L"\U0001F355"));
    // 61 + 2 = 63 fits, so the pair stays.
    EXPECT_EQ(profile->getPlayer(2)->name.toWide().str(), std::wstring(61, L'z') + L"\U0001F355");
}

TEST_F(PlayerProfileTest, AWonLevelMovesThePlayerOn)
{
    auto profile = makeProfile();
    profile->addPlayer(L"Ann");
    profile->setLevel(5);
    cPlayerRecord& ann = *profile->getPlayer(0);
    ann.levels[5].values[cLevelRecord::startMoney] = 300;
    ann.levels[5].values[cLevelRecord::shopSpent] = 100;
    ann.levels[2].values[cLevelRecord::bestScore] = 50;
    profile->setUpgrade<cPlayerProfile::ovenLevel>(3);
    profile->setCash(700);
    // The won level is the profile's level 5, and the score recorded for it is the cash.
    profile->recordWonLevel();

    EXPECT_EQ(ann.currentLevel, 6);
    EXPECT_EQ(ann.reachedLevel, 6);
    EXPECT_EQ(ann.levels[5].values[cLevelRecord::bestScore], 700);
    // The next start money is cash + level 5's start money − its shop spending: 700 + 300 − 100 =
    // 900. The upgrades are carried into record 6 as well.
    EXPECT_EQ(ann.levels[6].values[cLevelRecord::startMoney], 900);
    EXPECT_EQ(ann.levels[6].values[cLevelRecord::firstUpgrade + cPlayerProfile::ovenLevel - 1], 3);
    // 750 = 700 at level 5 + 50 at level 2.
    EXPECT_EQ(ann.totalScore, 750);
    cPlayerName name;
    int32_t score = 0;
    // Row 0 of the high-score table now holds Ann with her total.
    profile->getHighScore(0, name, score);
    EXPECT_EQ(score, 750);
    EXPECT_EQ(name.toWide().str(), L"Ann");

    // A worse play keeps the best score. The next day starts afresh: what its
    // shop took on the earlier visit went with the upgrades this replay leaves
    // behind, so its money is never less than nothing.
    ann.levels[6].values[cLevelRecord::shopSpent] = 860;
    profile->setCash(400);
    // The profile is still on level 5, so level 5 is recorded again. 400 < 700 keeps the best
    // score, start money is 400 + 300 − 100 = 600, and record 6's shop spending is reset.
    profile->recordWonLevel();
    EXPECT_EQ(ann.levels[5].values[cLevelRecord::bestScore], 700);
    EXPECT_EQ(ann.levels[6].values[cLevelRecord::startMoney], 600);
    EXPECT_EQ(ann.levels[6].values[cLevelRecord::shopSpent], 0);
    ann.levels[5].values[cLevelRecord::shopSpent] = 2000;
    // 400 + 300 − 2000 is negative, so it is held at 0.
    profile->recordWonLevel();
    EXPECT_EQ(ann.levels[6].values[cLevelRecord::startMoney], 0) << "never below nothing";
}

TEST_F(PlayerProfileTest, AWonLastLevelStillRecordsItsScore)
{
    auto profile = makeProfile();
    profile->addPlayer(L"Ann");
    // 55 is the last level: the score is recorded, but nothing moves on and record 56 is left as
    // it was.
    profile->setLevel(55);
    cPlayerRecord& ann = *profile->getPlayer(0);
    ann.currentLevel = 55;
    ann.reachedLevel = 55;
    const cLevelRecord untouched = ann.levels[56];
    profile->setCash(1200);
    profile->recordWonLevel();
    EXPECT_EQ(ann.levels[55].values[cLevelRecord::bestScore], 1200);
    EXPECT_EQ(ann.totalScore, 1200);
    EXPECT_EQ(ann.currentLevel, 55);
    EXPECT_EQ(ann.reachedLevel, 55);
    EXPECT_EQ(ann.levels[56].values, untouched.values);
    cPlayerName name;
    int32_t score = 0;
    profile->getHighScore(0, name, score);
    EXPECT_EQ(score, 1200);
}

TEST_F(PlayerProfileTest, TotalsAndRecordAccessStayInsideTheRecords)
{
    auto profile = makeProfile();
    // Without a player, totals are 0 and the getters and setters below do nothing.
    EXPECT_EQ(profile->totalScoreWith(3, 500), 0) << "no player";
    EXPECT_EQ(profile->getLevelStartMoney(0), 0);
    profile->setExpertReached(1);

    profile->addPlayer(L"Ann");
    cPlayerRecord& ann = *profile->getPlayer(0);
    ann.levels[3].values[cLevelRecord::bestScore] = 800;
    ann.levels[4].values[cLevelRecord::bestScore] = 100;
    // Record 0 is never played and does not count.
    ann.levels[0].values[cLevelRecord::bestScore] = 999;
    // totalScoreWith counts level 3 at the larger of its stored and given scores. max(800, 500) +
    // 100 = 900, then 1000 + 100 = 1100.
    EXPECT_EQ(profile->totalScoreWith(3, 500), 900);
    EXPECT_EQ(profile->totalScoreWith(3, 1000), 1100);

    // From level 55 the k arguments are offsets from the current level. 55 + 5 = 60 lies past the
    // records, and offsets at the int32 extremes must touch nothing.
    profile->setLevel(55);
    for (int32_t k : {5, 100, -100, INT32_MAX, INT32_MIN}) {
        EXPECT_EQ(profile->getLevelStartMoney(k), 0);
        EXPECT_EQ(profile->getShopSpent(k), 0);
        EXPECT_EQ(profile->getLevelScore(k), 0);
        profile->setShopSpent(10, k);
        profile->setLevelScore(10, k);
        profile->setLevelStartMoney(10, k);
    }
    // 55 + 4 = 59, the last record.
    profile->setShopSpent(250, 4);
    EXPECT_EQ(ann.levels[59].values[cLevelRecord::shopSpent], 250);
    // A negative amount is ignored.
    profile->setShopSpent(-1, 4);
    EXPECT_EQ(profile->getShopSpent(4), 250);
    profile->setExpertReached(1);
    EXPECT_EQ(ann.levels[55].values[cLevelRecord::expert], 1);
    // Offset 1 writes record 56's start money; the negative cash that follows is ignored.
    profile->setLevelCash(300, 1);
    profile->setLevelCash(-5, 1);
    EXPECT_EQ(ann.levels[56].values[cLevelRecord::startMoney], 300);
    // Only a higher score replaces the best endless score.
    profile->raiseBestEndlessScore(40);
    profile->raiseBestEndlessScore(30);
    EXPECT_EQ(profile->getBestEndlessScore(), 40);

    // Stored extremes add up without overflow.
    for (int32_t level = 1; level <= 59; ++level)
        ann.levels[static_cast<size_t>(level)].values[cLevelRecord::bestScore] = INT32_MAX;
    // 59 × INT32_MAX saturates at INT32_MAX.
    profile->updateTotalScore(0);
    EXPECT_EQ(ann.totalScore, INT32_MAX);
}

// A saved level no world holds and a graphics set without pictures are
// replaced, and said once a run with the "Out of range" line.
TEST_F(PlayerProfileTest, UnusableSavedLevelsAndGraphicsSetsAreReplacedAndSaid)
{
    // Each case writes a world 1 pack with the given graphics set and a save whose one player has
    // both reached and current level set to the saved value. Each listed log line must then appear
    // exactly once.
    const struct {
        int32_t saved;
        int32_t graphicsSet;
        int32_t level;
        int32_t worldSet;
        std::vector<std::string> said;
    } cases[] = {
        {-5,
         1,
         1,
         1,
         {"Out of range: key \"reached_level\" of $common$/data.ssp [player 1]: \"-5\"; 1 is used",
          "Out of range: key \"current_level\" of $common$/data.ssp [player 1]: \"-5\"; 1 is used"}},
        {1000, 1, 55, 2, {"key \"current_level\" of $common$/data.ssp [player 1]: \"1000\"; 60 is used"}},
        {3, 99, 3, 2, {"/Level_3: \"99\"; 2 is used"}},
        {3, -1, 3, 2, {"/Level_3: \"-1\"; 2 is used"}},
        {3, 2, 3, 2, {}},
    };
    // A saved 1000 is logged as 60 and then settles on 55, as setLevel(1000) does. −5 is logged
    // for both keys and becomes 1. Sets 99 and −1 become 2, and a valid 2 logs nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.saved) + " " + std::to_string(c.graphicsSet));
        // The engine is stopped while the pack and save are rewritten, and started again before
        // the profile reads them.
        stopEngine();
        writeBytes(data("Packs/1/pack.orp"), levelDocument(25, c.graphicsSet));
        cSaveContents contents;
        contents.currentPlayer = 0;
        contents.players.resize(1);
        contents.players[0].name = cPlayerName(cWideString(L"Ann"));
        contents.players[0].reachedLevel = contents.players[0].currentLevel = c.saved;
        writeBytes(common("data.ssp"), cSaveFile::encode(contents));
        startEngine();
        // The game channel is opened so the lines can be read back from game.log.
        cLogManager logs;
        logs.getChannel("game", true);
        auto profile = makeProfile();
        EXPECT_EQ(profile->getLevel(), c.level);
        EXPECT_EQ(profile->getWorldSet(), c.worldSet);
        const std::string log = readBytes(common("game.log"));
        for (const std::string& line : c.said) {
            const size_t at = log.find(line);
            EXPECT_NE(at, std::string::npos) << line << "\n" << log;
            EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "once a run";
        }
        if (c.said.empty()) {
            EXPECT_EQ(log.find("Out of range"), std::string::npos) << log;
        }
    }
}

TEST_F(PlayerProfileTest, OneProfileAtATime)
{
    {
        // While it lives, this profile is the one getPlayerProfile returns. A second construction
        // throws cAlreadyExists and leaves the first registered, and destroying the first clears
        // it.
        auto profile = makeProfile(false);
        EXPECT_EQ(getPlayerProfile(), profile.get());
        try {
            cPlayerProfile second(false, cNarrowString());
            FAIL() << "a second profile was made";
        } catch (const cAlreadyExists& error) {
            EXPECT_STREQ(error.what(), "Object already exist.");
        }
        EXPECT_EQ(getPlayerProfile(), profile.get());
    }
    EXPECT_EQ(getPlayerProfile(), nullptr);
}

} // namespace
