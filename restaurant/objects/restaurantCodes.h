#pragma once
// What the restaurant's objects, the waiter and the customers tell each other:
// what an object is, which item is meant, what an object offers the waiter,
// what it is told and how it answers. Each meaning has its own name; no code
// is worked out from another.
#include <cstddef>
#include <cstdint>

// What getKind answers; the waiter and the level tell objects apart by it.
enum class eObjectKind : int32_t {
    clickTarget,
    highlightOverlay,
    item,
    waiter,
    cook,
    customer,
    orderTable,
    trash,
    coffeeStation,
    refrigerator,
    pizzaTable,
    oven,
    ovenProgress,
    cakeStation,
    popcornStation,
    cupStation,
    iceCreamTable,
    iceCreamDispenser,
    // Not an object: the holder kind an item is given inside a think-cloud.
    thinkCloud,
};

// The dishes, cups and coins. The values index the item pictures.
enum class eItemKind : int32_t {
    none = 0,
    coffee = 2,
    drink = 4,
    cake = 6,
    popcorn = 8,
    iceCup = 10,
    iceCream1 = 12,
    iceCream2 = 14,
    rawPizza1 = 16,
    readyPizza1 = 17,
    pizza1 = 18,
    rawPizza2 = 20,
    readyPizza2 = 21,
    pizza2 = 22,
    rawPizza3 = 24,
    readyPizza3 = 25,
    pizza3 = 26,
    moneyGold = 28,
    moneySilver = 29,
    // The menu sign of a think-cloud.
    menu = 31,
};
constexpr size_t itemKindCount = 32;

constexpr size_t itemIndex(eItemKind kind)
{
    return static_cast<size_t>(kind);
}

constexpr bool isMoney(eItemKind kind)
{
    return kind == eItemKind::moneyGold || kind == eItemKind::moneySilver;
}

// The three forms of one pizza: on its table, in the oven, baked.
struct cPizzaForms {
    eItemKind raw;
    eItemKind ready;
    eItemKind baked;
};
constexpr cPizzaForms pizzaForms[3] = {
    {eItemKind::rawPizza1, eItemKind::readyPizza1, eItemKind::pizza1},
    {eItemKind::rawPizza2, eItemKind::readyPizza2, eItemKind::pizza2},
    {eItemKind::rawPizza3, eItemKind::readyPizza3, eItemKind::pizza3},
};
// The forms of the pizza whose raw form is `raw`; null for anything else.
constexpr const cPizzaForms* pizzaOfRaw(eItemKind raw)
{
    for (const cPizzaForms& forms : pizzaForms)
        if (forms.raw == raw)
            return &forms;
    return nullptr;
}
constexpr bool isRawPizza(eItemKind kind)
{
    return pizzaOfRaw(kind) != nullptr;
}
constexpr bool isBakedPizza(eItemKind kind)
{
    return kind == eItemKind::pizza1 || kind == eItemKind::pizza2 || kind == eItemKind::pizza3;
}

// What a hand may take off a station: the even kinds from coffee to the third pizza,
// but for the ice creams (the dispenser fills a held cup with them). A ready pizza
// stays on its table for the oven.
constexpr bool isHandItem(eItemKind kind)
{
    const int32_t code = static_cast<int32_t>(kind);
    return code >= 2 && code <= 26 && code % 2 == 0 && kind != eItemKind::iceCream1 && kind != eItemKind::iceCream2;
}

// What an object offers the waiter who comes to it.
enum class eOffer : uint8_t {
    nothing,
    // An item of `kind` lies ready to be taken.
    item,
    // A held cup is filled with ice cream of `kind` (the dispenser).
    filling,
    // A seated guest waits to be served an item of `kind`, or of `also`: the
    // other dish its cloud shows, none when it shows one.
    order,
    // A guest's payment lies here; `kind` is the coin.
    money,
    // Whatever the hands hold can be thrown away.
    trash,
    // A guest has sat down and waits to be asked for the order.
    guestWaiting,
    // The menu is taken; the guest is still choosing.
    guestChoosing,
};

struct cOffer {
    eOffer what = eOffer::nothing;
    eItemKind kind = eItemKind::none;
    eItemKind also = eItemKind::none;

    static constexpr cOffer nothing() { return {}; }
    static constexpr cOffer item(eItemKind k) { return {eOffer::item, k}; }
    static constexpr cOffer filling(eItemKind k) { return {eOffer::filling, k}; }
    static constexpr cOffer order(eItemKind k, eItemKind other = eItemKind::none) { return {eOffer::order, k, other}; }
    // An order that takes a dish of that kind now.
    constexpr bool wants(eItemKind dish) const
    {
        return what == eOffer::order && dish != eItemKind::none && (dish == kind || dish == also);
    }
    static constexpr cOffer money(eItemKind coin) { return {eOffer::money, coin}; }
    static constexpr cOffer trash() { return {eOffer::trash}; }
    static constexpr cOffer guestWaiting() { return {eOffer::guestWaiting}; }
    static constexpr cOffer guestChoosing() { return {eOffer::guestChoosing}; }
    friend constexpr bool operator==(const cOffer&, const cOffer&) = default;
};

// What an object is told.
enum class eEvent : uint8_t {
    // The waiter is done here: he took or served what was offered (`kind`:
    // the dish served at a table), or set an idle station to work. From a
    // guest who leaves angry: its order goes.
    done,
    // The waiter hands over an item of `kind`: a raw pizza, a cup.
    handOver,
    // The waiter asks the guest for the order.
    menuTaken,
    // A guest has been seated at the table.
    guestArrives,
    // The guest orders an item of `kind` (the guest to its table); `also`
    // is the other dish its cloud shows, which it takes first as well.
    order,
};

struct cEvent {
    eEvent what = eEvent::done;
    eItemKind kind = eItemKind::none;
    eItemKind also = eItemKind::none;

    static constexpr cEvent done(eItemKind served = eItemKind::none) { return {eEvent::done, served}; }
    static constexpr cEvent handOver(eItemKind k) { return {eEvent::handOver, k}; }
    static constexpr cEvent menuTaken() { return {eEvent::menuTaken}; }
    static constexpr cEvent guestArrives() { return {eEvent::guestArrives}; }
    static constexpr cEvent order(eItemKind k, eItemKind other = eItemKind::none) { return {eEvent::order, k, other}; }
    friend constexpr bool operator==(const cEvent&, const cEvent&) = default;
};

// How an object answers what it is told.
enum class eReply : uint8_t { refused, accepted };

// The number the statistics keep a missed order under: the ordered kind's
// value + 1, or 30 for a guest still waiting to order; 0 for anything else.
int32_t missedOrderCode(const cOffer& offer);

enum eCustomerState : int32_t {
    customerAppear = 0,
    customerStand = 1,
    customerOrdering = 2,
    customerWaitingFood = 3,
    customerLeaveAngry = 4,
    customerLeaveHappy = 5,
    customerMenuDown = 6,
    customerGone = 7,
};

// Depth offsets of what an object carries over itself.
constexpr float highlightDepthOffset = 0.1f;
constexpr float pointerDepthOffset = 10.0f;
