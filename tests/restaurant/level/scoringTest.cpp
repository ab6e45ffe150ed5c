/*
 * Tests how a level prices orders, pays serve and customer scores through combo chains, moves its
 * rating, and derives and rounds its goals. ScoringTest writes five levels with the body under
 * test at the requested place, level 5 by default, and starts a profile there before building the
 * cTestLevel. Prices, combo tables and goals therefore come from that level body plus the
 * fixture's config files. Each score lands in the level's score list and in the profile's cash,
 * which the tests read back. frames() steps the level a given number of times by m_timer.step for
 * the decay and goal-message tests.
 */
#include "levelFixture.h"

#include "restaurant/level/cLevelSchedule.h"

using namespace leveltest;

namespace {

// With a nonzero min_goal, goal and expert act as shares of what arriving customers bring: 50
// gives half and 75 three quarters, as the drink-level test traces.
const char* const plainLevel = "<num_graphics_set>1</num_graphics_set><level_time>60</level_time>"
                               "<rating_start>50</rating_start><rating_step>0.5</rating_step>"
                               "<min_goal>100</min_goal><goal>50</goal><expert>75</expert>";

class ScoringTest : public LevelTest {
protected:
    // Only the chosen slot holds the body; the other four carry just a graphics set, and the
    // profile is started at the chosen level.
    std::unique_ptr<cTestLevel> makeLevel(const std::string& body = plainLevel, int32_t level = 5)
    {
        std::vector<std::string> levels(5, "<num_graphics_set>1</num_graphics_set>");
        levels[static_cast<size_t>(level - 1)] = body;
        writeLevels(levels);
        startProfile(level);
        return std::make_unique<cTestLevel>();
    }
};

// One row: the upgrade field set, its level, the item ordered and the price expected.
struct PriceCase {
    int field;
    int32_t upgradeLevel;
    eItemKind ordered;
    int32_t price;
};

TEST_F(ScoringTest, PriceSlotFollowsTheStationLevel)
{
    // A station at level 0 prices its item at 0, and coffee levels 1 and 2 share one price; pizzas
    // cost 50, 60 and 70 with pizzaLevel at 0, so those prices do not depend on that field.
    const PriceCase cases[] = {
        {cPlayerProfile::coffeeStationLevel, 0, eItemKind::coffee, 0},
        {cPlayerProfile::coffeeStationLevel, 1, eItemKind::coffee, 30},
        {cPlayerProfile::coffeeStationLevel, 2, eItemKind::coffee, 30},
        {cPlayerProfile::coffeeStationLevel, 3, eItemKind::coffee, 40},
        {cPlayerProfile::refrigeratorLevel, 0, eItemKind::drink, 0},
        {cPlayerProfile::refrigeratorLevel, 1, eItemKind::drink, 10},
        {cPlayerProfile::refrigeratorLevel, 4, eItemKind::drink, 25},
        {cPlayerProfile::cakeStationLevel, 2, eItemKind::cake, 25},
        {cPlayerProfile::popcornStationLevel, 2, eItemKind::popcorn, 25},
        {cPlayerProfile::popcornStationLevel, 3, eItemKind::popcorn, 35},
        {cPlayerProfile::iceCreamStationLevel, 0, eItemKind::iceCream1, 0},
        {cPlayerProfile::iceCreamStationLevel, 2, eItemKind::iceCream1, 35},
        {cPlayerProfile::iceCreamStationLevel, 1, eItemKind::iceCream2, 40},
        {cPlayerProfile::pizzaLevel, 0, eItemKind::pizza1, 50},
        {cPlayerProfile::pizzaLevel, 0, eItemKind::pizza2, 60},
        {cPlayerProfile::pizzaLevel, 0, eItemKind::pizza3, 70},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(itemIndex(c.ordered));
        writeLevels({plainLevel});
        cPlayerProfile& profile = startProfile(1);
        // All seven fields are zeroed first so that only the field under test is above 0.
        for (int field = 1; field <= 7; ++field)
            profile.setUpgrade(field, 0);
        profile.setUpgrade(c.field, c.upgradeLevel);
        cTestLevel level;
        EXPECT_EQ(level.getPrice(c.ordered), c.price);
        EXPECT_EQ(level.getPrice(eItemKind::iceCup), 0) << "only what is ordered has a price";
    }
}

TEST_F(ScoringTest, TakeTakeDeliverEndsTheTakeChain)
{
    auto level = makeLevel();
    // The two takes build a take chain of 1 then 2, paying 5 and 10; the deliver opens its own
    // chain at 1, pays 10 and resets the take chain to 0, so cash is 5 + 10 + 10 = 25.
    level->addServeScore(comboTake, {100, 300});
    level->addServeScore(comboTake, {100, 300});
    level->addServeScore(comboDeliver, {100, 300});
    ASSERT_EQ(level->scores.size(), 3u);
    EXPECT_EQ(level->scores[0].text, L"5");
    EXPECT_EQ(level->scores[1].text, L"Order x2/n10");
    EXPECT_EQ(level->scores[2].text, L"10");
    EXPECT_EQ(level->scores[0].color, scoreGreen);
    EXPECT_FLOAT_EQ(level->scores[0].position.y, 190.0f);
    EXPECT_EQ(level->getCombo(comboTake).chain, 0);
    EXPECT_EQ(level->getCombo(comboDeliver).chain, 1);
    EXPECT_EQ(m_profile->getCash(), 25);
    EXPECT_NE(m_statistics->comboLogText().find('2'), std::string::npos);
}

TEST_F(ScoringTest, ChainLongerThanTheTableKeepsItsLastValue)
{
    auto level = makeLevel();
    // Five delivers pay 10, 20 and 30, then 30 twice more, because the chain stops at 3 and the
    // third entry repeats.
    for (int i = 0; i < 5; ++i)
        level->addServeScore(comboDeliver, {});
    EXPECT_EQ(level->getCombo(comboDeliver).chain, 3);
    EXPECT_EQ(level->scores.back().text, L"Serve x3/n30");
    EXPECT_EQ(m_profile->getCash(), 10 + 20 + 30 + 30 + 30);
}

struct RatingBonusCase {
    float rating;
    int32_t money;
    uint32_t color;
};

TEST_F(ScoringTest, HighRatingAddsToDeliveries)
{
    const RatingBonusCase cases[] = {
        {100.0f, 10, scoreGreen},
        {101.0f, 15, scoreYellow},
        {105.0f, 15, scoreYellow},
        {106.9f, 20, scoreYellow},
    };
    for (const RatingBonusCase& c : cases) {
        auto level = makeLevel();
        // The rating starts at 50, so adding the case's whole rating minus 50 lands on it; only
        // the fractional case gets the extra addRating(0) call. A rating of 100 pays the plain 10
        // in green, 101 to 105 pay 15 and 106.9 pays 20, both in yellow.
        level->addRating(static_cast<int32_t>(c.rating) - 50);
        if (c.rating != static_cast<float>(static_cast<int32_t>(c.rating)))
            level->addRating(0);
        level->addServeScore(comboDeliver, {});
        EXPECT_EQ(level->deliverMoney(), c.money) << c.rating;
        EXPECT_EQ(level->scores.back().color, c.color) << c.rating;
    }
}

TEST_F(ScoringTest, DeliveriesRaiseTheRatingByTheirChain)
{
    auto level = makeLevel();
    level->addServeScore(comboDeliver, {});
    // A chain of 1 lifts the rating by 2, from 50 to 52; the next two delivers bring it to 60.
    level->addComboRating();
    EXPECT_FLOAT_EQ(level->getRating(), 52.0f);
    level->addServeScore(comboDeliver, {});
    level->addComboRating();
    level->addServeScore(comboDeliver, {});
    level->addComboRating();
    EXPECT_FLOAT_EQ(level->getRating(), 60.0f) << "the last entry for longer chains";
    // A take and a customer payment leave the rating as it was.
    level->addServeScore(comboTake, {});
    level->addCustomerScore(40, {});
    EXPECT_FLOAT_EQ(level->getRating(), 60.0f);
}

TEST_F(ScoringTest, MoneyChainsAndPenalties)
{
    auto level = makeLevel();
    // Two payments of 40 form a money chain; the second adds a tip of 5 and shows 45, so cash is
    // 40 + 45 = 85.
    level->addCustomerScore(40, {200, 400});
    level->addCustomerScore(40, {200, 400});
    EXPECT_EQ(level->scores[1].text, L"Tip +5/n45");
    EXPECT_EQ(m_profile->getCash(), 85);

    level->addCustomerScore(0, {200, 400});
    EXPECT_EQ(level->scores.back().text, L"0");
    EXPECT_EQ(level->scores.back().color, scoreGreen);
    EXPECT_EQ(level->getCombo(comboMoney).chain, 2) << "a zero amount leaves the chains";

    // A payment of -200 shows in red and drops the rating from 50 to 45; cash would be 85 - 200 =
    // -115 and is held at 0.
    level->addCustomerScore(-200, {200, 400});
    EXPECT_EQ(level->scores.back().text, L"-200");
    EXPECT_EQ(level->scores.back().color, scoreRed);
    EXPECT_FLOAT_EQ(level->scores.back().position.y, 320.0f);
    EXPECT_FLOAT_EQ(level->getRating(), 45.0f);
    EXPECT_EQ(m_profile->getCash(), 0) << "money never goes below 0";
}

TEST_F(ScoringTest, EmptyComboTablesPayNothingAndNeverReadPastThem)
{
    // Counts of 0 and -3 leave the take and deliver tables empty, and a count of 2000000000 is cut
    // to 100; money_1 is the only money entry given.
    writeConfig("Config/o_price.ini", "[COMBO]\ncount_take=0\ncount_deliver=-3\ncount_money=2000000000\n"
                                      "money_1=7\n[PRICE]\ndrink_1=10\n");
    auto level = makeLevel();
    level->addServeScore(comboTake, {});
    level->addServeScore(comboDeliver, {});
    level->addComboRating();
    EXPECT_EQ(m_profile->getCash(), 0);
    EXPECT_EQ(level->getTakeBase(), 0);
    EXPECT_EQ(level->getCombo(comboMoney).count, 100) << "a huge count is cut";
    // Two payments of 5 bring cash to exactly 10, with nothing added on top.
    level->addCustomerScore(5, {});
    level->addCustomerScore(5, {});
    EXPECT_EQ(m_profile->getCash(), 10);
}

TEST_F(ScoringTest, RatingDecaysOncePerSecond)
{
    struct Case {
        int32_t start;
        float after;
    } const cases[] = {{120, 119.1f}, {90, 89.5f}, {0, 0.0f}};
    for (const Case& c : cases) {
        auto level = makeLevel();
        level->addRating(c.start - 50);
        // Three frames of 0.25 reach 0.75 s with no change; the fourth reaches 1 s and applies one
        // decay: 120 loses 0.9, 90 loses 0.5 and 0 stays at 0.
        m_timer.step = 0.25f;
        frames(*level, 3);
        EXPECT_FLOAT_EQ(level->getRating(), static_cast<float>(c.start)) << "no sample before a second";
        frames(*level, 1);
        EXPECT_NEAR(level->getRating(), c.after, 1e-4) << c.start;
    }
}

TEST_F(ScoringTest, GoalsAreRoundedByTheirSize)
{
    struct Case {
        int32_t goal;
        int32_t expert;
        int32_t roundedGoal;
        int32_t roundedExpert;
    } const cases[] = {
        {416, 624, 410, 620}, {1001, 1501, 1000, 1500}, {999, 1499, 990, 1490}, {1235, 1235, 1200, 1200}};
    // Below 1000 both values round down to tens (416 to 410, 999 to 990); from 1000 up they round
    // down to hundreds (1001 to 1000, 1235 to 1200, 1501 to 1500).
    for (const Case& c : cases) {
        int32_t goal = c.goal;
        int32_t expert = c.expert;
        cLevelSchedule::roundGoals(goal, expert);
        EXPECT_EQ(goal, c.roundedGoal);
        EXPECT_EQ(expert, c.roundedExpert);
    }
}

TEST_F(ScoringTest, GoalsComeFromTheCustomersThatArriveInTime)
{
    // Two drinks of 10 before the end, one after: (5 + 10 + 10) x 2 = 50.
    const std::string body = std::string(plainLevel) + "<is_drink_present>True</is_drink_present>" +
                             line(1, human(1, 1, 1, 0, 1, 10) + human(2, 1, 1, 0, 1, 50) + human(3, 1, 1, 0, 1, 61));
    auto level = makeLevel(body);
    // 50 x 0.5 + 1 = 26 -> 20; 50 x 0.75 + 1 = 38 -> 30.
    EXPECT_EQ(level->getGoal(), 20);
    EXPECT_EQ(level->getExpert(), 30);
    // The third human arrives at 61, after the 60 second day, so it is scheduled but adds nothing
    // to the goals.
    EXPECT_EQ(level->getScheduledCustomers(), 3);
}

TEST_F(ScoringTest, ZeroMinimumGoalKeepsTheGoalsAsMoney)
{
    // Without plainLevel's tags and with min_goal 0, goal 300 and expert 500 are kept as amounts
    // of money.
    auto level = makeLevel("<level_time>60</level_time><min_goal>0</min_goal><goal>300</goal><expert>500</expert>" +
                           line(1, human(1, 1, 1, 0, 1, 1)));
    EXPECT_EQ(level->getGoal(), 300);
    EXPECT_EQ(level->getExpert(), 500);
}

// Goal 20, expert 30.
const std::string drinkLevel = std::string(plainLevel) + "<is_drink_present>True</is_drink_present>" +
                               line(1, human(1, 1, 1, 0, 1, 10) + human(2, 1, 1, 0, 1, 50));

TEST_F(ScoringTest, ExpertAndGoalInOneFrameShowOnlyTheExpert)
{
    auto level = makeLevel(drinkLevel);
    // Cash equal to the expert passes goal and expert in the same frame; only message 1 and the
    // expert sound follow.
    m_profile->setCash(level->getExpert());
    frames(*level, 2);
    ASSERT_EQ(level->messages.size(), 1u);
    EXPECT_EQ(level->messages[0], 1);
    EXPECT_EQ(level->sounds, std::vector<std::string>{"sounds/game_interface/expert.ogg"});
}

TEST_F(ScoringTest, GoalMessageOnceThenExpert)
{
    auto level = makeLevel(drinkLevel);
    frames(*level, 2);
    EXPECT_TRUE(level->messages.empty());
    // The goal message 0 appears once over three frames, and message 1 follows once the expert is
    // reached.
    level->setScoreToGoal();
    frames(*level, 3);
    level->setScoreToExpert();
    frames(*level, 3);
    EXPECT_EQ(level->messages, (std::vector<int32_t>{0, 1}));
}

} // namespace
