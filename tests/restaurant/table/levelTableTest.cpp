// The whole game as a table: every level of both worlds played to its end by
// the prompt and the slow player, with the kitchen a player could have bought
// by then and in a bare room. A program of its own, not a test:
// scripts/levelTable.sh plays each level in a process of its own.
#include "restaurant/level/dayFixture.h"

#include <string>
#include <tuple>

using namespace playtest;

namespace {

class LevelTable : public DayTest, public ::testing::WithParamInterface<std::tuple<int32_t, bool, bool>> {};

TEST_P(LevelTable, Day)
{
    const auto [n, bought, slow] = GetParam();
    cLevel& level = startLevelBought(n, bought);
    const cDayFigures day = playDay(level, slow ? 10.0f : 0.0f);
    const std::string player = std::string(slow ? "slow" : "prompt") + (bought ? " bought" : " bare");
    print(n, player.c_str(), level, day);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTable,
                         ::testing::Combine(::testing::Range(1, 51), ::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int32_t, bool, bool>>& info) {
                             const int32_t n = std::get<0>(info.param);
                             const bool bought = std::get<1>(info.param);
                             const bool slow = std::get<2>(info.param);
                             const int32_t inWorld = (n - 1) % 25 + 1;
                             return "World" + std::to_string((n - 1) / 25 + 1) + "Level" + (inWorld < 10 ? "0" : "") +
                                    std::to_string(inWorld) + (bought ? "Bought" : "Bare") + (slow ? "Slow" : "Prompt");
                         });

} // namespace
