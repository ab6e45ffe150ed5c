/*
 * Checks the minigame score board: points for the distance of a placed item, runs of placements
 * that multiply points, clamping of score and time, and the clock. load always reads SCORES_LIST,
 * and it reads ENDLESS_GAME only when its flag is true. In endless mode, placements and penalties
 * also move timeLeft. addItemScore rewrites the points passed to it in place and returns the kind
 * of popup to show.
 */
#include "mgSources.h"
#include "minigame/cMgScoreBoard.h"

#include <gtest/gtest.h>

namespace {

// The radii are listed out of order: 10 scores 30, 40 scores 10 and 20 scores 20. Each penalty and
// time change has a distinct value, so the tests can tell them apart.
const char* kLoop = "[SCORES_LIST]\r\nradius_1=10\r\nscore_1=30\r\nradius_2=40\r\nscore_2=10\r\nradius_3=20\r\n"
                    "score_3=20\r\nbonus_pizza_complete=50\r\npenalty_pizza_miss=-5\r\n"
                    "penalty_pizza_alien_item=-15\r\npenalty_conveyor=-7\r\n"
                    "[ENDLESS_GAME]\r\nscore_on_begin=100\r\ntime_bonus_pizza_complete=5\r\n"
                    "time_penalty_pizza_poorly=-3\r\ntime_bonus_pizza_well=2\r\ntime_penalty_conveyor=-1\r\n";

TEST(MgScoreBoard, PointsForDistance)
{
    cMgScoreBoard board;
    board.load(*mgIni(kLoop), false);
    // Unsorted radii; "no slot" (-1) misses rather than passing every radius.
    const std::pair<int32_t, int32_t> cases[] = {{0, 30},  {10, 30}, {11, 20},  {20, 20}, {21, 10},
                                                 {40, 10}, {41, -1}, {999, -1}, {-1, -1}};
    // The smallest radius that covers a distance decides its points. For example, 11 is beyond 10
    // but within 20, so it scores 20. Anything past 40 scores -1.
    for (const auto& [distance, points] : cases)
        EXPECT_EQ(board.scoreForDistance(distance), points) << distance;
}

TEST(MgScoreBoard, TimedGameKeepsTheClockAndCombosMultiply)
{
    cMgScoreBoard board;
    // With false, ENDLESS_GAME is not applied: the score starts at 0 rather than 100, and the time
    // bonus is 0.
    board.load(*mgIni(kLoop), false);
    EXPECT_EQ(board.score, 0);
    EXPECT_EQ(board.timeBonusPizzaWell, 0);
    board.timeLeft = 10.0f;
    // Each pair holds base points and a second argument. Equal second values extend a run, and the
    // run length multiplies the points, so 10 becomes 20 and then 30. A negative value breaks the
    // run, and a change from 1 to 2 starts a new run at 10.
    const std::pair<int32_t, int32_t> placements[] = {{10, 1}, {10, 1}, {10, 1}, {-5, 1}, {10, 1}, {10, 2}};
    const int32_t added[] = {10, 20, 30, -5, 10, 10};
    const cMgScoreBoard::ePopup popups[] = {cMgScoreBoard::ePopup::plain, cMgScoreBoard::ePopup::combo,
                                            cMgScoreBoard::ePopup::combo, cMgScoreBoard::ePopup::penalty,
                                            cMgScoreBoard::ePopup::plain, cMgScoreBoard::ePopup::plain};
    int32_t expected = 0;
    for (size_t i = 0; i < std::size(placements); ++i) {
        int32_t points = placements[i].first;
        EXPECT_EQ(board.addItemScore(points, placements[i].second), popups[i]) << i;
        EXPECT_EQ(points, added[i]) << i;
        expected += added[i];
        EXPECT_EQ(board.score, expected) << i;
    }
    // In the timed game, placements leave the clock alone.
    EXPECT_FLOAT_EQ(board.timeLeft, 10.0f);
    // A lost item costs its penalty but keeps the run.
    board.penalizeLostItem();
    int32_t points = 10;
    // The run on 2 already had one placement before the lost item, so this one is second in the
    // run and doubles 10 to 20.
    board.addItemScore(points, 2);
    EXPECT_EQ(points, 20);
    // The score stops at 0.
    board.addScore(-1000);
    EXPECT_EQ(board.score, 0);
}

TEST(MgScoreBoard, HugeRulesStopAtTheEndOfTheRange)
{
    cMgScoreBoard board;
    // Both values are INT32_MAX, so the combo multiplier and the additions must stop at that value
    // instead of wrapping.
    board.load(*mgIni("[SCORES_LIST]\r\nradius_1=10\r\nscore_1=2147483647\r\nbonus_pizza_complete=2147483647\r\n"),
               false);
    for (int i = 0; i < 3; ++i) {
        int32_t points = board.scoreForDistance(0);
        board.addItemScore(points, 1);
        EXPECT_EQ(points, 2147483647) << i;
    }
    board.awardPizzaComplete();
    EXPECT_EQ(board.score, 2147483647);
}

TEST(MgScoreBoard, EndlessGameMovesTheClock)
{
    cMgScoreBoard board;
    // With true, the board starts from score_on_begin. The first placement of a run adds
    // time_bonus_pizza_well, so 10 becomes 12.
    board.load(*mgIni(kLoop), true);
    EXPECT_EQ(board.score, 100);
    board.timeLeft = 10.0f;
    int32_t points = 10;
    board.addItemScore(points, 1);
    EXPECT_FLOAT_EQ(board.timeLeft, 12.0f);
    points = 10;
    board.addItemScore(points, 1);
    EXPECT_FLOAT_EQ(board.timeLeft, 12.0f); // only a new run earns the bonus
    points = -1;
    // Negative points apply time_penalty_pizza_poorly, so 12 - 3 = 9. Next, completing a pizza
    // adds 5 to make 14, and the conveyor penalty of 1 leaves 13.
    board.addItemScore(points, 1);
    EXPECT_FLOAT_EQ(board.timeLeft, 9.0f);
    board.awardPizzaComplete();
    EXPECT_FLOAT_EQ(board.timeLeft, 14.0f);
    board.penalizeLostItem();
    EXPECT_FLOAT_EQ(board.timeLeft, 13.0f);
    // Time, like the score, stops at 0 rather than going negative.
    board.addTime(-100);
    EXPECT_FLOAT_EQ(board.timeLeft, 0.0f);
}

TEST(MgScoreBoard, ClockRunsOutToExactlyZero)
{
    cMgScoreBoard board;
    board.timeLeft = 2.0f;
    int frames = 0;
    // tick returns true on the frame that empties the clock, leaving timeLeft at exactly 0. Two
    // seconds at 60 frames per second is 120 ticks. The last tick is not counted, and float steps
    // can shift the total by one, hence 119 ± 1.
    while (!board.tick(1.0f / 60.0f))
        ++frames;
    EXPECT_EQ(board.timeLeft, 0.0f);
    EXPECT_NEAR(frames, 119, 1);
}

} // namespace
