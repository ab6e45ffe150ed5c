// The levels as each kind of player meets them, in the kitchen the shop
// could have sold by then, a day won and the medal counted as the game
// counts them. The expert holds the rating and earns the medal; a good human
// wins and keeps the rating and the guests; a careless one wins the first
// world's early levels and the second world's first five, loses the second
// world's late ones and never earns the medal; a good human who serves only
// every second guest never meets the goal; the second world opens with a
// level the simple player wins in a bare room.
#include "dayFixture.h"

#include <cstdio>
#include <string>
#include <tuple>

using namespace playtest;

namespace {

// The human players of the spread: a good one, a careless one, and a good
// one who leaves every second guest alone.
const cPlayerStyle* const humans[] = {&goodHuman, &carelessHuman, &halfServiceHuman};

class HumanBalanceTest : public DayTest, public ::testing::WithParamInterface<std::tuple<int32_t, int>> {};

TEST_P(HumanBalanceTest, TheGoodHumanWinsTheCarelessLosesMoreAsTheGameGoesOnAndHalfTheGuestsAreNotEnough)
{
    const auto [n, player] = GetParam();
    m_seed = static_cast<uint32_t>(2 + n % 3);
    cLevel& level = startLevelBought(n);
    const cPlayerStyle& style = *humans[player];
    const cDayFigures day = playDay(level, style);
    print(n, style, m_seed, level, day);
    const int32_t inWorld = (n - 1) % 25 + 1;
    if (&style == &goodHuman) {
        EXPECT_TRUE(day.won);
        EXPECT_GE(day.end, 35.0f) << "the rating held";
        EXPECT_LE(day.walkedOut, 2);
    } else if (&style == &carelessHuman) {
        EXPECT_FALSE(day.medal);
        if (inWorld <= (n <= 25 ? 10 : 5)) {
            EXPECT_TRUE(day.won);
        }
        if (n > 25 && inWorld >= 13) {
            EXPECT_FALSE(day.won);
        }
    } else {
        EXPECT_FALSE(day.won) << "half the guests served never meet the goal, not even for a moment";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, HumanBalanceTest,
                         ::testing::Values(std::tuple{5, 1}, std::tuple{7, 0}, std::tuple{8, 1}, std::tuple{8, 2},
                                           std::tuple{12, 1}, std::tuple{14, 0}, std::tuple{20, 0}, std::tuple{20, 2},
                                           std::tuple{27, 2}, std::tuple{30, 1}, std::tuple{33, 1}, std::tuple{31, 0},
                                           std::tuple{39, 0}, std::tuple{40, 2}, std::tuple{42, 1}, std::tuple{47, 0},
                                           std::tuple{50, 1}),
                         [](const ::testing::TestParamInfo<std::tuple<int32_t, int>>& info) {
                             const int32_t n = std::get<0>(info.param);
                             std::string name = humans[std::get<1>(info.param)]->name;
                             name[0] = static_cast<char>(name[0] - 'a' + 'A');
                             return "World" + std::to_string((n - 1) / 25 + 1) + "Level" +
                                    std::to_string((n - 1) % 25 + 1) + name;
                         });

// The second world opens without a shop: its first level is won by the
// simple player from the bare room a player may meet it in. The first
// world's middle and last levels and the second world's next two are played
// beside it for their figures, each level a test of its own.
class SecondWorldTest : public DayTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(SecondWorldTest, TheSecondWorldOpensWithALevelTheSimplePlayerWinsInABareRoom)
{
    const int32_t n = GetParam();
    cLevel& level = startLevel(n);
    ASSERT_TRUE(playToTheEnd());
    std::printf("world %d level %2d  goal %4d  expert %4d  earned %4d  unserved %d\n", (n - 1) / 25 + 1,
                (n - 1) % 25 + 1, level.getGoal(), level.getExpert(), cash(), m_statistics->getUnserved());
    if (n == 26) {
        EXPECT_GE(cash(), level.getGoal()) << "won";
    }
    m_level.reset();
}

INSTANTIATE_TEST_SUITE_P(Levels, SecondWorldTest, ::testing::Values(12, 25, 26, 27, 28),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return "Level" + std::to_string(info.param);
                         });

class RatingLevelTest : public DayTest, public ::testing::WithParamInterface<std::tuple<int32_t, bool>> {};

// The expert, served the moment the waiter stands, keeps the rating where the
// day began or above it in the kitchen the shop could have sold by then: at
// most two guests walk out, at most one finds no table, the goal and the
// medal are reached. A good human, thinking before every click, wins too
// and keeps the rating off the floor where new guests lose patience.
TEST_P(RatingLevelTest, TheExpertHoldsTheRatingAndAGoodHumanWins)
{
    const auto [n, human] = GetParam();
    cLevel& level = startLevelBought(n);
    const cPlayerStyle& style = human ? goodHuman : expertPlayer;
    const cDayFigures day = playDay(level, style);
    print(n, style, m_seed, level, day);
    EXPECT_EQ(m_unclickable, 0);
    EXPECT_TRUE(day.won);
    if (human) {
        EXPECT_GE(day.end, 35.0f);
    } else {
        EXPECT_GE(day.end, day.start);
        EXPECT_LE(day.walkedOut, 2);
        EXPECT_LE(day.neverSeated, 1);
        EXPECT_TRUE(day.medal);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, RatingLevelTest,
                         // The lessons, the first levels of both worlds and a spread of each world's later ones.
                         ::testing::Combine(::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 10, 13, 19, 23, 25, 26, 27, 28,
                                                              33, 34, 40, 43, 49),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int32_t, bool>>& info) {
                             const int32_t n = std::get<0>(info.param);
                             return "World" + std::to_string((n - 1) / 25 + 1) + "Level" +
                                    std::to_string((n - 1) % 25 + 1) + (std::get<1>(info.param) ? "Good" : "Expert");
                         });

} // namespace
