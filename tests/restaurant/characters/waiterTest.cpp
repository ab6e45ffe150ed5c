/*
 * Tests of the waiter's serving rules, queue and movement, driven through cTestWaiter on the
 * fixture's parent with its calls recorded in m_log. Each test hands it items with serveTarget or
 * queues cStation targets with addTarget, runs frames, and then checks the hands, the queue, the
 * targets' pointers, the animation ids and the log. Case tables rebuild the waiter and reset
 * m_updated for every case, so no hand or queue state passes from one case to the next. Walks use
 * the square from loadSquare; without a graph, route searches fail and the waiter acts where it
 * stands.
 */
#include "characterFixture.h"
#include "game/cObjectRegistry.h"
#include "restaurant/effects/cFxWaiterSmoke.h"
#include "restaurant/effects/cFxWaiterStar.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace chartest;
using K = eItemKind;
using R = cWaiter::eRefusal;

class WaiterTest : public CharacterTest {
protected:
    void SetUp() override
    {
        CharacterTest::SetUp();
        // Every waiter starts at (100, 100), so targets placed there are reached without a walk.
        m_waiter = std::make_unique<cTestWaiter>(m_parent.get(), cPoint(100, 100), m_log);
        m_updated.push_back(m_waiter.get());
    }
    void TearDown() override
    {
        // The waiter goes before the base teardown, which takes down the parent it hangs on.
        m_waiter.reset();
        CharacterTest::TearDown();
    }
    // Items into the hands as a station hands them over.
    void hold(K right, K left)
    {
        if (right != K::none) {
            ASSERT_EQ(m_waiter->serveTarget(cOffer::item(right)), eReply::accepted);
        }
        if (left != K::none) {
            ASSERT_EQ(m_waiter->serveTarget(cOffer::item(left)), eReply::accepted);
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

// One serveTarget call: the hands before, the offer, the expected reply and the hands after.
struct OfferCase {
    const char* name;
    K right, left; // held before
    cOffer offer;
    eReply result;
    K rightAfter, leftAfter;
};

TEST_F(WaiterTest, OfferByHandStateTable)
{
    const OfferCase cases[] = {
        {"nothing offered", K::none, K::none, cOffer::nothing(), eReply::refused, K::none, K::none},
        {"trash with empty hands", K::none, K::none, cOffer::trash(), eReply::refused, K::none, K::none},
        {"trash empties both hands", K::coffee, K::cake, cOffer::trash(), eReply::accepted, K::none, K::none},
        {"take into the empty right hand", K::none, K::none, cOffer::item(K::coffee), eReply::accepted, K::coffee,
         K::none},
        {"take into the left when the right is full", K::drink, K::none, cOffer::item(K::coffee), eReply::accepted,
         K::drink, K::coffee},
        {"take with both hands full", K::drink, K::cake, cOffer::item(K::coffee), eReply::refused, K::drink, K::cake},
        {"ice cream only fills a cup", K::none, K::none, cOffer::filling(K::iceCream1), eReply::refused, K::none,
         K::none},
        {"a raw pizza is taken", K::none, K::none, cOffer::item(K::rawPizza1), eReply::accepted, K::rawPizza1, K::none},
        // Kinds no hand may take off a station, whoever offers them.
        {"an ice cream offered as an item", K::none, K::none, cOffer::item(K::iceCream1), eReply::refused, K::none,
         K::none},
        {"the second ice cream offered as an item", K::coffee, K::none, cOffer::item(K::iceCream2), eReply::refused,
         K::coffee, K::none},
        {"a ready pizza off its table", K::none, K::none, cOffer::item(K::readyPizza2), eReply::refused, K::none,
         K::none},
        {"money offered as an item", K::none, K::none, cOffer::item(K::moneyGold), eReply::refused, K::none, K::none},
        {"the menu sign offered as an item", K::none, K::none, cOffer::item(K::menu), eReply::refused, K::none,
         K::none},
        {"a baked pizza is taken", K::none, K::none, cOffer::item(K::pizza3), eReply::accepted, K::pizza3, K::none},
        {"deliver from the right", K::coffee, K::drink, cOffer::order(K::coffee), eReply::accepted, K::none, K::drink},
        {"deliver from the left", K::drink, K::coffee, cOffer::order(K::coffee), eReply::accepted, K::drink, K::none},
        {"an order nobody holds", K::drink, K::cake, cOffer::order(K::coffee), eReply::refused, K::drink, K::cake},
        {"the other dish of two first", K::drink, K::none, cOffer::order(K::coffee, K::drink), eReply::accepted,
         K::none, K::none},
        {"of both dishes held, the first one's", K::drink, K::coffee, cOffer::order(K::coffee, K::drink),
         eReply::accepted, K::drink, K::none},
        {"neither of two dishes held", K::cake, K::none, cOffer::order(K::coffee, K::drink), eReply::refused, K::cake,
         K::none},
        {"an order for a cup cannot be served", K::iceCup, K::none, cOffer::order(K::iceCup), eReply::refused,
         K::iceCup, K::none},
        {"an order for a raw pizza cannot be served", K::rawPizza1, K::none, cOffer::order(K::rawPizza1),
         eReply::refused, K::rawPizza1, K::none},
        {"money with a free hand", K::coffee, K::none, cOffer::money(K::moneySilver), eReply::accepted, K::coffee,
         K::none},
        {"money with both hands full", K::coffee, K::drink, cOffer::money(K::moneyGold), eReply::refused, K::coffee,
         K::drink},
        {"a guest still choosing", K::none, K::none, cOffer::guestChoosing(), eReply::refused, K::none, K::none},
    };
    // Replacing the waiter and m_updated together means the previous case's waiter is no longer
    // stepped.
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_waiter = std::make_unique<cTestWaiter>(m_parent.get(), cPoint(100, 100), m_log);
        m_updated = {m_waiter.get()};
        hold(c.right, c.left);
        // A refused offer must leave both hands as they were.
        EXPECT_EQ(m_waiter->serveTarget(c.offer), c.result);
        EXPECT_EQ(m_waiter->getHandItem(0), c.rightAfter);
        EXPECT_EQ(m_waiter->getHandItem(1), c.leftAfter);
        // The hand pictures show what the hands hold.
        EXPECT_EQ(m_waiter->getHandPicture(0)->getItemKind(), c.rightAfter);
        EXPECT_EQ(m_waiter->getHandPicture(1)->getItemKind(), c.leftAfter);
    }
}

TEST_F(WaiterTest, ServingAndTakingTheMenuScoreAtTheTable)
{
    cStation table(eObjectKind::orderTable, cOffer::guestWaiting(), {100, 100});
    // The table keeps the offer the test sets on it.
    table.keepOffer = false;
    m_waiter->addTarget(&table);
    // The table is where the waiter stands, so two frames are enough to arrive and act.
    frames(2);
    // A waiting guest: the menu is taken, and the guest chooses on (no "done" to end the choosing).
    EXPECT_EQ(table.received, (std::vector<cEvent>{cEvent::menuTaken()}));
    // A taken menu scores as comboTake, with the table's awaited mark cleared on arrival.
    EXPECT_EQ(m_log, (cCallLog{{"awaited", 0, 0}, {"serve", comboTake, 0}}));

    m_log.clear();
    hold(K::coffee, K::none);
    table.setOffer(cOffer::order(K::coffee));
    m_waiter->addTarget(&table);
    // The mark is set at the click only because the right hand holds the ordered coffee. The log
    // shows it as awaited 1 before arrival and awaited 0 after.
    EXPECT_TRUE(table.awaited) << "carrying what the table wants marks it awaited at the click";
    frames(2);
    EXPECT_FALSE(table.awaited) << "arriving clears it";
    EXPECT_EQ(m_waiter->getHandItem(0), K::none);
    EXPECT_EQ(m_log, (cCallLog{{"awaited", 1, 0},
                               {"awaited", 0, 0},
                               {"serve", comboDeliver, 0},
                               {"combo", 0, 0},
                               {"sounds/game/waiter_brings.ogg", 0, 0}}));

    // Either of two dishes served first: no score until the last; the table hears which came.
    m_log.clear();
    hold(K::cake, K::none);
    table.setOffer(cOffer::order(K::coffee, K::cake));
    table.received.clear();
    m_waiter->addTarget(&table);
    frames(2);
    // For a partial delivery there is no serve or combo entry, only the marks and the sound.
    EXPECT_EQ(m_log, (cCallLog{{"awaited", 1, 0}, {"awaited", 0, 0}, {"sounds/game/waiter_brings.ogg", 0, 0}}));
    EXPECT_EQ(table.received, (std::vector<cEvent>{cEvent::done(K::cake)}));

    m_log.clear();
    table.setOffer(cOffer::money(K::moneySilver));
    // The money score comes from the table's ordersValue, so 35 is logged, not a dish price.
    table.ordersValue = 35;
    m_waiter->addTarget(&table);
    frames(2);
    EXPECT_EQ(m_log, (cCallLog{{"awaited", 0, 0}, {"money", 35, 0}, {"sounds/game/waiter_money_take.ogg", 0, 0}}));
}

TEST_F(WaiterTest, QueueRulesWithAndWithoutTheRepeatFilter)
{
    loadSquare();
    cStation fridge(eObjectKind::refrigerator, cOffer::item(K::drink), {400, 400});
    cStation cake(eObjectKind::cakeStation, cOffer::item(K::cake), {400, 100});
    fridge.setShown(true);

    // Without the filter every click is a trip.
    for (int n = 0; n < 3; ++n)
        m_waiter->addTarget(&fridge);
    // A null target is ignored, so the queue stays at three.
    m_waiter->addTarget(nullptr);
    EXPECT_EQ(m_waiter->getQueue().size(), 3u);
    // Pointer 0 shows while the fridge is queued, and clearTargets hides it again.
    EXPECT_TRUE(fridge.getPointer(0)->isVisible());
    m_waiter->clearTargets();
    EXPECT_TRUE(m_waiter->getQueue().empty());
    EXPECT_FALSE(fridge.getPointer(0)->isVisible());

    m_waiter->setRejectRepeats(true);
    m_waiter->addTarget(&fridge);
    m_waiter->addTarget(&fridge);
    // A click equal to the last queued target is dropped.
    EXPECT_EQ(m_waiter->getQueue().size(), 1u) << "the last queued target again";
    frame();
    // One frame moves the queued fridge to the current target, which leaves the queue empty.
    ASSERT_EQ(m_waiter->getCurrentTarget(), &fridge);
    m_waiter->addTarget(&fridge);
    EXPECT_TRUE(m_waiter->getQueue().empty()) << "the current target with an empty queue";
    m_waiter->addTarget(&cake);
    m_waiter->addTarget(&fridge);
    // The current target may wait behind another target, but only once. A second cake click
    // repeats the last queued target and is dropped.
    EXPECT_EQ(m_waiter->getQueue().size(), 1u) << "the current target behind another";
    m_waiter->addTarget(&cake);
    EXPECT_EQ(m_waiter->getQueue().size(), 1u);
    m_waiter->addTarget(&fridge);
    EXPECT_EQ(m_waiter->getQueue().size(), 1u) << "still the current target";
    m_waiter->clearTargets();
    // Clearing hides the pointer of whatever is still queued.
    EXPECT_FALSE(cake.getPointer(0)->isVisible());
}

TEST_F(WaiterTest, ThreeClicksFetchThreeItemsUntilTheHandsAreFull)
{
    loadSquare();
    cStation coffee(eObjectKind::refrigerator, cOffer::item(K::coffee), {400, 400});
    cStation trash(eObjectKind::trash, cOffer::trash(), {100, 400});
    // Three coffee clicks and then the trash. The trash is queued last so the test can see that a
    // refusal drops it.
    for (int n = 0; n < 3; ++n)
        m_waiter->addTarget(&coffee);
    m_waiter->addTarget(&trash);
    // Two trips fill both hands; the third is refused and drops the queue, trash included.
    ASSERT_GT(framesUntil([&] { return m_waiter->getQueue().empty() && !m_waiter->getCurrentTarget(); }), 0);
    EXPECT_EQ(m_waiter->getHandItem(0), K::coffee);
    EXPECT_EQ(m_waiter->getHandItem(1), K::coffee);
    // The trash never hears a serve, since it was dropped with the queue.
    EXPECT_TRUE(trash.received.empty());
    EXPECT_FALSE(trash.getPointer(0)->isVisible());
    // Animation ids come in sets of nine, one set for each number of items carried: 0–8 for none,
    // 9–17 for one, 18–26 for two.
    EXPECT_EQ(m_waiter->getAnimation() / 9, 2) << "the two-item stand set";
}

TEST_F(WaiterTest, TheLeftItemMovesToTheRightHandAfterADelivery)
{
    cStation table(eObjectKind::orderTable, cOffer::order(K::coffee), {100, 100});
    table.keepOffer = false;
    // Both hands hold coffee, so delivering one from the right hand leaves one coffee to shift
    // over.
    hold(K::coffee, K::coffee);
    m_waiter->addTarget(&table);
    frames(2);
    EXPECT_EQ(m_waiter->getHandItem(0), K::coffee);
    EXPECT_EQ(m_waiter->getHandItem(1), K::none);
    // One item left means id / 9 is 1.
    EXPECT_EQ(m_waiter->getAnimation() / 9, 1) << "the one-item stand set";
}

TEST_F(WaiterTest, OvenAndMachineRefusalsDropTheQueue)
{
    cStation oven(eObjectKind::oven, cOffer::item(K::pizza1), {100, 100});
    cStation fridge(eObjectKind::refrigerator, cOffer::item(K::drink), {100, 100});
    // With both hands full the baked pizza cannot be taken. That refusal drops the fridge queued
    // after the oven.
    hold(K::coffee, K::drink);
    m_waiter->addTarget(&oven);
    m_waiter->addTarget(&fridge);
    frames(2);
    EXPECT_TRUE(oven.received.empty()) << "the pizza stays in the oven";
    EXPECT_TRUE(m_waiter->getQueue().empty());
    EXPECT_FALSE(fridge.getPointer(0)->isVisible());

    // A raw pizza goes into the oven from whichever hand holds it.
    m_waiter = std::make_unique<cTestWaiter>(m_parent.get(), cPoint(100, 100), m_log);
    m_updated = {m_waiter.get()};
    // The raw pizza sits in the left hand, behind a drink in the right.
    hold(K::drink, K::rawPizza2);
    // The oven now offers nothing, so the visit hands the pizza over instead of taking one.
    oven.setOffer(cOffer::nothing());
    m_waiter->addTarget(&oven);
    frames(2);
    EXPECT_EQ(oven.received, (std::vector<cEvent>{cEvent::handOver(K::rawPizza2)}));
    EXPECT_EQ(m_waiter->getHandItem(1), K::none);

    // A coffee machine offering nothing is started; one that refuses drops the queue.
    cStation machine(eObjectKind::coffeeStation, cOffer::nothing(), {100, 100});
    // The machine refuses, but it still hears done once, and the queued fridge is dropped.
    machine.accept = false;
    m_waiter->addTarget(&machine);
    m_waiter->addTarget(&fridge);
    frames(2);
    EXPECT_EQ(machine.received, (std::vector<cEvent>{cEvent::done()}));
    EXPECT_TRUE(m_waiter->getQueue().empty());
}

// One refused trip: the target's kind and offer, what it answers, the hands held and the reason
// expected in the log.
struct RefusalCase {
    const char* name;
    eObjectKind kind;
    cOffer offer;
    bool accepts; // what the object answers
    K right, left;
    R reason;
};

TEST_F(WaiterTest, EveryRefusedStepIsSeenAndHeardAndDropsTheQueue)
{
    const RefusalCase cases[] = {
        {"a machine still brewing", eObjectKind::coffeeStation, cOffer::nothing(), false, K::none, K::none,
         R::notReady},
        {"a pizza not made yet", eObjectKind::pizzaTable, cOffer::nothing(), false, K::none, K::none, R::notReady},
        {"cups ready, both hands full", eObjectKind::coffeeStation, cOffer::item(K::coffee), true, K::drink, K::cake,
         R::handsFull},
        {"a drink with both hands full", eObjectKind::refrigerator, cOffer::item(K::drink), true, K::coffee, K::cake,
         R::handsFull},
        {"a baked pizza with both hands full", eObjectKind::oven, cOffer::item(K::pizza1), true, K::coffee, K::cake,
         R::handsFull},
        {"an oven still baking, empty hands", eObjectKind::oven, cOffer::nothing(), true, K::none, K::none,
         R::notReady},
        {"an oven that will not take the raw pizza", eObjectKind::oven, cOffer::nothing(), false, K::rawPizza1, K::none,
         R::notReady},
        {"an oven given a drink", eObjectKind::oven, cOffer::nothing(), true, K::drink, K::none, R::wrongItem},
        {"a dispenser without a cup", eObjectKind::iceCreamDispenser, cOffer::filling(K::iceCream1), false, K::none,
         K::none, R::handsEmpty},
        {"a dispenser given a drink", eObjectKind::iceCreamDispenser, cOffer::filling(K::iceCream1), false, K::drink,
         K::none, R::wrongItem},
        {"a busy dispenser", eObjectKind::iceCreamDispenser, cOffer::filling(K::iceCream1), false, K::iceCup, K::none,
         R::notReady},
        {"coins with both hands full", eObjectKind::orderTable, cOffer::money(K::moneyGold), true, K::coffee, K::drink,
         R::handsFull},
        {"a dish the guest did not order", eObjectKind::orderTable, cOffer::order(K::drink, K::coffee), true, K::cake,
         K::none, R::wrongItem},
        {"an order with empty hands", eObjectKind::orderTable, cOffer::order(K::drink), true, K::none, K::none,
         R::handsEmpty},
        {"a guest still sitting down", eObjectKind::orderTable, cOffer::guestWaiting(), false, K::none, K::none,
         R::notReady},
        {"a guest still choosing", eObjectKind::orderTable, cOffer::guestChoosing(), true, K::none, K::none,
         R::notReady},
        {"an empty table", eObjectKind::orderTable, cOffer::nothing(), true, K::none, K::none, R::nothingToDo},
        {"the trash with empty hands", eObjectKind::trash, cOffer::trash(), true, K::none, K::none, R::handsEmpty},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_waiter = std::make_unique<cTestWaiter>(m_parent.get(), cPoint(100, 100), m_log);
        m_updated = {m_waiter.get()};
        hold(c.right, c.left);
        // The target and the fridge both stand where the waiter is, so two frames cover the
        // target's step and whatever follows it.
        cStation target(c.kind, c.offer, {100, 100});
        target.accept = c.accepts;
        cStation fridge(eObjectKind::refrigerator, cOffer::item(K::drink), {100, 100});
        m_waiter->addTarget(&target);
        m_waiter->addTarget(&fridge);
        // Clearing here leaves only the trip's own entries, not the ones made at the click.
        m_log.clear();
        frames(2);
        // The refusal entry carries the reason as an int, and the error sound must follow it
        // directly.
        const cCallLog expected{{"refused", static_cast<int32_t>(c.reason), 0}, {"sounds/menu/error.ogg", 0, 0}};
        ASSERT_TRUE(std::search(m_log.begin(), m_log.end(), expected.begin(), expected.end()) != m_log.end())
            << "the mark and the error sound";
        // The reason must be logged exactly once, so a refusal is not repeated on the next frame.
        EXPECT_EQ(std::count(m_log.begin(), m_log.end(), expected[0]), 1);
        EXPECT_TRUE(m_waiter->getQueue().empty()) << "the rest of the queue is dropped";
        EXPECT_FALSE(fridge.getPointer(0)->isVisible());
        EXPECT_EQ(m_waiter->getHandItem(0), c.right) << "the hands keep theirs";
        EXPECT_EQ(m_waiter->getHandItem(1), c.left);
    }

    // A step that is done shows nothing.
    m_waiter = std::make_unique<cTestWaiter>(m_parent.get(), cPoint(100, 100), m_log);
    m_updated = {m_waiter.get()};
    cStation fridge(eObjectKind::refrigerator, cOffer::item(K::drink), {100, 100});
    m_waiter->addTarget(&fridge);
    m_log.clear();
    frames(2);
    EXPECT_EQ(m_waiter->getHandItem(0), K::drink);
    // A successful fridge visit adds nothing to the log.
    EXPECT_TRUE(m_log.empty());
}

TEST_F(WaiterTest, WalksTheRouteAndStandsOnTheStandPoint)
{
    loadSquare();
    cStation fridge(eObjectKind::refrigerator, cOffer::item(K::drink), {400, 400});
    m_waiter->addTarget(&fridge);
    // The first frame plans the route, and the second starts the run toward (400, 100).
    frame();
    ASSERT_TRUE(m_waiter->getWalker().hasRoute());
    frame();
    EXPECT_EQ(m_waiter->getAnimation(), cWaiterWalker::runRight) << "first leg to (400, 100)";
    ASSERT_GT(framesUntil([&] { return !m_waiter->getWalker().hasRoute(); }), 0);
    EXPECT_TRUE(pointEquals(m_waiter->getPosition(), {400, 400}));
    // Standing depth equals the y of the position, 400.
    EXPECT_FLOAT_EQ(m_waiter->getDepth(), 400.0f);
    // The item is taken on the frame after the route ends.
    frame();
    EXPECT_EQ(m_waiter->getHandItem(0), K::drink);
    // The item hangs at the stand set's right-hand offset below the sprite offset.
    EXPECT_TRUE(pointEquals(m_waiter->getHandPicture(0)->getBasePosition(),
                            cPoint(400, 400) + cPoint(0, -60) + cPoint(20, -40)));
    EXPECT_FLOAT_EQ(m_waiter->getHandPicture(0)->getDepth(), 1300.0f);
}

TEST_F(WaiterTest, RunningAnimationTakesTheSetOfTheItemsCarried)
{
    hold(K::coffee, K::none);
    // One item selects the one-item set, so runDownLeft, id 4, becomes 4 + 9 = 13.
    m_waiter->setAnimation(cWaiterWalker::runDownLeft);
    EXPECT_EQ(m_waiter->getAnimation(), 13);
    // In front of his body, a hundredth off: nothing behind him slips between.
    EXPECT_FLOAT_EQ(m_waiter->getHandDepthOffset(1), 0.01f);
    EXPECT_EQ(m_waiter->getRecord(13).picture.str(), "Game/Characters/Waiter/run_dl_1.dds");
    // This adds the drink to hand 1, so two items are carried and runLeft, id 1, becomes 1 + 18 =
    // 19.
    hold(K::none, K::drink);
    m_waiter->setAnimation(cWaiterWalker::runLeft);
    EXPECT_EQ(m_waiter->getAnimation(), 19);
    EXPECT_FLOAT_EQ(m_waiter->getHandDepthOffset(0), -0.01f) << "behind him";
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
    // Levels 0 and 1 both give 200. Each level above adds 50, so level 2 gives 250 and level 3
    // gives 300.
    for (const SpeedCase& c : {SpeedCase{0, 200}, SpeedCase{1, 200}, SpeedCase{2, 250}, SpeedCase{3, 300}}) {
        m_profile->setUpgrade(cPlayerProfile::waiterLevel, c.level);
        // A fresh waiter is built after the upgrade is set, since the base speed is read when the
        // waiter is made.
        cTestWaiter waiter(m_parent.get(), {100, 100}, m_log);
        EXPECT_FLOAT_EQ(waiter.getWalker().getBaseSpeed(), c.speed) << c.level;
    }
}

TEST_F(WaiterTest, IdlePauseIsWholeSecondsWithinTheBounds)
{
    // min 2.9 and max 3.1 give 2 or 3 s; the stand or the wink follows, then its cycles.
    bool seen[4] = {};
    // Forty draws are made so that both pauses almost surely appear. seen is indexed by the pause
    // in whole seconds.
    for (int n = 0; n < 40; ++n) {
        // Setting animation 0 draws a new pause, and it also picks the stand or the wink with 1 or
        // 2 cycles.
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
    // The pause converts to frames of 0.02 s, rounded: 2 s is 100 frames and 3 s is 150. The extra
    // frame carries the count past the pause.
    const int pauseFrames = static_cast<int>(m_waiter->getIdlePause() / 0.02f + 0.5f);
    frames(pauseFrames + 1);
    EXPECT_TRUE(m_waiter->isAnimating());
    // Each idle cycle is expected to last 52 frames.
    frames(cycles * 52);
    EXPECT_FALSE(m_waiter->isAnimating());
}

TEST_F(WaiterTest, TowelFollowsLongTripsWithoutAPause)
{
    loadSquare();
    // The two stations offer nothing, so each visit only starts them and the hands stay empty.
    cStation a(eObjectKind::coffeeStation, cOffer::nothing(), {400, 400});
    cStation b(eObjectKind::coffeeStation, cOffer::nothing(), {100, 100});
    // Each trip is 424 in a straight line; three without half a second of standing reach 1000.
    for (cStation* s : {&a, &b, &a})
        m_waiter->addTarget(s);
    ASSERT_GT(framesUntil([&] { return m_waiter->getQueue().empty() && !m_waiter->getWalker().hasRoute(); }), 0);
    // Once the walk has stopped, the next frame picks the towel over a normal stand.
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
    // The finger flag is set first, and the finger animation waits for the next stand.
    ASSERT_GT(framesUntil([&] { return m_waiter->getAnimation() == cWaiter::animFinger; }, 400), 0);
    // The finger plays its one cycle, then the music ends.
    ASSERT_GT(framesUntil([&] { return cook.getAnimState() != cCook::stateMusic; }, 200), 0);
    EXPECT_EQ(cook.getAnimState(), cCook::stateStand);
    EXPECT_FALSE(m_waiter->isFingerPointing());
    // When the music ends, the cook timer returns to zero.
    EXPECT_FLOAT_EQ(m_waiter->getCookTimer(), 0.0f);
}

TEST_F(WaiterTest, AnUpgradedWaiterLeavesStarsRunningAndSmokeSliding)
{
    loadSquare();
    // The level is set on the waiter itself, not through the profile.
    m_waiter->level = 3;
    cStation fridge(eObjectKind::refrigerator, cOffer::item(K::drink), {400, 400});
    m_waiter->addTarget(&fridge);
    bool slid = false;
    // The lambda records whether any frame of the trip showed a slide id.
    ASSERT_GT(framesUntil([&] {
                  slid = slid || cWaiterWalker::isSlide(m_waiter->getAnimation());
                  return m_waiter->getHandItem(0) == K::drink;
              }),
              0);
    EXPECT_TRUE(slid) << "a trip of 424 at upgrade 3 ends in a slide";
    EXPECT_FALSE(cObjectRegistry<cFxWaiterStar>::instances().empty());
    EXPECT_FALSE(cObjectRegistry<cFxWaiterSmoke>::instances().empty());
    // Emptying the registries lets the second half check that level 1 creates no stars.
    cObjectRegistry<cFxWaiterStar>::destroyAll();
    cObjectRegistry<cFxWaiterSmoke>::destroyAll();

    // Upgrade 1: no effects, no slide.
    m_waiter->level = 1;
    // Only the right hand holds the drink, so the cake from back goes into hand 1.
    fridge.setOffer(cOffer::item(K::cake));
    cStation back(eObjectKind::refrigerator, cOffer::item(K::cake), {100, 100});
    m_waiter->addTarget(&back);
    slid = false;
    ASSERT_GT(framesUntil([&] {
                  slid = slid || cWaiterWalker::isSlide(m_waiter->getAnimation());
                  return m_waiter->getHandItem(1) == K::cake;
              }),
              0);
    EXPECT_FALSE(slid);
    EXPECT_TRUE(cObjectRegistry<cFxWaiterStar>::instances().empty());
}

TEST_F(WaiterTest, TripWithoutRouteActsWhereTheWaiterStands)
{
    // No graph: the search fails and the action happens from where it stands.
    cStation fridge(eObjectKind::refrigerator, cOffer::item(K::drink), {400, 400});
    // The fridge is at (400, 400) but no graph is loaded, so the route search fails and the
    // fridge's offer is taken from (100, 100).
    m_waiter->addTarget(&fridge);
    frames(2);
    EXPECT_EQ(m_waiter->getHandItem(0), K::drink);
    EXPECT_TRUE(pointEquals(m_waiter->getPosition(), {100, 100}));
}

} // namespace
