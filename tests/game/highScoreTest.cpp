/*
 * Tests cHighScoreTable's ordering and capacity, and the way cPlayerProfile feeds it. Helpers
 * build entries and read six rows as name/score pairs, which shows the five kept rows plus what
 * row() returns past them. submit keeps the five best in descending order, and an equal score
 * replaces the entry that holds it, so scores stay distinct. insertLoaded drops a row whose score
 * repeats an earlier one. The profile tests check that only a current player's positive scores
 * enter, that won levels add cash into a total, and that a pack-document profile keeps none.
 */
#include "game/cHighScoreTable.h"
#include "game/cPlayerProfile.h"
#include "gameFixture.h"

using namespace gametest;

namespace {

// Builds an entry from a literal name and a score, passing the name through cWideString into
// cPlayerName.
cHighScoreEntry entry(const wchar_t* name, int32_t score)
{
    cHighScoreEntry e;
    e.name = cPlayerName(cWideString(name));
    e.score = score;
    return e;
}

std::vector<std::pair<std::wstring, int32_t>> rows(const cHighScoreTable& table)
{
    std::vector<std::pair<std::wstring, int32_t>> out;
    // Reads six rows, one more than the table keeps, so the expected lists also show the "Empty"
    // row of 0 returned past the filled rows.
    for (int i = 0; i < 6; ++i) {
        const cHighScoreEntry e = table.row(i);
        out.emplace_back(e.name.toWide().str(), e.score);
    }
    return out;
}

using Rows = std::vector<std::pair<std::wstring, int32_t>>;

cHighScoreTable fullTable()
{
    cHighScoreTable table;
    // The scores go in out of order, so the table must sort them into 900, 700, 500, 300, 100.
    for (int32_t score : {500, 100, 900, 300, 700})
        table.submit(entry(L"Ann", score));
    return table;
}

TEST(HighScoreTable, SubmissionsKeepTheFiveBestWithDistinctScores)
{
    cHighScoreTable table = fullTable();
    EXPECT_EQ(rows(table),
              (Rows{{L"Ann", 900}, {L"Ann", 700}, {L"Ann", 500}, {L"Ann", 300}, {L"Ann", 100}, {L"Empty", 0}}));

    cHighScoreTable added = fullTable();
    added.submit(entry(L"Bob", 600));
    EXPECT_EQ(rows(added),
              (Rows{{L"Ann", 900}, {L"Ann", 700}, {L"Bob", 600}, {L"Ann", 500}, {L"Ann", 300}, {L"Empty", 0}}));

    cHighScoreTable low = fullTable();
    low.submit(entry(L"Bob", 50));
    // A score of 50 is below the lowest of five full rows, so the table stays unchanged.
    EXPECT_EQ(rows(low), rows(fullTable()));

    cHighScoreTable same = fullTable();
    same.submit(entry(L"Bob", 500));
    // A second 500 replaces Ann's 500 with Bob's instead of adding a row, so 100 stays and nothing
    // drops out.
    EXPECT_EQ(rows(same),
              (Rows{{L"Ann", 900}, {L"Ann", 700}, {L"Bob", 500}, {L"Ann", 300}, {L"Ann", 100}, {L"Empty", 0}}));
}

TEST(HighScoreTable, LoadingKeepsTheFirstOfEqualScores)
{
    cHighScoreTable table;
    for (const cHighScoreEntry& e :
         {entry(L"Ann", 800), entry(L"Bob", 300), entry(L"Empty", 0), entry(L"Empty", 0), entry(L"Cid", 300)})
        table.insertLoaded(e);
    // Of the five loaded rows, the second Empty 0 and Cid's 300 repeat earlier scores and are
    // dropped, which leaves three rows.
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(rows(table),
              (Rows{{L"Ann", 800}, {L"Bob", 300}, {L"Empty", 0}, {L"Empty", 0}, {L"Empty", 0}, {L"Empty", 0}}));
    // The loaded "Empty" row leaves when the table overflows.
    for (int32_t score : {100, 200, 400})
        table.submit(entry(L"Dan", score));
    EXPECT_EQ(table.size(), 5u);
    // Trace: 100 and 200 fill rows four and five. Then 400 makes six rows, and the lowest, the
    // loaded Empty 0, goes, leaving 800, 400, 300, 200, 100.
    EXPECT_EQ(table.row(4).score, 100);
}

class ProfileHighScoreTest : public GameDataTest {};

TEST_F(ProfileHighScoreTest, OnlyAPlayersPositiveScoresEnterTheTables)
{
    // The profile saves and uses the default data.
    cPlayerProfile profile(true, cNarrowString());
    profile.submitHighScore(250);
    cWideString name;
    cWideString score;
    // With no current player the 250 was not recorded, so row 0 is still the Empty row.
    profile.fillHighScoreScreen(0, name, score);
    EXPECT_EQ(name.str(), L"Empty") << "no current player";

    profile.addPlayer(L"Ann");
    profile.submitHighScore(0);
    profile.submitHighScore(-20);
    profile.submitHighScore(250);
    // The second table takes its scores through its own submit. It refuses -5 the same way, so
    // only 70 lands in it.
    profile.submitHighScore2(-5);
    profile.submitHighScore2(70);
    profile.fillHighScoreScreen(0, name, score);
    EXPECT_EQ(name.str(), L"Ann");
    EXPECT_EQ(score.str(), L"250");
    for (int i = 1; i < 5; ++i) {
        profile.fillHighScoreScreen(i, name, score);
        EXPECT_EQ(name.str(), L"Empty");
        EXPECT_EQ(score.str(), L"0");
    }
    cPlayerName second;
    int32_t value = 0;
    profile.getHighScore2(0, second, value);
    EXPECT_EQ(value, 70);
    profile.getHighScore2(1, second, value);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(second.toWide().str(), L"Empty");
}

TEST_F(ProfileHighScoreTest, APlayerStandsOnceForEachTotal)
{
    cPlayerProfile profile(true, cNarrowString());
    profile.addPlayer(L"Ann");
    profile.setLevel(1);
    profile.setCash(1200);
    // Trace: 1200 is recorded after level 1, and 600 more after level 2 gives 1800. Both totals
    // are distinct scores, so the same player fills rows 0 and 1.
    profile.recordWonLevel();
    profile.setLevel(2);
    profile.setCash(600);
    profile.recordWonLevel();
    cWideString name;
    cWideString score;
    profile.fillHighScoreScreen(0, name, score);
    EXPECT_EQ(score.str(), L"1800");
    profile.fillHighScoreScreen(1, name, score);
    EXPECT_EQ(score.str(), L"1200");
    EXPECT_EQ(name.str(), L"Ann");
}

TEST_F(ProfileHighScoreTest, AProfileOfItsOwnDocumentKeepsNoScores)
{
    // A profile built on a pack document records no high scores, so the 500 never appears.
    cPlayerProfile profile(true, "Packs/1/pack.orp");
    profile.addPlayer(L"Ann");
    profile.submitHighScore(500);
    cWideString name;
    cWideString score;
    profile.fillHighScoreScreen(0, name, score);
    EXPECT_EQ(score.str(), L"0");
}

} // namespace
