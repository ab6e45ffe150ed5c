// One order from the click on a seated customer to the money taken: the real
// waiter and customer, with an order table that stands between them as the
// level's table does (events forwarded, payment after a happy leave).
#include "characterFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace chartest;
using K = eItemKind;

// This is declared ahead because the customer keeps a reference to the table. The customer's
// overrides are defined after cTableStandIn, where its fields are known.
class cTableStandIn;

class cSeatedCustomer : public cCustomer {
public:
    // The 0 is passed to cCustomer unchanged.
    cSeatedCustomer(cWidget* parent, cTableStandIn& table) : cCustomer(parent, 0), m_table(table) {}
    // The customer always takes place 1.
    void seat() { seatAtPlace(1); }

protected:
    void showCloudFirst(K kind) override;
    void showCloudSecond(K kind) override;
    bool isCloudSecondShown() const override;
    void sendTableEvent(const cEvent& event) override;
    cOffer getTableOffer() const override;
    // Coffee is priced at 30 and every other kind at 0, which is where the log's "money 30" comes
    // from.
    int32_t getPrice(K ordered) const override { return ordered == K::coffee ? 30 : 0; }
    void addCustomerScore(int32_t amount, const cPoint&) override;
    void playSound(const cNarrowString&) override {}

private:
    cTableStandIn& m_table;
};

// An order table at (100, 100) that starts by offering nothing and forwards what it hears to its
// seated customer.
class cTableStandIn : public cStation {
public:
    cTableStandIn(cCallLog& log) : cStation(eObjectKind::orderTable, cOffer::nothing(), {100, 100}), log(log) {}

    // The customer pointer is set before guestArrives is sent, so the event is forwarded to the
    // customer. The orders value is copied only after that forward.
    void seat(cSeatedCustomer* c)
    {
        customer = c;
        c->seat();
        onEvent(cEvent::guestArrives());
        ordersValue = c->ordersValue();
    }
    // While the customer is still appearing, every event is refused. After that, each event goes
    // to the customer first. The first done that leaves the customer happy books payment once:
    // silver money, offered only after a 0.6 s delay. A later done while money is held logs a
    // "coin" and clears the item, and then the offer follows the event kind.
    eReply onEvent(const cEvent& event) override
    {
        if (customer) {
            if (customer->getState() == customerAppear)
                return eReply::refused;
            customer->onEvent(event);
            if (event.what == eEvent::done && customer->getState() == customerLeaveHappy && !paid) {
                paid = true;
                moneyDelay = 0.6f;
                item = K::moneySilver;
                setOffer(cOffer::nothing());
                return eReply::accepted;
            }
        }
        if (event.what == eEvent::done && isMoney(item)) {
            log.push_back({"coin", static_cast<int32_t>(item), 0});
            item = K::none;
        }
        switch (event.what) {
        case eEvent::guestArrives: setOffer(cOffer::guestWaiting()); break;
        case eEvent::menuTaken: setOffer(cOffer::guestChoosing()); break;
        case eEvent::order: setOffer(cOffer::order(event.kind)); break;
        case eEvent::done: setOffer(cOffer::nothing()); break;
        case eEvent::handOver: break;
        }
        return eReply::accepted;
    }
    // The delay counts down by the frame delta. When it reaches zero or below, the booked money
    // becomes the offer. At the 0.02 s frames implied by the second test's 80 s in about 4000
    // frames, that is about 30 frames.
    void update() override
    {
        if (moneyDelay > 0.0f) {
            moneyDelay -= getFrameDelta();
            if (moneyDelay <= 0.0f)
                setOffer(cOffer::money(item));
        }
    }
    // This needs seat to have run first, since it forwards the mark to the customer.
    void setAwaited(bool on) override
    {
        cStation::setAwaited(on);
        customer->setAwaited(on);
    }

    cCallLog& log;
    cSeatedCustomer* customer = nullptr;
    // These record the kinds shown in the customer's first and second clouds.
    K first = K::none;
    K second = K::none;
    // This holds the money kind from the happy leave until a done takes it.
    K item = K::none;
    // The paid flag keeps payment to a single booking per customer.
    bool paid = false;
    float moneyDelay = 0.0f;
};

void cSeatedCustomer::showCloudFirst(K kind)
{
    m_table.first = kind;
}
void cSeatedCustomer::showCloudSecond(K kind)
{
    m_table.second = kind;
}
bool cSeatedCustomer::isCloudSecondShown() const
{
    return m_table.second != K::none;
}
void cSeatedCustomer::sendTableEvent(const cEvent& event)
{
    m_table.onEvent(event);
}
cOffer cSeatedCustomer::getTableOffer() const
{
    return m_table.getOffer();
}
void cSeatedCustomer::addCustomerScore(int32_t amount, const cPoint&)
{
    m_table.log.push_back({"penalty", amount, 0});
}

class ServeScenarioTest : public CharacterTest {};

TEST_F(ServeScenarioTest, OneOrderFromTheClickOnTheCustomerToTheMoneyTaken)
{
    cCallLog log;
    cTableStandIn table(log);
    cStation coffee(eObjectKind::coffeeStation, cOffer::item(K::coffee), {400, 100});
    cTestWaiter waiter(m_parent.get(), {250, 300}, log);
    // A triangle of the waiter's start, the table and the coffee station, each linked to the other
    // two.
    waiter.graph().load(*pathDocument({
                            {"250,300", {"100,100", "400,100"}},
                            {"100,100", {"250,300", "400,100"}},
                            {"400,100", {"250,300", "100,100"}},
                        }),
                        cNarrowString("test.xml"));
    cSeatedCustomer customer(m_parent.get(), table);
    // One coffee order at mood 7.
    customer.addOrder(K::coffee);
    customer.setMood(7);
    m_updated = {&waiter, &customer, &table, &coffee};

    // The customer is still appearing right after seating. Once it stands, the menu cloud shows.
    table.seat(&customer);
    EXPECT_EQ(customer.getState(), customerAppear);
    ASSERT_GT(framesUntil([&] { return customer.getState() == customerStand; }, 100), 0);
    EXPECT_EQ(table.first, eItemKind::menu);

    // The first visit takes the menu, and the customer moves on to ordering.
    waiter.addTarget(&table);
    ASSERT_GT(framesUntil([&] { return customer.getState() == customerOrdering; }, 200), 0);
    EXPECT_TRUE(pointEquals(waiter.getPosition(), {100, 100}));
    // The order then moves into the table's offer, and the first cloud changes from the menu to
    // coffee.
    ASSERT_GT(framesUntil([&] { return customer.getState() == customerWaitingFood; }, 100), 0);
    EXPECT_EQ(table.getOffer(), cOffer::order(K::coffee)) << "the table holds the order";
    EXPECT_EQ(table.first, eItemKind::coffee);

    // Fetching at (400, 100) fills the right hand, and the delivery at the table empties it and
    // makes the customer leave happy.
    waiter.addTarget(&coffee);
    waiter.addTarget(&table);
    ASSERT_GT(framesUntil([&] { return waiter.getHandItem(0) == eItemKind::coffee; }, 200), 0);
    ASSERT_GT(framesUntil([&] { return customer.getState() == customerLeaveHappy; }, 200), 0);
    EXPECT_EQ(waiter.getHandItem(0), K::none);
    EXPECT_TRUE(table.paid);
    EXPECT_EQ(table.getOffer(), cOffer::nothing()) << "the money is shown but not offered yet";

    ASSERT_GT(framesUntil([&] { return table.getOffer() == cOffer::money(K::moneySilver); }, 100), 0);
    waiter.addTarget(&table);
    ASSERT_GT(framesUntil([&] { return table.item == K::none; }, 100), 0);

    EXPECT_EQ(log, (cCallLog{
                       {"awaited", 0, 0},
                       {"serve", comboTake, 0},
                       {"awaited", 0, 0},
                       {"serve", comboDeliver, 0},
                       {"combo", 0, 0},
                       {"sounds/game/waiter_brings.ogg", 0, 0},
                       {"awaited", 0, 0},
                       {"money", 30, 0},
                       {"sounds/game/waiter_money_take.ogg", 0, 0},
                       {"coin", static_cast<int32_t>(K::moneySilver), 0},
                   }));
    EXPECT_GT(framesUntil([&] { return customer.getState() == customerGone; }, 200), 0);
    // This is cleared before the locals go out of scope, so nothing runs frames on destroyed
    // objects.
    m_updated.clear();
}

// No waiter takes part here, so the customer's patience simply runs out.
TEST_F(ServeScenarioTest, ACustomerNeverServedLeavesAngryAndThePenaltyIsBooked)
{
    cCallLog log;
    cTableStandIn table(log);
    cSeatedCustomer customer(m_parent.get(), table);
    customer.addOrder(K::cake);
    m_updated = {&customer, &table};
    table.seat(&customer);
    ASSERT_GT(framesUntil([&] { return customer.getState() == customerStand; }, 100), 0);
    // 80 s of patience at mood 8.
    const int n = framesUntil([&] { return customer.getState() == customerLeaveAngry; }, 5000);
    // This test assumes 80 s at 0.02 s a frame, which is 4000 frames, allowing 2 either way.
    EXPECT_NEAR(n, 4000, 2);
    // The angry leave books −20 through addCustomerScore, and nothing else is logged.
    EXPECT_EQ(log, (cCallLog{{"penalty", -20, 0}}));
    // The cloud is cleared when the customer leaves.
    EXPECT_EQ(table.first, K::none);
    EXPECT_FALSE(table.paid);
    EXPECT_GT(framesUntil([&] { return customer.getState() == customerGone; }, 100), 0);
    EXPECT_EQ(table.item, K::none) << "an angry customer never pays";
    m_updated.clear();
}

} // namespace
