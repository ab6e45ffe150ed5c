// The end of the day on the sample data: what the level still waits for once
// the clock is out, and the coins the waiter comes to collect in sight.
#include "playFixture.h"

#include "restaurant/level/cLevelSchedule.h"
#include "restaurant/objects/cItem.h"

namespace {

using namespace playtest;

class ClosingTest : public PlayTest {
protected:
    // The serving player, who leaves the money lying.
    bool serveButLeaveTheMoney()
    {
        if (!waiterIdle())
            return false;
        bool clicked = false;
        for (cClickTarget* target : nextClicks()) {
            if (target->getOffer().what == eOffer::money)
                break;
            clicked = click(target) || clicked;
        }
        return clicked;
    }
};

TEST_F(ClosingTest, AfterClosingTimeTheLevelSaysItWaitsForGuestsThenForTheirMoney)
{
    cLevel& level = startLevel(5);
    EXPECT_EQ(level.getClosingWait(), cLevel::closingOpen);
    ASSERT_TRUE(runUntil([&] { return level.getOrderTable(1)->getCustomer() || level.getOrderTable(2)->getCustomer(); },
                         120.0f));
    level.expireTime();
    tick();
    EXPECT_EQ(level.getClosingWait(), cLevel::closingGuests);

    // Served, the guests go and their coins stay: the day waits for them.
    for (int frame = 0; frame < 300 * 60 && level.getClosingWait() == cLevel::closingGuests; ++frame)
        if (!serveButLeaveTheMoney())
            tick();
    ASSERT_EQ(level.getClosingWait(), cLevel::closingMoney);
    EXPECT_FALSE(runUntil([&] { return level.isOver(); }, 5.0f)) << "coins on a table hold the day open";
    EXPECT_EQ(level.getClosingWait(), cLevel::closingMoney);

    ASSERT_TRUE(playToTheEnd(120.0f));
    EXPECT_EQ(level.getClosingWait(), cLevel::closingDone);
}

TEST_F(ClosingTest, CoinsTakenWhileAPizzaNobodyOrderedBakesEndTheDayAtOnce)
{
    cLevel& level = startLevel(6);
    // One guest, served after closing time; its coin stays for now.
    ASSERT_TRUE(runUntil(
        [&] {
            for (int32_t n = 1; n <= 6; ++n)
                if (level.getOrderTable(n)->getCustomer())
                    return true;
            return false;
        },
        30.0f));
    level.getSchedule()->setActive(false);
    level.expireTime();
    for (int frame = 0; frame < 120 * 60 && level.getClosingWait() == cLevel::closingGuests; ++frame)
        if (!serveButLeaveTheMoney())
            tick();
    ASSERT_EQ(level.getClosingWait(), cLevel::closingMoney);

    // A pizza nobody ordered goes into the oven.
    cClickTarget* pizzaTable = level.getPizzaTable(1);
    auto* oven = static_cast<cOven*>(level.getOven(1));
    const auto clickAndWait = [&](cClickTarget* target) {
        return click(target) && runUntil([&] { return waiterIdle(); }, 30.0f);
    };
    if (pizzaTable->getOffer().what != eOffer::item) {
        ASSERT_TRUE(clickAndWait(pizzaTable)) << "the cook is set to work";
    }
    ASSERT_TRUE(runUntil([&] { return pizzaTable->getOffer().what == eOffer::item; }, 30.0f));
    ASSERT_TRUE(clickAndWait(pizzaTable));
    ASSERT_TRUE(clickAndWait(oven));
    ASSERT_TRUE(runUntil([&] { return oven->getState() == cOven::stateBaking; }, 5.0f));
    EXPECT_EQ(level.getClosingWait(), cLevel::closingMoney) << "the line names the coins";

    for (int32_t n = 1; n <= 6; ++n) {
        if (level.getOrderTable(n)->getOffer().what == eOffer::money) {
            ASSERT_TRUE(clickAndWait(level.getOrderTable(n)));
        }
    }
    // Only the coin's flight and its score are waited for.
    ASSERT_TRUE(runUntil([&] { return level.isOver(); }, 3.0f)) << "the pizza holds the day";
    EXPECT_EQ(oven->getState(), cOven::stateBaking);
    EXPECT_EQ(level.getClosingWait(), cLevel::closingDone);
}

TEST_F(ClosingTest, EveryCoinIsDrawnOverTheWaiterWhoComesForItAndWhatHeCarriesAndUnderTheScores)
{
    // One level of each world: the worlds' floors differ.
    for (int32_t n : {5, 28}) {
        SCOPED_TRACE(n);
        cLevel& level = startLevel(n);
        for (int32_t t = 1; t <= 6; ++t) {
            SCOPED_TRACE(t);
            const cOrderTable* table = level.getOrderTable(t);
            // The waiter's depth is where he stands on the floor.
            waiter().setPosition(table->getStandPoint());
            EXPECT_GT(table->getItem()->getDepth(), waiter().getDepth());
            for (int32_t hand = 0; hand < 2; ++hand)
                EXPECT_GT(table->getItem()->getDepth(), waiter().getDepth() + waiter().getHandDepthOffset(hand))
                    << "over what he carries";
            EXPECT_GT(table->getItem()->getDepth(), 600.0f) << "over anyone on the floor";
            EXPECT_LT(table->getItem()->getDepth(), 1510.0f) << "under the flying scores";
        }
        m_level.reset();
        cLogicManager::sweepDeleteLater();
    }
}

} // namespace
