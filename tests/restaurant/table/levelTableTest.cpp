// The whole game as a table: every level of both worlds played to its end by
// the good human, the careless human, the expert and the good human who
// serves every second guest alone, each over seeds 1 to 20 (1-10 to report,
// 11-20 to tune on), in the kitchen the shop could have sold by then. A program of its own, not
// a test: scripts/levelTable.sh plays each level in a process of its own.
#include "restaurant/level/dayFixture.h"

#include <string>
#include <tuple>

using namespace playtest;

namespace {

const cPlayerStyle* const players[] = {&goodHuman, &carelessHuman, &expertPlayer, &halfServiceHuman};

class LevelTable : public DayTest, public ::testing::WithParamInterface<std::tuple<int32_t, int, uint32_t>> {};

TEST_P(LevelTable, Day)
{
    const auto [n, player, seed] = GetParam();
    m_seed = seed;
    cLevel& level = startLevelBought(n);
    const cPlayerStyle& style = *players[player];
    print(n, style, seed, level, playDay(level, style));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTable,
                         ::testing::Combine(::testing::Range(1, 51), ::testing::Range(0, 4), ::testing::Range(1u, 21u)),
                         [](const ::testing::TestParamInfo<std::tuple<int32_t, int, uint32_t>>& info) {
                             const int32_t n = std::get<0>(info.param);
                             const int32_t inWorld = (n - 1) % 25 + 1;
                             std::string name = players[std::get<1>(info.param)]->name;
                             name[0] = static_cast<char>(name[0] - 'a' + 'A');
                             return "World" + std::to_string((n - 1) / 25 + 1) + "Level" + (inWorld < 10 ? "0" : "") +
                                    std::to_string(inWorld) + name + "Seed" + std::to_string(std::get<2>(info.param));
                         });

} // namespace
