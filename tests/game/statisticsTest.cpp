/*
 * Exercises cStatistics, which gathers a play's numbers (level settings, ratings, customer counts,
 * combos, moods and missed orders) and renders them as level, mood, rating, combo and upgrades log
 * texts. The add and set calls build up the state. Rendering the mood and rating logs uses up what
 * was queued, and reset clears the play's state, its result mark included. writeLogs makes the
 * next numbered folder under Statistics from the level and mark, writes the five logs there, and
 * resets even when the folder cannot be made. The engine's config.ini decides whether recording is
 * on and sets the rating time step, and only one cStatistics may exist at a time.
 */
#include "game/cPlayerProfile.h"
#include "game/cStatistics.h"
#include "gameFixture.h"

#include <filesystem>

using namespace gametest;

namespace {

// Helpers over the Statistics directory of the common data folder. Every expected path goes
// through folder(), so it compares equal to what getLevelFolder() returns.
class StatisticsTest : public GameDataTest {
protected:
    std::string folder(const std::string& name) const { return common("Statistics/" + name); }
    void makeFolders(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            std::filesystem::create_directories(folder(name));
    }
    // Returns the names directly under Statistics, sorted so the result does not depend on the
    // iterator's order. The iterator throws if Statistics does not exist.
    std::vector<std::string> folders() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(common("Statistics")))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // A played level: the in-level state's calls at its start.
    void startLevel(cStatistics& statistics, int32_t level)
    {
        statistics.stampDateTime("Ann");
        statistics.setLevel(level);
        statistics.setLevelTime(180);
        statistics.setGoal(500);
        statistics.setExpert(900);
        statistics.setCustomersPlanned(12);
        // A single rating sample at second 0 with value 50, so the rating log written by the
        // folder test holds one row.
        statistics.addRatingSample(0, 50);
    }
};

// Combo sizes count only from 2 to 12. Sizes 1 and 13 leave take_2 at 0 and take_12 at 1, and
// repeated sizes add up, as money_5 = 2 shows.
TEST_F(StatisticsTest, RecordersFollowTheirLimits)
{
    cStatistics statistics;
    EXPECT_TRUE(statistics.isEnabled());
    statistics.addTakeCombo(1);
    statistics.addTakeCombo(13);
    statistics.addTakeCombo(12);
    statistics.addDeliverCombo(2);
    statistics.addMoneyCombo(5);
    statistics.addMoneyCombo(5);
    const std::string combos = statistics.comboLogText();
    EXPECT_NE(combos.find("take_12 = 1\n"), std::string::npos);
    EXPECT_NE(combos.find("take_2 = 0\n"), std::string::npos);
    EXPECT_NE(combos.find("deliver_2 = 1\n"), std::string::npos);
    EXPECT_NE(combos.find("money_5 = 2\n"), std::string::npos);

    // Each label is seven characters, padded with spaces, so that mood cells line up; code 11
    // gives only spaces.
    EXPECT_STREQ(cStatistics::missedOrderLabel(11), "       ");
    EXPECT_STREQ(cStatistics::missedOrderLabel(30), "WAIT   ");
    EXPECT_STREQ(cStatistics::missedOrderLabel(5), "DRINK  ");
    EXPECT_STREQ(cStatistics::missedOrderLabel(27), "PIZZA_3");

    // Customers that came are the planned count minus those who left, 12 - 3 = 9. The unserved
    // count rises by one per call, apart from that difference.
    statistics.setCustomersPlanned(12);
    statistics.setCustomersLeft(3);
    statistics.addUnservedCustomer();
    statistics.addUnservedCustomer();
    EXPECT_EQ(statistics.getCustomersCame(), 9);
    EXPECT_EQ(statistics.getUnserved(), 2);

    // Tables outside 1..6 are not recorded.
    statistics.addMood(0, 5);
    statistics.addMood(7, 5);
    statistics.addMissedOrder(-1, 3);
    // With nothing recorded, the mood log is the header and a single row numbered 1 with six blank
    // eight-wide cells, each followed by a tab.
    std::string emptyRow = "1\t";
    for (int table = 0; table < 6; ++table)
        emptyRow += "        \t";
    EXPECT_EQ(statistics.moodLogText(), "\t1\t\t2\t\t3\t\t4\t\t5\t\t6\n\n" + emptyRow + "\n");
}

// Cancelling turns the empty mark of a won play into c, but a lost play keeps its x.
TEST_F(StatisticsTest, TheResultMarkOfAPlay)
{
    cStatistics statistics;
    statistics.setResultWon();
    statistics.setResultCancelled();
    EXPECT_EQ(statistics.getResult().str(), "c");
    statistics.setResultLost();
    statistics.setResultCancelled();
    EXPECT_EQ(statistics.getResult().str(), "x");
    // The next play starts without the mark of this one.
    statistics.reset();
    EXPECT_TRUE(statistics.getResult().empty());
}

TEST_F(StatisticsTest, LevelLogText)
{
    // The total line is read from the profile's first player, so the profile and its score must
    // exist before levelLogText runs.
    cPlayerProfile profile(true, cNarrowString());
    profile.addPlayer(L"Ann");
    profile.getPlayer(0)->totalScore = 4321;
    cStatistics statistics;
    // Every field is printed even before any level, with zero as its value.
    EXPECT_NE(statistics.levelLogText().find("\nlevel_time = 0\n"), std::string::npos) << "defined before any level";
    startLevel(statistics, 3);
    // The bounds follow the samples: 50, 12 and 1040 give a minimum of 12 and a maximum of 1040.
    statistics.addRatingSample(1, 12);
    statistics.addRatingSample(2, 1040);
    // amount_humans prints the planned 12, not the customers that came.
    statistics.setCustomersLeft(2);
    statistics.addUnservedCustomer();
    // The result line prints the cash as given, here negative.
    statistics.setResultCash(-15);
    EXPECT_EQ(statistics.levelLogText(), "user_name = Ann\n"
                                         "date = 07.12.2026\n"
                                         "time = 23:05\n"
                                         "\n"
                                         "level = 3\n"
                                         "level_time = 180\n"
                                         "goal = 500\n"
                                         "expert = 900\n"
                                         "result = -15\n"
                                         "\n"
                                         "total = 4321\n"
                                         "\n"
                                         "min_rating = 12\n"
                                         "max_rating = 1040\n"
                                         "\n"
                                         "amount_humans = 12\n"
                                         "left_humans = 2\n"
                                         "unserved_humans = 1\n");
    // A lone sample of 1200 reports min_rating 1000 and max_rating 1200, so the minimum shown does
    // not rise above 1000.
    statistics.reset();
    statistics.addRatingSample(0, 1200);
    const std::string high = statistics.levelLogText();
    EXPECT_NE(high.find("\nmin_rating = 1000\nmax_rating = 1200\n"), std::string::npos);
    // reset also clears the name, date and time stamp, so those fields print empty.
    EXPECT_NE(high.find("user_name = \ndate = \ntime = \n"), std::string::npos);
}

TEST_F(StatisticsTest, MoodLogText)
{
    cStatistics statistics;
    const std::string header = "\t1\t\t2\t\t3\t\t4\t\t5\t\t6\n\n";
    const std::string blank = "        \t";
    EXPECT_EQ(statistics.moodLogText(), header + "1\t" + blank + blank + blank + blank + blank + blank + "\n");

    // Each table's column fills downward on its own. The missed order queued for table 2 is used
    // by that table's next zero mood, which prints as a dash followed by the order's label.
    statistics.addMood(2, 8);
    statistics.addMissedOrder(2, 3);
    statistics.addMood(2, 0);
    statistics.addMood(2, 3);
    statistics.addMood(6, 0);
    // A mood of -1 adds no cell, so table 6 keeps only its first entry.
    statistics.addMood(6, -1);
    statistics.addMood(1, 1);
    // Rows run to the longest column, which has three entries here, and a blank row 4 follows, as
    // row 1 does in the empty log.
    EXPECT_EQ(statistics.moodLogText(), header + "1\tO       \tOOOOOOOO\t" + blank + blank + blank + "-       \t\n" +
                                            "2\t" + blank + "-COFFEE \t" + blank + blank + blank + blank + "\n" +
                                            "3\t" + blank + "OOO     \t" + blank + blank + blank + blank + "\n" +
                                            "4\t" + blank + blank + blank + blank + blank + blank + "\n");
    EXPECT_EQ(statistics.moodLogText(), header + "1\t" + blank + blank + blank + blank + blank + blank + "\n")
        << "the lists were used up";

    // Missed orders that no mood used do not outlive the reset.
    statistics.addMissedOrder(4, 9);
    statistics.reset();
    statistics.addMood(4, 0);
    // After reset, the zero mood for table 4 shows a bare dash with a blank label, not the label
    // of the order queued before the reset.
    EXPECT_NE(statistics.moodLogText().find("-       \t"), std::string::npos);

    // For moods 1 to 8 the bar is one O per point, padded to eight characters. Mood 9 gives eight
    // blanks, like an empty cell.
    std::deque<std::string> none;
    for (int mood = 1; mood <= 8; ++mood)
        EXPECT_EQ(cStatistics::formatMoodBar(mood, none),
                  std::string(static_cast<size_t>(mood), 'O') + std::string(static_cast<size_t>(8 - mood), ' '));
    EXPECT_EQ(cStatistics::formatMoodBar(9, none), blank.substr(0, 8));
}

TEST_F(StatisticsTest, RatingLogText)
{
    cStatistics statistics; // rating_time_step = 5
    EXPECT_EQ(statistics.ratingLogText(), "Time\tRating\n\n") << "no samples: the header alone";
    for (int32_t second = 0; second <= 15; ++second)
        statistics.addRatingSample(second, 100 + second);
    // With a step of 5, the 16 samples at seconds 0 to 15 give the first sample and then those at
    // seconds 4, 9 and 14, where second + 1 is a multiple of 5.
    EXPECT_EQ(statistics.ratingLogText(), "Time\tRating\n\n0\t100\n4\t104\n9\t109\n14\t114\n");
    EXPECT_EQ(statistics.ratingLogText(), "Time\tRating\n\n") << "the samples were used up";
}

TEST_F(StatisticsTest, RatingLogWithAStepOfOneOrLess)
{
    // cStatistics takes its settings from the engine, so the engine is stopped before config.ini
    // is rewritten and started again afterwards.
    stopEngine();
    writeBytes(common("config.ini"), filetest::iniBytes("[Statistics]\nuse=1\nrating_time_step=-2\n"));
    startEngine();
    cStatistics statistics;
    statistics.addRatingSample(0, 7);
    statistics.addRatingSample(1, 8);
    // With a step of 1 or less, every sample is written, and the first appears twice: once as the
    // first row and once as a sample.
    EXPECT_EQ(statistics.ratingLogText(), "Time\tRating\n\n0\t7\n0\t7\n1\t8\n");
}

TEST_F(StatisticsTest, ComboLogWithNoCombos)
{
    cStatistics statistics;
    std::string expected;
    // With no combos, each kind still prints sizes 2 to 12 as zero, and each kind's block ends in
    // a blank line.
    for (const char* kind : {"take_", "deliver_", "money_"}) {
        for (int k = 2; k <= 12; ++k)
            expected += kind + std::to_string(k) + " = 0\n";
        expected += "\n";
    }
    EXPECT_EQ(statistics.comboLogText(), expected);
}

TEST_F(StatisticsTest, UpgradesLogText)
{
    cPlayerProfile profile(true, cNarrowString());
    profile.addPlayer(L"Ann");
    profile.setLevel(4);
    // Cash is the start money recorded for the profile's current level, 640 for level 4.
    profile.getPlayer(0)->levels[4].values[cLevelRecord::startMoney] = 640;
    profile.setUpgrade<cPlayerProfile::ovenLevel>(3);
    profile.setUpgrade<cPlayerProfile::world1LampsLevel>(1);
    // The world-2 upgrade's name is not among the printed lines. Only the World_1 list appears,
    // with Oven 3 and Lamps 1 as set here.
    profile.setUpgrade<cPlayerProfile::world2FishLevel>(1);
    cStatistics statistics;
    EXPECT_EQ(statistics.upgradesLogText(),
              "Cash = 640\n\nWorld_1\n\n"
              "Refrigerator = 1\nCake = 1\nIce_Cream = 1\nPopCorn = 0\nCoffee = 1\nOven = 3\nWaiter = 1\nCook = 1\n"
              "Floor = 1\nWall = 1\nDoor = 1\nPillar = 1\nArch = 1\nTables = 1\nFlags = 0\nKnights = 0\nLamps = 1\n\n");
}

// The first folder is 01_level_03: a two-digit number, the level in two digits, and no mark for a
// play that was neither lost nor cancelled.
TEST_F(StatisticsTest, LogsGoToTheNextNumberedFolder)
{
    cPlayerProfile profile(true, cNarrowString());
    profile.addPlayer(L"Ann");
    cStatistics statistics;
    startLevel(statistics, 3);
    statistics.writeLogs();
    EXPECT_EQ(folders(), std::vector<std::string>{"01_level_03"});
    for (const char* log : {"level.log", "mood.log", "rating.log", "combo.log", "upgrades.log"})
        EXPECT_TRUE(std::filesystem::is_regular_file(folder(std::string("01_level_03/") + log))) << log;
    EXPECT_EQ(readBytes(folder("01_level_03/rating.log")), "Time\tRating\n\n0\t50\n");
    EXPECT_EQ(readBytes(folder("01_level_03/level.log")).substr(0, 16), "user_name = Ann\n");
    // getLevelFolder still gives the folder after writeLogs has reset the play.
    EXPECT_EQ(statistics.getLevelFolder().str(), folder("01_level_03"));
    EXPECT_NE(statistics.levelLogText().find("level = 0\n"), std::string::npos) << "reset after writing";
}

struct FolderCase {
    std::vector<const char*> existing;
    int32_t level;
    const char* mark; // "" won, "x" lost, "c" left for the menu
    const char* expected;
};

TEST_F(StatisticsTest, FolderNumbering)
{
    // The next number is one above the largest number among the folders. Folders whose names do
    // not start with a number are skipped, and a single-digit 5 counts like 05. Numbers under 10
    // are padded to two digits, 100 and above print in full, and a number too long to read counts
    // as 1000000000, which gives 1000000001.
    const FolderCase cases[] = {
        {{}, 3, "", "01_level_03"},
        {{"01_level_03", "02_level_04_x"}, 12, "x", "03_level_12_x"},
        {{"09_level_01", "10_level_02"}, 7, "c", "11_level_07_c"},
        {{"99_level_40"}, 41, "", "100_level_41"},
        {{"100_level_41", "07_level_01", "abc", ".hidden_500"}, 42, "", "101_level_42"},
        {{"5_level_01", "Notes"}, 2, "", "06_level_02"},
        {{"99999999999999999999_x"}, 3, "", "1000000001_level_03"},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.expected);
        // Each case starts from an empty Statistics folder.
        std::filesystem::remove_all(common("Statistics"));
        for (const char* name : c.existing)
            makeFolders({name});
        // A file with a larger number is no folder and does not count.
        writeBytes(folder("98765_notes.txt"), "x");
        cStatistics statistics;
        statistics.setLevel(c.level);
        if (std::string(c.mark) == "x")
            statistics.setResultLost();
        if (std::string(c.mark) == "c")
            statistics.setResultCancelled();
        ASSERT_TRUE(statistics.makeLevelFolder());
        EXPECT_EQ(statistics.getLevelFolder().str(), folder(c.expected));
        EXPECT_TRUE(std::filesystem::is_directory(folder(c.expected)));
    }
}

// writeLogs resets the mark, so the cancelled retry gets _c rather than the earlier _x, and its
// number continues at 02.
TEST_F(StatisticsTest, ARestartedLevelIsNotLoggedWithTheOldMark)
{
    cStatistics statistics;
    startLevel(statistics, 5);
    statistics.setResultLost();
    statistics.writeLogs();
    // Try again, then leave the new play for the menu.
    startLevel(statistics, 5);
    statistics.setResultCancelled();
    statistics.writeLogs();
    EXPECT_EQ(folders(), (std::vector<std::string>{"01_level_05_x", "02_level_05_c"}));
}

TEST_F(StatisticsTest, AFolderThatCannotBeMadeSkipsTheLogsOnly)
{
    // A plain file takes the place of the Statistics folder. writeLogs must neither throw nor
    // replace it, and it still resets.
    writeBytes(common("Statistics"), "a file where the folder would be");
    cStatistics statistics;
    startLevel(statistics, 3);
    EXPECT_NO_THROW(statistics.writeLogs());
    EXPECT_EQ(readBytes(common("Statistics")), "a file where the folder would be");
    EXPECT_NE(statistics.levelLogText().find("level = 0\n"), std::string::npos) << "reset all the same";
}

// A link at the folder's name, to a folder or nowhere, is not followed.
TEST_F(StatisticsTest, AStatisticsLinkIsNotFollowed)
{
    const std::filesystem::path elsewhere = common("elsewhere");
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling);
        std::filesystem::remove_all(elsewhere);
        std::filesystem::remove(common("Statistics"));
        if (!dangling)
            std::filesystem::create_directories(elsewhere);
        std::filesystem::create_directory_symlink(elsewhere, common("Statistics"));
        cStatistics statistics;
        startLevel(statistics, 3);
        statistics.writeLogs();
        // When Statistics is a link, no level folder is recorded, and the link and its target stay
        // as they were.
        EXPECT_TRUE(statistics.getLevelFolder().str().empty());
        EXPECT_TRUE(std::filesystem::is_symlink(common("Statistics")));
        EXPECT_EQ(std::filesystem::exists(elsewhere), !dangling);
        if (!dangling) {
            EXPECT_TRUE(std::filesystem::is_empty(elsewhere)) << "nothing written through the link";
        }
    }
}

TEST_F(StatisticsTest, SwitchedOffNothingIsWritten)
{
    stopEngine();
    // With use=0, isEnabled is false and writeLogs creates nothing, yet moods are still recorded
    // for the log text.
    writeBytes(common("config.ini"), filetest::iniBytes("[Statistics]\nuse=0\nrating_time_step=5\n"));
    startEngine();
    cStatistics statistics;
    EXPECT_FALSE(statistics.isEnabled());
    startLevel(statistics, 3);
    statistics.addMissedOrder(1, 3);
    statistics.writeLogs();
    EXPECT_FALSE(std::filesystem::exists(common("Statistics")));
    statistics.addMood(1, 0);
    // The zero mood shows a bare dash, without the label of the missed order added before
    // writeLogs.
    EXPECT_NE(statistics.moodLogText().find("\n1\t-       \t"), std::string::npos);
}

// Construction makes the object the one getStatistics returns, and destruction sets it back to
// null. A second construction throws cAlreadyExists while the first one lives.
TEST_F(StatisticsTest, OneStatisticsObjectAtATime)
{
    {
        cStatistics statistics;
        EXPECT_EQ(getStatistics(), &statistics);
        EXPECT_THROW(cStatistics second, cAlreadyExists);
    }
    EXPECT_EQ(getStatistics(), nullptr);
}

} // namespace
