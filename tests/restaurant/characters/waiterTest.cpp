#include "characterFixture.h"
#include "game/cObjectRegistry.h"
#include "restaurant/effects/cFxWaiterSmoke.h"
#include "restaurant/effects/cFxWaiterStar.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace chartest;

class WaiterTest : public CharacterTest {
protected:
    void SetUp() override
    {
        CharacterTest::SetUp();
        m_waiter = std::make_unique<cTestWaiter>(m_parent.get(), cPoint(100, 100), m_log);
        m_updated.push_back(m_waiter.get());
    }
    void TearDown() override
    {
        m_waiter.reset();
        CharacterTest::TearDown();
    }
    // Items into the hands as a station hands them over.
    void hold(int32_t right, int32_t left)
    {
        if (right) {
            ASSERT_TRUE(m_waiter->serveTarget(right));
        }
        if (left) {
            ASSERT_TRUE(m_waiter->serveTarget(left));
        }
    }
    // Plain walks: a square of four path points linked both ways.
    void loadSquare()
    {
        m_waiter->graph().load(*pathDocument({
                                   {"100,100", {"400,100", "100,400"}},
                                   {"400,100", {"100,100", "400,400"}},
                                   {"400,400", {"400,100", "100,400"}},
                                   {"100,400", {"100,100", "400,400"}},
                               }),
                               cNarrowString("test.xml"));
    }

    cCallLog m_log;
    std::unique_ptr<cTestWaiter> m_waiter;
};

struct OfferCase {
    const char* name;
    int32_t right, left; // held before
    int32_t offer;
    bool result;
    int32_t rightAfter, leftAfter;
};

TEST_F(WaiterTest, OfferByHandStateTable)
{
    const OfferCase cases[] = {
        {"nothing offered", 0, 0, 0, false, 0, 0},
        {"trash with empty hands", 0, 0, 1, false, 0, 0},
        {"trash empties both hands", 2, 6, 1, true, 0, 0},
        {"take into the empty right hand", 0, 0, 2, true, 2, 0},
        {"take into the left when the right is full", 4, 0, 2, true, 4, 2},
        {"take with both hands full", 4, 6, 2, false, 4, 6},
        {"ice cream never comes off a station", 0, 0, 12, false, 0, 0},
        {"a raw pizza is taken", 0, 0, 16, true, 16, 0},
        {"deliver from the right", 2, 4, 3, true, 0, 4},
        {"deliver from the left", 4, 2, 3, true, 4, 0},
        {"an order nobody holds", 4, 6, 3, false, 4, 6},
        {"an order for a cup cannot be served", 10, 0, 11, false, 10, 0},
        {"an order for a raw pizza cannot be served", 16, 0, 17, false, 16, 0},
        {"money with a free hand", 2, 0, 29, true, 2, 0},
        {"money with both hands full", 2, 4, 28, false, 2, 4},
        {"menu code from an object", 0, 0, 31, false, 0, 0},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_waiter = std::make_unique<cTestWaiter>(m_parent.get(), cPoint(100, 100), m_log);
        m_updated = {m_waiter.get()};
        hold(c.right, c.left);
        EXPECT_EQ(m_waiter->serveTarget(c.offer), c.result);
        EXPECT_EQ(m_waiter->getHandItem(0), c.rightAfter);
        EXPECT_EQ(m_waiter->getHandItem(1), c.leftAfter);
        // The hand pictures show what the hands hold.
        EXPECT_EQ(m_waiter->getHandPicture(0)->getLastEvent(), c.rightAfter);
        EXPECT_EQ(m_waiter->getHandPicture(1)->getLastEvent(), c.leftAfter);
    }
}

TEST_F(WaiterTest, ServingAndTakingTheMenuScoreAtTheTable)
{
    cStation table(kindOrderTable, 30, {100, 100});
    table.keepOffer = false;
    m_waiter->addTarget(&table);
    frames(2);
    // 30: the menu is taken (31 to the table, then 0 for the use).
    EXPECT_EQ(table.received, (std::vector<int32_t>{31, 0}));
    EXPECT_EQ(m_log, (cCallLog{{"awaited", 0, 0}, {"serve", comboTake, 0}}));

    m_log.clear();
    hold(2, 0);
    table.offer(3);
    m_waiter->addTarget(&table);
    EXPECT_TRUE(table.awaited) << "carrying what the table wants marks it awaited at the click";
    frames(2);
    EXPECT_FALSE(table.awaited) << "arriving clears it";
    EXPECT_EQ(m_waiter->getHandItem(0), 0);
    EXPECT_EQ(m_log, (cCallLog{{"awaited", 1, 0},
                               {"awaited", 0, 0},
                               {"serve", comboDeliver, 0},
                               {"combo", 0, 0},
                               {"sounds/game/waiter_brings.ogg", 0, 0}}));

    // The first of two orders served: no score until the last.
    m_log.clear();
    hold(2, 0);
    table.offer(3);
    table.secondShown = true;
    m_waiter->addTarget(&table);
    frames(2);
    EXPECT_EQ(m_log, (cCallLog{{"awaited", 1, 0}, {"awaited", 0, 0}, {"sounds/game/waiter_brings.ogg", 0, 0}}));

    m_log.clear();
    table.offer(29);
    table.ordersValue = 35;
    m_waiter->addTarget(&table);
    frames(2);
    EXPECT_EQ(m_log, (cCallLog{{"awaited", 0, 0}, {"money", 35, 0}, {"sounds/game/waiter_money_take.ogg", 0, 0}}));
}

TEST_F(WaiterTest, QueueRulesWithAndWithoutTheRepeatFilter)
{
    loadSquare();
    cStation fridge(kindRefrigerator, 4, {400, 400});
    cStation cake(kindCakeStation, 6, {400, 100});
    fridge.setShown(true);

    // Without the filter every click is a trip.
    for (int n = 0; n < 3; ++n)
        m_waiter->addTarget(&fridge);
    m_waiter->addTarget(nullptr);
    EXPECT_EQ(m_waiter->getQueue().size(), 3u);
    EXPECT_TRUE(fridge.getPointer(0)->isVisible());
    m_waiter->clearTargets();
    EXPECT_TRUE(m_waiter->getQueue().empty());
    EXPECT_FALSE(fridge.getPointer(0)->isVisible());

    m_waiter->setRejectRepeats(true);
    m_waiter->addTarget(&fridge);
    m_waiter->addTarget(&fridge);
    EXPECT_EQ(m_waiter->getQueue().size(), 1u) << "the last queued target again";
    frame();
    ASSERT_EQ(m_waiter->getCurrentTarget(), &fridge);
    m_waiter->addTarget(&fridge);
    EXPECT_TRUE(m_waiter->getQueue().empty()) << "the current target with an empty queue";
    m_waiter->addTarget(&cake);
    m_waiter->addTarget(&fridge);
    EXPECT_EQ(m_waiter->getQueue().size(), 1u) << "the current target behind another";
    m_waiter->addTarget(&cake);
    EXPECT_EQ(m_waiter->getQueue().size(), 1u);
    m_waiter->addTarget(&fridge);
    EXPECT_EQ(m_waiter->getQueue().size(), 1u) << "still the current target";
    m_waiter->clearTargets();
    EXPECT_FALSE(cake.getPointer(0)->isVisible());
}

TEST_F(WaiterTest, ThreeClicksFetchThreeItemsUntilTheHandsAreFull)
{
    loadSquare();
    cStation coffee(kindRefrigerator, 2, {400, 400});
    cStation trash(kindTrash, 1, {100, 400});
    for (int n = 0; n < 3; ++n)
        m_waiter->addTarget(&coffee);
    m_waiter->addTarget(&trash);
    // Two trips fill both hands; the third is refused and drops the queue, trash included.
    ASSERT_GT(framesUntil([&] { return m_waiter->getQueue().empty() && !m_waiter->getCurrentTarget(); }), 0);
    EXPECT_EQ(m_waiter->getHandItem(0), 2);
    EXPECT_EQ(m_waiter->getHandItem(1), 2);
    EXPECT_TRUE(trash.received.empty());
    EXPECT_FALSE(trash.getPointer(0)->isVisible());
    EXPECT_EQ(m_waiter->getAnimation() / 9, 2) << "the two-item stand set";
}

TEST_F(WaiterTest, TheLeftItemMovesToTheRightHandAfterADelivery)
{
    cStation table(kindOrderTable, 3, {100, 100});
    table.keepOffer = false;
    hold(2, 2);
    m_waiter->addTarget(&table);
    frames(2);
    EXPECT_EQ(m_waiter->getHandItem(0), 2);
    EXPECT_EQ(m_waiter->getHandItem(1), 0);
    EXPECT_EQ(m_waiter->getAnimation() / 9, 1) << "the one-item stand set";
}

TEST_F(WaiterTest, OvenAndMachineRefusalsDropTheQueue)
{
    cStation oven(kindOven, itemPizza1, {100, 100});
    cStation fridge(kindRefrigerator, 4, {100, 100});
    hold(2, 4);
    m_waiter->addTarget(&oven);
    m_waiter->addTarget(&fridge);
    frames(2);
    EXPECT_TRUE(oven.received.empty()) << "the pizza stays in the oven";
    EXPECT_TRUE(m_waiter->getQueue().empty());
    EXPECT_FALSE(fridge.getPointer(0)->isVisible());

    // A raw pizza goes into the oven from whichever hand holds it.
    m_waiter = std::make_unique<cTestWaiter>(m_parent.get(), cPoint(100, 100), m_log);
    m_updated = {m_waiter.get()};
    hold(4, 20);
    oven.offer(0);
    m_waiter->addTarget(&oven);
    frames(2);
    EXPECT_EQ(oven.received, (std::vector<int32_t>{20}));
    EXPECT_EQ(m_waiter->getHandItem(1), 0);

    // A coffee machine offering nothing is started; one that refuses drops the queue.
    cStation machine(kindCoffeeStation, 0, {100, 100});
    machine.accept = false;
    m_waiter->addTarget(&machine);
    m_waiter->addTarget(&fridge);
    frames(2);
    EXPECT_EQ(machine.received, (std::vector<int32_t>{0}));
    EXPECT_TRUE(m_waiter->getQueue().empty());
}

struct RefusalCase {
    const char* name;
    int32_t kind, offer;
    bool accepts; // what the object answers
    int32_t right, left;
    int32_t reason;
};

TEST_F(WaiterTest, EveryRefusedStepIsSeenAndHeardAndDropsTheQueue)
{
    const RefusalCase cases[] = {
        {"a machine still brewing", kindCoffeeStation, 0, false, 0, 0, cWaiter::refusedNotReady},
        {"a pizza not made yet", kindPizzaTable, 0, false, 0, 0, cWaiter::refusedNotReady},
        {"cups ready, both hands full", kindCoffeeStation, 2, true, 4, 6, cWaiter::refusedHandsFull},
        {"a drink with both hands full", kindRefrigerator, 4, true, 2, 6, cWaiter::refusedHandsFull},
        {"a baked pizza with both hands full", kindOven, itemPizza1, true, 2, 6, cWaiter::refusedHandsFull},
        {"an oven still baking, empty hands", kindOven, 0, true, 0, 0, cWaiter::refusedNotReady},
        {"an oven that will not take the raw pizza", kindOven, 0, false, 16, 0, cWaiter::refusedNotReady},
        {"an oven given a drink", kindOven, 0, true, 4, 0, cWaiter::refusedWrongItem},
        {"a dispenser without a cup", kindIceCreamDispenser, 12, false, 0, 0, cWaiter::refusedHandsEmpty},
        {"a dispenser given a drink", kindIceCreamDispenser, 12, false, 4, 0, cWaiter::refusedWrongItem},
        {"a busy dispenser", kindIceCreamDispenser, 12, false, 10, 0, cWaiter::refusedNotReady},
        {"coins with both hands full", kindOrderTable, 28, true, 2, 4, cWaiter::refusedHandsFull},
        {"the second dish before the first", kindOrderTable, 5, true, 6, 0, cWaiter::refusedWrongItem},
        {"an order with empty hands", kindOrderTable, 5, true, 0, 0, cWaiter::refusedHandsEmpty},
        {"a guest still sitting down", kindOrderTable, 30, false, 0, 0, cWaiter::refusedNotReady},
        {"a guest still choosing", kindOrderTable, 31, true, 0, 0, cWaiter::refusedNotReady},
        {"an empty table", kindOrderTable, 0, true, 0, 0, cWaiter::refusedNothingToDo},
        {"the trash with empty hands", kindTrash, 1, true, 0, 0, cWaiter::refusedHandsEmpty},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_waiter = std::make_unique<cTestWaiter>(m_parent.get(), cPoint(100, 100), m_log);
        m_updated = {m_waiter.get()};
        hold(c.right, c.left);
        cStation target(c.kind, c.offer, {100, 100});
        target.accept = c.accepts;
        cStation fridge(kindRefrigerator, 4, {100, 100});
        m_waiter->addTarget(&target);
        m_waiter->addTarget(&fridge);
        m_log.clear();
        frames(2);
        const cCallLog expected{{"refused", c.reason, 0}, {"sounds/menu/error.ogg", 0, 0}};
        ASSERT_TRUE(std::search(m_log.begin(), m_log.end(), expected.begin(), expected.end()) != m_log.end())
            << "the mark and the error sound";
        EXPECT_EQ(std::count(m_log.begin(), m_log.end(), expected[0]), 1);
        EXPECT_TRUE(m_waiter->getQueue().empty()) << "the rest of the queue is dropped";
        EXPECT_FALSE(fridge.getPointer(0)->isVisible());
        EXPECT_EQ(m_waiter->getHandItem(0) + m_waiter->getHandItem(1), c.right + c.left) << "the hands keep theirs";
    }

    // A step that is done shows nothing.
    m_waiter = std::make_unique<cTestWaiter>(m_parent.get(), cPoint(100, 100), m_log);
    m_updated = {m_waiter.get()};
    cStation fridge(kindRefrigerator, 4, {100, 100});
    m_waiter->addTarget(&fridge);
    m_log.clear();
    frames(2);
    EXPECT_EQ(m_waiter->getHandItem(0), 4);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(WaiterTest, WalksTheRouteAndStandsOnTheStandPoint)
{
    loadSquare();
    cStation fridge(kindRefrigerator, 4, {400, 400});
    m_waiter->addTarget(&fridge);
    frame();
    ASSERT_TRUE(m_waiter->getWalker().hasRoute());
    frame();
    EXPECT_EQ(m_waiter->getAnimation(), cWaiterWalker::runRight) << "first leg to (400, 100)";
    ASSERT_GT(framesUntil([&] { return !m_waiter->getWalker().hasRoute(); }), 0);
    EXPECT_TRUE(pointEquals(m_waiter->getPosition(), {400, 400}));
    EXPECT_FLOAT_EQ(m_waiter->getDepth(), 400.0f);
    frame();
    EXPECT_EQ(m_waiter->getHandItem(0), 4);
    // The item hangs at the stand set's right-hand offset below the sprite offset.
    EXPECT_TRUE(pointEquals(m_waiter->getHandPicture(0)->getBasePosition(),
                            cPoint(400, 400) + cPoint(0, -60) + cPoint(20, -40)));
    EXPECT_FLOAT_EQ(m_waiter->getHandPicture(0)->getDepth(), 1300.0f);
}

TEST_F(WaiterTest, RunningAnimationTakesTheSetOfTheItemsCarried)
{
    hold(2, 0);
    m_waiter->setAnimation(cWaiterWalker::runDownLeft);
    EXPECT_EQ(m_waiter->getAnimation(), 13);
    EXPECT_FLOAT_EQ(m_waiter->getHandDepthOffset(1), 1.0f);
    EXPECT_EQ(m_waiter->getRecord(13).picture.str(), "Game/Characters/Waiter/run_dl_1.dds");
    hold(0, 4);
    m_waiter->setAnimation(cWaiterWalker::runLeft);
    EXPECT_EQ(m_waiter->getAnimation(), 19);
    EXPECT_FLOAT_EQ(m_waiter->getHandDepthOffset(0), -1.0f);
    m_waiter->setAnimation(28);
    EXPECT_EQ(m_waiter->getAnimation(), 28) << "slides keep their id";
    // Hand offsets are copied from the empty-handed runs to the other sets and the slides.
    for (int32_t id : {1, 10, 19, 28})
        EXPECT_TRUE(pointEquals(m_waiter->getHandOffset(id, 0), {-15, -35})) << id;
}

struct SpeedCase {
    int32_t level;
    float speed;
};

TEST_F(WaiterTest, UpgradeAddsOneSpeedBonus)
{
    for (const SpeedCase& c : {SpeedCase{0, 200}, SpeedCase{1, 200}, SpeedCase{2, 250}, SpeedCase{3, 300}}) {
        m_profile->setUpgrade(cPlayerProfile::waiterLevel, c.level);
        cTestWaiter waiter(m_parent.get(), {100, 100}, m_log);
        EXPECT_FLOAT_EQ(waiter.getWalker().getBaseSpeed(), c.speed) << c.level;
    }
}

TEST_F(WaiterTest, IdlePauseIsWholeSecondsWithinTheBounds)
{
    // min 2.9 and max 3.1 give 2 or 3 s; the stand or the wink follows, then its cycles.
    bool seen[4] = {};
    for (int n = 0; n < 40; ++n) {
        m_waiter->setAnimation(0);
        const float pause = m_waiter->getIdlePause();
        ASSERT_TRUE(pause == 2.0f || pause == 3.0f) << pause;
        seen[static_cast<int>(pause)] = true;
        ASSERT_TRUE(m_waiter->getAnimation() == cWaiter::animStand || m_waiter->getAnimation() == cWaiter::animWink);
        ASSERT_GE(m_waiter->getCyclesLeft(), 1);
        ASSERT_LE(m_waiter->getCyclesLeft(), 2);
        EXPECT_FALSE(m_waiter->isAnimating());
    }
    EXPECT_TRUE(seen[2] && seen[3]);

    // The pause passes, the cycles play, and a new pause is drawn.
    m_waiter->setAnimation(0);
    const int cycles = m_waiter->getCyclesLeft();
    const int pauseFrames = static_cast<int>(m_waiter->getIdlePause() / 0.02f + 0.5f);
    frames(pauseFrames + 1);
    EXPECT_TRUE(m_waiter->isAnimating());
    frames(cycles * 52);
    EXPECT_FALSE(m_waiter->isAnimating());
}

TEST_F(WaiterTest, TowelFollowsLongTripsWithoutAPause)
{
    loadSquare();
    cStation a(kindCoffeeStation, 0, {400, 400});
    cStation b(kindCoffeeStation, 0, {100, 100});
    // Each trip is 424 in a straight line; three without half a second of standing reach 1000.
    for (cStation* s : {&a, &b, &a})
        m_waiter->addTarget(s);
    ASSERT_GT(framesUntil([&] { return m_waiter->getQueue().empty() && !m_waiter->getWalker().hasRoute(); }), 0);
    frame();
    EXPECT_EQ(m_waiter->getAnimation(), cWaiter::animTowel);
    // Its one cycle ends with the trip distance reset and an ordinary stand.
    frames(102);
    EXPECT_NE(m_waiter->getAnimation(), cWaiter::animTowel);
    EXPECT_FLOAT_EQ(m_waiter->getWalker().getTripDistance(), 0.0f);
}

TEST_F(WaiterTest, FingerPointsAtACookPlayingMusicAndStopsIt)
{
    cCook cook(m_parent.get(), nullptr);
    m_waiter->setCook(&cook);
    cook.setAnimation(cCook::stateMusic);
    // More than two seconds of music: the finger at the next stand.
    frames(99);
    EXPECT_FALSE(m_waiter->isFingerPointing());
    frames(3);
    EXPECT_TRUE(m_waiter->isFingerPointing());
    ASSERT_GT(framesUntil([&] { return m_waiter->getAnimation() == cWaiter::animFinger; }, 400), 0);
    // The finger plays its one cycle, then the music ends.
    ASSERT_GT(framesUntil([&] { return cook.getAnimState() != cCook::stateMusic; }, 200), 0);
    EXPECT_EQ(cook.getAnimState(), cCook::stateStand);
    EXPECT_FALSE(m_waiter->isFingerPointing());
    EXPECT_FLOAT_EQ(m_waiter->getCookTimer(), 0.0f);
}

TEST_F(WaiterTest, AnUpgradedWaiterLeavesStarsRunningAndSmokeSliding)
{
    loadSquare();
    m_waiter->level = 3;
    cStation fridge(kindRefrigerator, 4, {400, 400});
    m_waiter->addTarget(&fridge);
    bool slid = false;
    ASSERT_GT(framesUntil([&] {
                  slid = slid || cWaiterWalker::isSlide(m_waiter->getAnimation());
                  return m_waiter->getHandItem(0) == 4;
              }),
              0);
    EXPECT_TRUE(slid) << "a trip of 424 at upgrade 3 ends in a slide";
    EXPECT_FALSE(cObjectRegistry<cFxWaiterStar>::instances().empty());
    EXPECT_FALSE(cObjectRegistry<cFxWaiterSmoke>::instances().empty());
    cObjectRegistry<cFxWaiterStar>::destroyAll();
    cObjectRegistry<cFxWaiterSmoke>::destroyAll();

    // Upgrade 1: no effects, no slide.
    m_waiter->level = 1;
    fridge.offer(6);
    cStation back(kindRefrigerator, 6, {100, 100});
    m_waiter->addTarget(&back);
    slid = false;
    ASSERT_GT(framesUntil([&] {
                  slid = slid || cWaiterWalker::isSlide(m_waiter->getAnimation());
                  return m_waiter->getHandItem(1) == 6;
              }),
              0);
    EXPECT_FALSE(slid);
    EXPECT_TRUE(cObjectRegistry<cFxWaiterStar>::instances().empty());
}

TEST_F(WaiterTest, TripWithoutRouteActsWhereTheWaiterStands)
{
    // No graph: the search fails and the action happens from where it stands.
    cStation fridge(kindRefrigerator, 4, {400, 400});
    m_waiter->addTarget(&fridge);
    frames(2);
    EXPECT_EQ(m_waiter->getHandItem(0), 4);
    EXPECT_TRUE(pointEquals(m_waiter->getPosition(), {100, 100}));
}

} // namespace
