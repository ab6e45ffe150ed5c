// The levels as people meet them, a spread of both worlds: a good human wins
// and keeps the rating and the guests; a careless one wins the first world's
// early levels, loses the second world's late ones and never earns the
// medal. The seed goes with the level, so the spread meets a few.
#include "dayFixture.h"

#include <string>
#include <tuple>

using namespace playtest;

namespace {

class HumanBalanceTest : public DayTest, public ::testing::WithParamInterface<std::tuple<int32_t, bool>> {};

TEST_P(HumanBalanceTest, TheGoodHumanWinsAndTheCarelessLosesMoreAsTheGameGoesOn)
{
    const auto [n, careless] = GetParam();
    m_seed = static_cast<uint32_t>(2 + n % 3);
    cLevel& level = startLevelBought(n);
    const cPlayerStyle& style = careless ? carelessHuman : goodHuman;
    const cDayFigures day = playDay(level, style);
    print(n, style, m_seed, level, day);
    const int32_t inWorld = (n - 1) % 25 + 1;
    if (!careless) {
        EXPECT_GE(day.money, level.getGoal()) << "won";
        EXPECT_GE(day.end, 35.0f) << "the rating held";
        EXPECT_LE(day.walkedOut, 2);
    } else {
        EXPECT_LT(day.money, level.getExpert()) << "no medal";
        if (n <= 25 && inWorld <= 10) {
            EXPECT_GE(day.money, level.getGoal()) << "won";
        }
        if (n > 25 && inWorld >= 13) {
            EXPECT_LT(day.money, level.getGoal()) << "lost";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, HumanBalanceTest,
                         ::testing::Values(std::tuple{5, true}, std::tuple{7, false}, std::tuple{8, true},
                                           std::tuple{12, true}, std::tuple{14, false}, std::tuple{20, false},
                                           std::tuple{28, true}, std::tuple{31, false}, std::tuple{39, false},
                                           std::tuple{42, true}, std::tuple{47, false}, std::tuple{50, true}),
                         [](const ::testing::TestParamInfo<std::tuple<int32_t, bool>>& info) {
                             const int32_t n = std::get<0>(info.param);
                             return "World" + std::to_string((n - 1) / 25 + 1) + "Level" +
                                    std::to_string((n - 1) % 25 + 1) + (std::get<1>(info.param) ? "Careless" : "Good");
                         });

} // namespace
