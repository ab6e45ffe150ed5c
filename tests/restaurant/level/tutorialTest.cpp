/*
 * Checks the scripted lessons of the first four levels of world 1: which lesson a level starts
 * with, which click targets each step opens, and how the hint index moves on. Between frames the
 * test seats guests, sets their states, fills the waiter's hands or changes table offers, and it
 * also checks how a lesson holds the level clock and rating. Every level is built through the
 * fixture in a fixed order: write five level descriptions, start a profile at the chosen level,
 * then construct a cTestLevel. Steps only move across calls to frames, so each change is followed
 * by at least one frame.
 */
#include "levelFixture.h"

#include "restaurant/level/cHints.h"
#include "restaurant/level/cLevelSchedule.h"
#include "restaurant/level/cOrderTable.h"

using namespace leveltest;

namespace {

// Builds tutorial levels and reads their progress; the level under test is always one of five
// written levels, so indices 1 to 5 are valid.
class TutorialTest : public LevelTest {
protected:
    // Tutorial level n of world 1; the lines hold customers far in the future,
    // so they stay waiting while the test seats its own.
    std::unique_ptr<cTestLevel> makeTutorial(int32_t n, float levelTime = 100.0f, const std::string& lines = "",
                                             const std::string& parameters = "", bool saving = true)
    {
        // Used only when the caller passes no lines of its own: one identical line for each of
        // tables 1 through 6.
        std::string waiting;
        for (int table = 1; table <= 6; ++table)
            waiting += line(table, human(1, 1, 1, 0, 1000, 0));
        // All five levels get a graphics set so any of them can be started; only level n gets a
        // time, parameters and lines, for example n = 3 fills levels[2].
        std::vector<std::string> levels(5, "<num_graphics_set>1</num_graphics_set>");
        // Parameters are placed before the customer lines, and the caller's lines replace the six
        // waiting ones entirely.
        levels[static_cast<size_t>(n - 1)] = "<num_graphics_set>1</num_graphics_set><level_time>" +
                                             std::to_string(levelTime) + "</level_time>" + parameters +
                                             (lines.empty() ? waiting : lines);
        writeLevels(levels);
        // The saving flag is passed through; the first test shows that an unsaved profile gets no
        // lesson.
        startProfile(n, saving);
        // Constructed after startProfile so the level reads the profile's current level.
        return std::make_unique<cTestLevel>();
    }
    // The hint index, which reads -1 before the first step has begun.
    static int32_t step(const cTestLevel& level) { return level.getHints()->getCurrentIndex(); }
    static bool tableEnabled(const cTestLevel& level, int32_t n) { return !level.getOrderTable(n)->isDisabled(); }
};

// Each of the first four levels runs its own lesson, every object shut until a step opens it.
TEST_F(TutorialTest, OnlySavedGamesOfTheFirstFourLevelsTeach)
{
    // Member function pointers, compared by identity with what each level chose.
    const cLevel::TutorialStep lessons[] = {&cLevel::tutorialStep1, &cLevel::tutorialStep2, &cLevel::tutorialStep3,
                                            &cLevel::tutorialStep4};
    for (int32_t n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        auto level = makeTutorial(n);
        EXPECT_TRUE(level->getTutorialStep() == lessons[n - 1]);
        // At the start of a lesson nothing at all is clickable.
        for (cClickTarget* target : level->getClickTargets())
            EXPECT_TRUE(target->isDisabled());
    }
    // Level 5 carries no lines; starting it on a saved profile gives no lesson, as lessons stop
    // after level 4.
    std::vector<std::string> levels(5, "<num_graphics_set>1</num_graphics_set><level_time>10</level_time>");
    writeLevels(levels);
    startProfile(5, true);
    EXPECT_FALSE(cTestLevel().getTutorialStep());
    // Level 1 on an unsaved profile: no lesson, and tables are clickable from the start.
    startProfile(1, false);
    cTestLevel unsaved;
    EXPECT_FALSE(unsaved.getTutorialStep());
    EXPECT_FALSE(unsaved.getOrderTable(1)->isDisabled());
}

TEST_F(TutorialTest, FirstLevelWalksThroughItsSteps)
{
    auto level = makeTutorial(1);
    cLevel& l = *level;
    // With nobody seated the index stays at -1, so the first step waits for the guest at table 2.
    frames(l, 2);
    EXPECT_EQ(step(*level), -1);
    // Seating at table 2 starts step 0 and opens that table, while the schedule is held so no
    // other guest arrives.
    level->seat(2, customerStand);
    frames(l, 1);
    EXPECT_EQ(step(*level), 0);
    EXPECT_TRUE(tableEnabled(*level, 2));
    EXPECT_FALSE(level->getSchedule()->isActive());
    // Once the guest orders, the table shuts while the step advances to 1.
    level->states[2] = customerOrdering;
    frames(l, 1);
    EXPECT_EQ(step(*level), 1);
    EXPECT_FALSE(tableEnabled(*level, 2));
    level->states[2] = customerWaitingFood;
    frames(l, 1);
    // The cake in the second hand carries the index past step 2 to 3 within these frames and
    // reopens the table.
    level->hands[1] = eItemKind::cake;
    frames(l, 1);
    EXPECT_EQ(step(*level), 3);
    EXPECT_TRUE(tableEnabled(*level, 2));
    // The guest eating shuts the table without moving the step.
    level->states[2] = customerLeaveHappy;
    frames(l, 1);
    EXPECT_FALSE(tableEnabled(*level, 2));
    EXPECT_EQ(step(*level), 3);
    level->getOrderTable(2)->setOffer(cOffer::money(eItemKind::moneyGold));
    frames(l, 1);
    EXPECT_EQ(step(*level), 4);
    level->getOrderTable(2)->setOffer(cOffer::nothing());
    // Clearing the money and freeing the table reaches step 5 and lets the schedule run again.
    level->leave(2);
    frames(l, 1);
    EXPECT_EQ(step(*level), 5);
    EXPECT_TRUE(level->getSchedule()->isActive());
    level->hands[0] = eItemKind::cake;
    frames(l, 1);
    // Emptying both hands after the cake moves the index from 5 straight to 7.
    level->hands[0] = level->hands[1] = eItemKind::none;
    frames(l, 1);
    EXPECT_EQ(step(*level), 7) << "skipped without a transition";
    EXPECT_TRUE(tableEnabled(*level, 3));
    level->seat(3, customerStand);
    level->getOrderTable(3)->setOffer(cOffer::guestWaiting());
    // The lesson still runs after three frames, and table 3 stays open while its menu waits.
    frames(l, 3);
    EXPECT_TRUE(level->getTutorialStep());
    EXPECT_TRUE(tableEnabled(*level, 3)) << "the menu waits";
    // The last step lasts until the drink is served: the fridge, then the guest.
    level->getOrderTable(3)->setOffer(cOffer::nothing());
    level->states[3] = customerOrdering;
    frames(l, 1);
    level->states[3] = customerWaitingFood;
    frames(l, 1);
    EXPECT_TRUE(level->getTutorialStep());
    EXPECT_FALSE(tableEnabled(*level, 3)) << "nothing to take there before the drink";
    // The drink in hand reopens table 3, but the step stays 7 until the guest is served.
    level->hands[0] = eItemKind::drink;
    frames(l, 1);
    EXPECT_TRUE(tableEnabled(*level, 3));
    EXPECT_TRUE(level->getTutorialStep());
    EXPECT_EQ(step(*level), 7);
    level->hands[0] = eItemKind::none;
    // The guest leaving happy ends the script, and the index rests at 8.
    level->states[3] = customerLeaveHappy;
    frames(l, 1);
    EXPECT_FALSE(level->getTutorialStep());
    EXPECT_EQ(step(*level), 8);
    EXPECT_TRUE(tableEnabled(*level, 3)) << "for the money";
}

TEST_F(TutorialTest, CustomerWhoCannotComeEndsTheScript)
{
    // Nobody is scheduled at table 2, which the first step waits for.
    auto level = makeTutorial(1, 30.0f, line(3, human(1, 1, 1, 0, 1000, 0)));
    // One frame is enough to drop a script whose first guest is never scheduled.
    frames(*level, 1);
    EXPECT_FALSE(level->getTutorialStep());
    EXPECT_TRUE(tableEnabled(*level, 2)) << "everything is clickable after an abandoned script";
    // After the script is dropped, the level still ends normally when its time runs out.
    level->expireTime();
    frames(*level, 1);
    EXPECT_TRUE(level->isOver());
}

TEST_F(TutorialTest, MissingStationEndsTheScriptInsteadOfWaitingForever)
{
    auto level = makeTutorial(1);
    // No cake station in this restaurant.
    level.reset();
    m_profile->setUpgrade(cPlayerProfile::cakeStationLevel, 0);
    level = std::make_unique<cTestLevel>();
    level->stations = false;
    level->seat(2, customerStand);
    frames(*level, 1);
    level->states[2] = customerOrdering;
    frames(*level, 1);
    level->states[2] = customerWaitingFood;
    frames(*level, 1);
    EXPECT_FALSE(level->getTutorialStep()) << "the cake the step waits for has no station";
}

TEST_F(TutorialTest, ALessonHoldsTheDaysClockUntilItsLastStep)
{
    // Each frame counts half a second: 30 frames are 15 seconds, more than twice the 7-second day.
    m_timer.step = 0.5f;
    // However long a lesson waits, the day has not begun.
    for (int32_t n = 1; n <= 3; ++n) {
        auto level = makeTutorial(n, 7.0f);
        frames(*level, 30);
        EXPECT_FLOAT_EQ(level->getLevelTime(), 7.0f) << n;
        EXPECT_TRUE(level->isClockStopped()) << n;
    }
    // Level 4: 14 frames are exactly 7 seconds, yet no time passes while the lesson waits.
    auto level = makeTutorial(4, 7.0f);
    frames(*level, 14);
    EXPECT_FLOAT_EQ(level->getLevelTime(), 7.0f);
    EXPECT_TRUE(level->isClockStopped());
    EXPECT_FALSE(level->isOver());

    level->seat(3, customerStand);
    level->seat(4, customerStand);
    frames(*level, 1);
    EXPECT_EQ(step(*level), 1);
    level->states[3] = customerOrdering;
    frames(*level, 1);
    level->states[4] = customerOrdering;
    frames(*level, 1);
    EXPECT_EQ(step(*level), 3);
    // 8 frames are 4 seconds, which move step 3 on to 4 with no action.
    frames(*level, 8);
    EXPECT_EQ(step(*level), 4) << "after four seconds";
    level->hands[0] = eItemKind::drink;
    frames(*level, 1);
    level->hands[1] = eItemKind::cake;
    frames(*level, 1);
    level->states[3] = customerLeaveHappy;
    frames(*level, 1);
    level->states[4] = customerLeaveHappy;
    frames(*level, 1);
    EXPECT_EQ(step(*level), 8);
    level->leave(3);
    level->leave(4);
    // 22 frames, 11 seconds, bring the lesson to step 12 with the clock still held.
    frames(*level, 8 + 12 + 2);
    EXPECT_EQ(step(*level), 12) << "tables 3 and 4 hold nothing";
    EXPECT_TRUE(level->isClockStopped());
    // Four more seconds end the lesson, start the clock and open table 5.
    frames(*level, 8);
    EXPECT_FALSE(level->getTutorialStep());
    EXPECT_FALSE(level->isClockStopped());
    EXPECT_TRUE(tableEnabled(*level, 5));
    frames(*level, 1);
    EXPECT_LT(level->getLevelTime(), 7.0f) << "the day runs from the lesson's end";
    // 14 frames are 7 seconds, more than the 6.5 left, and the time is expected to stop at 0.
    frames(*level, 14);
    EXPECT_FLOAT_EQ(level->getLevelTime(), 0.0f);
}

TEST_F(TutorialTest, TheRatingHoldsWhileALessonHoldsTheClock)
{
    m_timer.step = 0.5f;
    // The lesson flag is the saving flag, so the last case runs level 1 without a lesson and its
    // rating must fall.
    const struct {
        int32_t level;
        bool lesson;
        bool holds;
    } cases[] = {{1, true, true}, {2, true, true}, {3, true, true}, {4, true, true}, {1, false, false}};
    for (const auto& c : cases) {
        auto level =
            makeTutorial(c.level, 7.0f, "", "<rating_start>50</rating_start><rating_step>1</rating_step>", c.lesson);
        // Twenty seconds of a reader who has not yet clicked.
        frames(*level, 40);
        EXPECT_EQ(level->isClockStopped(), c.holds) << c.level;
        if (c.holds) {
            EXPECT_FLOAT_EQ(level->getRating(), 50.0f) << c.level;
        } else {
            EXPECT_LT(level->getRating(), 50.0f) << "the day's rating falls with its clock";
        }
    }
}

// After the ice cream the lesson points at table 1's money, then at the
// coffee guest's menu, then at the machine: a reader who only follows the
// arrows is never left waiting for a step that only his own idea would start.
TEST_F(TutorialTest, TheThirdLevelLeadsFromTheIceCreamToTheMoneyAndTheCoffeeGuest)
{
    auto level = makeTutorial(3);
    // Kept to check that the coffee machine stays shut until the coffee is ordered.
    cClickTarget* coffee = level->getStation(eObjectKind::coffeeStation);
    level->seat(1, customerWaitingFood);
    frames(*level, 1);
    EXPECT_EQ(step(*level), 0);
    // An empty cup and then a filled one carry the index from 0 to 2.
    level->hands[0] = eItemKind::iceCup;
    frames(*level, 1);
    level->hands[0] = eItemKind::iceCream1;
    frames(*level, 1);
    EXPECT_EQ(step(*level), 2);
    level->hands[0] = eItemKind::none;
    level->states[1] = customerLeaveHappy;
    frames(*level, 1);
    EXPECT_FALSE(tableEnabled(*level, 1)) << "the guest eats";
    level->getOrderTable(1)->setOffer(cOffer::money(eItemKind::moneyGold));
    frames(*level, 1);
    EXPECT_EQ(step(*level), 3) << "the money hint";
    EXPECT_TRUE(tableEnabled(*level, 1));
    // The schedule stays held until table 1's money is taken and the guest leaves.
    EXPECT_FALSE(level->getSchedule()->isActive()) << "the coffee guest comes after the money";
    level->getOrderTable(1)->setOffer(cOffer::nothing());
    level->leave(1);
    frames(*level, 1);
    EXPECT_EQ(step(*level), 4);
    EXPECT_TRUE(level->getSchedule()->isActive());
    level->seat(2, customerStand);
    frames(*level, 1);
    EXPECT_FALSE(tableEnabled(*level, 2)) << "the guest sits down";
    // The waiting guest's menu opens the table and holds the schedule, while the machine stays
    // shut.
    level->getOrderTable(2)->setOffer(cOffer::guestWaiting());
    frames(*level, 1);
    EXPECT_TRUE(tableEnabled(*level, 2)) << "the menu waits";
    EXPECT_FALSE(level->getSchedule()->isActive());
    EXPECT_TRUE(coffee->isDisabled());
    level->getOrderTable(2)->setOffer(cOffer::nothing());
    level->states[2] = customerOrdering;
    frames(*level, 1);
    EXPECT_FALSE(tableEnabled(*level, 2)) << "the guest chooses";
    level->states[2] = customerWaitingFood;
    // The coffee order opens the machine but not the table.
    level->getOrderTable(2)->setOffer(cOffer::order(eItemKind::coffee));
    frames(*level, 1);
    EXPECT_FALSE(tableEnabled(*level, 2));
    EXPECT_FALSE(coffee->isDisabled());
    // The machine working and then finishing move the index to 5 and then to 6.
    level->coffeeState = 1;
    frames(*level, 1);
    EXPECT_EQ(step(*level), 5);
    level->coffeeState = 0;
    frames(*level, 1);
    EXPECT_EQ(step(*level), 6);
    // Coffee in hand reopens table 2 for serving.
    level->hands[0] = eItemKind::coffee;
    frames(*level, 1);
    EXPECT_TRUE(tableEnabled(*level, 2));
    level->states[2] = customerLeaveHappy;
    frames(*level, 1);
    EXPECT_FALSE(level->getTutorialStep());
}

TEST_F(TutorialTest, SecondLevelWaitsForTheOven)
{
    auto level = makeTutorial(2);
    level->seat(3, customerWaitingFood);
    frames(*level, 1);
    EXPECT_EQ(step(*level), 0);
    // Raw pizza in hand and then empty hands carry the index to 2.
    level->hands[0] = eItemKind::rawPizza3;
    frames(*level, 1);
    level->hands[0] = eItemKind::none;
    frames(*level, 1);
    EXPECT_EQ(step(*level), 2);
    // Three more frames do not move the step, which waits for the oven.
    frames(*level, 3);
    EXPECT_EQ(step(*level), 2);
    // The oven ready, a baked pizza in the second hand, then empty hands reach step 5 and open
    // table 4.
    level->ovenState = 2;
    frames(*level, 1);
    level->hands[1] = eItemKind::pizza3;
    frames(*level, 1);
    level->hands[1] = eItemKind::none;
    frames(*level, 1);
    EXPECT_EQ(step(*level), 5);
    EXPECT_TRUE(tableEnabled(*level, 4));
    // Silver money taken and the guest gone end the second level's script.
    level->getOrderTable(3)->setOffer(cOffer::money(eItemKind::moneySilver));
    frames(*level, 1);
    level->getOrderTable(3)->setOffer(cOffer::nothing());
    level->leave(3);
    frames(*level, 1);
    EXPECT_FALSE(level->getTutorialStep());
}

} // namespace
