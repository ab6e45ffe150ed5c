// Both worlds as a player of fixed skill meets them: the serving player of
// the level tests plays each level after the tutorials to its end, and before
// each level from the fifth on buys in the shop the two cheapest steps it
// offers for the kitchen and the waiter (not the room's pieces), as far as the
// money of a player who only just reached every goal so far pays. Each level
// is won without developer codes. A level's upgrades follow from the goals
// before it, so each level plays on its own and the levels run side by side;
// each prints its goal, expert mark, score, margin and whether it was won or
// won at the expert mark.
#include "restaurant/level/playFixture.h"

#include "engine/config/cConfigSection.h"
#include "screens/shopCatalogue.h"
#include "screens/shopStep.h"

#include <cstdio>
#include <vector>

namespace {

using namespace playtest;

constexpr int32_t firstShopLevel = 5;
constexpr int32_t stepsPerVisit = 2;
constexpr int32_t maxAttempts = 3;
constexpr int32_t levelsPerWorld = 25;

class BothWorldsTest : public PlayTest, public ::testing::WithParamInterface<int32_t> {
protected:
    // One shop visit: the cheapest step on sale, the shop's order breaking
    // ties, twice, as far as the money pays. Returns what was spent.
    int32_t visitShop(int32_t money)
    {
        const cNarrowString file = shopObjectsFile(m_profile->getWorld());
        m_resources->load(file, 0);
        const cIniReader* catalogue = m_resources->getIniFile(file);
        if (!catalogue)
            return 0;
        int32_t spent = 0;
        for (int32_t bought = 0; bought < stepsPerVisit; ++bought) {
            std::string_view cheapest;
            cShopStep best;
            int32_t next = 0;
            for (std::string_view object : shopObjects(m_profile->getWorld())) {
                std::wstring section;
                for (char c : object)
                    section += static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(c)));
                const cConfigSection config(*catalogue, cWideString(section));
                bool interior = false;
                config.get("interior", interior);
                if (interior)
                    continue;
                int32_t current = 0;
                int32_t highest = 0;
                readUpgradeLevels(*m_profile, object, current, highest);
                for (const cShopOffer& offer : shopOffers(current, highest, interior)) {
                    if (offer.next == 0)
                        continue;
                    const std::optional<cShopStep> step = readShopStep(config, offer.next, object);
                    if (step && step->price <= money - spent && (next == 0 || step->price < best.price)) {
                        cheapest = object;
                        best = *step;
                        next = offer.next;
                    }
                }
            }
            if (next == 0)
                break;
            storeUpgradeLevel(*m_profile, cheapest, next);
            spent += best.price;
            m_bought += std::string(cheapest) + " " + std::to_string(next) + ", ";
        }
        return spent;
    }

    // The restaurant a player brings to level n: each earlier level opened
    // (it raises the stations it needs) and counted at its goal, the shop
    // visited after it. The profile stands at level n with those upgrades.
    // `goals` gets the goal of each level 1..n-1 as that player meets it.
    std::array<int32_t, 29> upgradesBefore(int32_t n, std::vector<int32_t>* goals = nullptr)
    {
        startProfile(1);
        int32_t money = 0;
        for (int32_t k = 1; k < n; ++k) {
            // Only built, not loaded: the goal and the raised stations are
            // all this needs, and the pictures would cost most of the time.
            m_profile->locateLevel(k);
            const int32_t goal = cLevel(nullptr).getGoal();
            money += goal;
            if (goals)
                goals->push_back(goal);
            m_bought.clear();
            if (k + 1 >= firstShopLevel) {
                m_profile->setLevel(k + 1);
                money -= visitShop(money);
            }
        }
        std::array<int32_t, 29> upgrades{};
        for (int f = 1; f <= 28; ++f)
            upgrades[static_cast<size_t>(f)] = m_profile->getUpgrade(f);
        return upgrades;
    }

    std::string m_bought;
};

TEST_P(BothWorldsTest, IsWonByAPlayerOfFixedSkill)
{
    const int32_t n = GetParam();
    const std::array<int32_t, 29> upgrades = upgradesBefore(n);
    // A lost level is tried again, as the player would; each try draws anew.
    bool won = false;
    for (int32_t attempt = 1; attempt <= maxAttempts && !won; ++attempt) {
        startProfile(n);
        for (int f = 1; f <= 28; ++f)
            m_profile->setUpgrade(f, upgrades[static_cast<size_t>(f)]);
        // Frames of 1/30 s: half the frames of the other level tests, the same play.
        m_timer.step = 1.0f / 30.0f;
        m_unclickable = 0;
        cLevel& level = enterLevel(n);
        cRandom::srand(static_cast<uint32_t>(attempt));
        ASSERT_FALSE(level.getTutorialStep());
        const int32_t customers = level.getScheduledCustomers();
        ASSERT_TRUE(playToTheEnd());
        const char* result = cash() >= level.getExpert() ? "expert" : cash() >= level.getGoal() ? "won" : "lost";
        std::printf("level %2d  try %d  goal %4d  expert %4d  score %4d  margin %+4d (%+3d%%)  %-6s  unserved %2d/%2d  "
                    "bought %s\n",
                    n, attempt, level.getGoal(), level.getExpert(), cash(), cash() - level.getGoal(),
                    (cash() - level.getGoal()) * 100 / std::max(level.getGoal(), 1), result,
                    m_statistics->getUnserved(), customers, m_bought.c_str());
        EXPECT_EQ(m_unclickable, 0);
        won = cash() >= level.getGoal();
    }
    EXPECT_TRUE(won) << "level " << n << " lost " << maxAttempts << " times";
}

INSTANTIATE_TEST_SUITE_P(Levels, BothWorldsTest, ::testing::Range(firstShopLevel, 2 * levelsPerWorld + 1),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// The goals as the player who buys as above meets them: after the first
// world's tutorials every goal is above the one before. The second world, a
// new restaurant, starts its climb below the first world's last goal and ends
// above it, every step within a band around its mean step (the goals are
// rounded to tens, so the band is widened by one ten; a dearer dish bought
// before a level adds its own rise, so the band reaches three mean steps).
TEST_F(BothWorldsTest, EachWorldsGoalsRiseLevelByLevelAndTheSecondsEvenly)
{
    std::vector<int32_t> goals;
    upgradesBefore(2 * levelsPerWorld + 1, &goals);
    ASSERT_EQ(goals.size(), static_cast<size_t>(2 * levelsPerWorld));
    const auto goal = [&goals](int32_t level) { return goals[static_cast<size_t>(level - 1)]; };
    for (int32_t n = firstShopLevel; n <= 2 * levelsPerWorld; ++n)
        std::printf("level %2d  goal %4d\n", n, goal(n));
    for (int32_t n = firstShopLevel + 1; n <= 2 * levelsPerWorld; ++n) {
        if (n != levelsPerWorld + 1) {
            EXPECT_GT(goal(n), goal(n - 1)) << "level " << n << " asks no more than the one before";
        }
    }
    const int32_t rise = goal(2 * levelsPerWorld) - goal(levelsPerWorld + 1);
    ASSERT_GT(goal(2 * levelsPerWorld), goal(levelsPerWorld)) << "the second world ends above the first";
    const double mean = static_cast<double>(rise) / (levelsPerWorld - 1);
    for (int32_t n = levelsPerWorld + 2; n <= 2 * levelsPerWorld; ++n) {
        SCOPED_TRACE(n);
        const int32_t step = goal(n) - goal(n - 1);
        EXPECT_GE(step, mean / 2.0 - 10.0) << "a step far below the mean step " << mean;
        EXPECT_LE(step, mean * 3.0 + 10.0) << "a step far above the mean step " << mean;
    }
}

} // namespace
