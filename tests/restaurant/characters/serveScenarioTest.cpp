// One order from the click on a seated customer to the money taken: the real
// waiter and customer, with an order table that stands between them as the
// level's table does (events forwarded, payment after a happy leave).
#include "characterFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace chartest;

class cTableStandIn;

class cSeatedCustomer : public cCustomer {
public:
    cSeatedCustomer(cWidget* parent, cTableStandIn& table) : cCustomer(parent, 0), m_table(table) {}
    void seat() { seatAtPlace(1); }

protected:
    void showCloudFirst(int32_t kind) override;
    void showCloudSecond(int32_t kind) override;
    bool isCloudSecondShown() const override;
    void sendTableEvent(int32_t code) override;
    int32_t getTableCode() const override;
    int32_t getPrice(int32_t code) const override { return code == 3 ? 30 : 0; }
    void addCustomerScore(int32_t amount, const cPoint&) override;
    void playSound(const cNarrowString&) override {}

private:
    cTableStandIn& m_table;
};

class cTableStandIn : public cStation {
public:
    cTableStandIn(cCallLog& log) : cStation(kindOrderTable, 0, {100, 100}), log(log) { keepOffer = false; }

    void seat(cSeatedCustomer* c)
    {
        customer = c;
        c->seat();
        onEvent(eventCustomerWaiting);
        ordersValue = c->ordersValue();
    }
    bool onEvent(int32_t code) override
    {
        if (customer) {
            if (customer->getState() == customerAppear)
                return false;
            customer->onEvent(code);
            if (code == eventDone && customer->getState() == customerLeaveHappy && !paid) {
                paid = true;
                moneyDelay = 0.6f;
                item = itemMoneySilver;
                cClickTarget::onEvent(eventDone);
                return true;
            }
        }
        if (code == eventDone && isMoneyCode(item)) {
            log.push_back({"coin", item, 0});
            item = 0;
        }
        return cStation::onEvent(code);
    }
    void update() override
    {
        if (moneyDelay > 0.0f) {
            moneyDelay -= getFrameDelta();
            if (moneyDelay <= 0.0f)
                offer(item);
        }
    }
    void setAwaited(bool on) override
    {
        cStation::setAwaited(on);
        customer->setAwaited(on);
    }

    cCallLog& log;
    cSeatedCustomer* customer = nullptr;
    int32_t first = 0;
    int32_t second = 0;
    int32_t item = 0;
    bool paid = false;
    float moneyDelay = 0.0f;
};

void cSeatedCustomer::showCloudFirst(int32_t kind)
{
    m_table.first = kind;
}
void cSeatedCustomer::showCloudSecond(int32_t kind)
{
    m_table.second = kind;
}
bool cSeatedCustomer::isCloudSecondShown() const
{
    return m_table.second != 0;
}
void cSeatedCustomer::sendTableEvent(int32_t code)
{
    m_table.onEvent(code);
}
int32_t cSeatedCustomer::getTableCode() const
{
    return m_table.getLastEvent();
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
    cStation coffee(kindCoffeeStation, itemCoffee, {400, 100});
    cTestWaiter waiter(m_parent.get(), {250, 300}, log);
    waiter.graph().load(*pathDocument({
                            {"250,300", {"100,100", "400,100"}},
                            {"100,100", {"250,300", "400,100"}},
                            {"400,100", {"250,300", "100,100"}},
                        }),
                        cNarrowString("test.xml"));
    cSeatedCustomer customer(m_parent.get(), table);
    customer.addOrder(orderCodeOf(itemCoffee));
    customer.setMood(7);
    m_updated = {&waiter, &customer, &table, &coffee};

    table.seat(&customer);
    EXPECT_EQ(customer.getState(), customerAppear);
    ASSERT_GT(framesUntil([&] { return customer.getState() == customerStand; }, 100), 0);
    EXPECT_EQ(table.first, itemMenu);

    waiter.addTarget(&table);
    ASSERT_GT(framesUntil([&] { return customer.getState() == customerOrdering; }, 200), 0);
    EXPECT_TRUE(pointEquals(waiter.getPosition(), {100, 100}));
    ASSERT_GT(framesUntil([&] { return customer.getState() == customerWaitingFood; }, 100), 0);
    EXPECT_EQ(table.getLastEvent(), orderCodeOf(itemCoffee)) << "the table holds the order";
    EXPECT_EQ(table.first, itemCoffee);

    waiter.addTarget(&coffee);
    waiter.addTarget(&table);
    ASSERT_GT(framesUntil([&] { return waiter.getHandItem(0) == itemCoffee; }, 200), 0);
    ASSERT_GT(framesUntil([&] { return customer.getState() == customerLeaveHappy; }, 200), 0);
    EXPECT_EQ(waiter.getHandItem(0), 0);
    EXPECT_TRUE(table.paid);
    EXPECT_EQ(table.getLastEvent(), 0) << "the money is shown but not offered yet";

    ASSERT_GT(framesUntil([&] { return table.getLastEvent() == itemMoneySilver; }, 100), 0);
    waiter.addTarget(&table);
    ASSERT_GT(framesUntil([&] { return table.item == 0; }, 100), 0);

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
                       {"coin", itemMoneySilver, 0},
                   }));
    EXPECT_GT(framesUntil([&] { return customer.getState() == customerGone; }, 200), 0);
    m_updated.clear();
}

TEST_F(ServeScenarioTest, ACustomerNeverServedLeavesAngryAndThePenaltyIsBooked)
{
    cCallLog log;
    cTableStandIn table(log);
    cSeatedCustomer customer(m_parent.get(), table);
    customer.addOrder(orderCodeOf(itemCake));
    m_updated = {&customer, &table};
    table.seat(&customer);
    ASSERT_GT(framesUntil([&] { return customer.getState() == customerStand; }, 100), 0);
    // 80 s of patience at mood 8.
    const int n = framesUntil([&] { return customer.getState() == customerLeaveAngry; }, 5000);
    EXPECT_NEAR(n, 4000, 2);
    EXPECT_EQ(log, (cCallLog{{"penalty", -20, 0}}));
    EXPECT_EQ(table.first, 0);
    EXPECT_FALSE(table.paid);
    EXPECT_GT(framesUntil([&] { return customer.getState() == customerGone; }, 100), 0);
    EXPECT_EQ(table.item, 0) << "an angry customer never pays";
    m_updated.clear();
}

} // namespace
