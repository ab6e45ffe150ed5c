#pragma once
// The numbers the restaurant's objects, the waiter and the customers share:
// object kinds, item kinds, event codes and customer states.
#include <cstdint>

// What getKind answers; the waiter and the level tell objects apart by it.
enum eObjectKind : int32_t {
    kindClickTarget = 0,
    kindHighlightOverlay = 1,
    kindItem = 2,
    kindWaiter = 3,
    kindCook = 4,
    kindCustomer = 5,
    kindOrderTable = 6,
    kindTrash = 7,
    kindCoffeeStation = 8,
    kindRefrigerator = 9,
    kindPizzaTable = 10,
    kindOven = 11,
    kindOvenProgress = 12,
    kindCakeStation = 13,
    kindPopcornStation = 14,
    kindCupStation = 15,
    kindIceCreamTable = 16,
    kindIceCreamDispenser = 17,
    // Not an object: the holder kind an item is given inside a think-cloud.
    kindThinkCloud = 18,
};

// Item kinds; kind + 1 is the code of an order for that kind.
enum eItemKind : int32_t {
    itemNone = 0,
    itemCoffee = 2,
    itemDrink = 4,
    itemCake = 6,
    itemPopcorn = 8,
    itemIceCup = 10,
    itemIceCream1 = 12,
    itemIceCream2 = 14,
    itemRawPizza1 = 16,
    itemReadyPizza1 = 17,
    itemPizza1 = 18,
    itemRawPizza2 = 20,
    itemReadyPizza2 = 21,
    itemPizza2 = 22,
    itemRawPizza3 = 24,
    itemReadyPizza3 = 25,
    itemPizza3 = 26,
    itemMoneyGold = 28,
    itemMoneySilver = 29,
    // The menu sign of a think-cloud.
    itemMenu = 31,
    itemKindCount = 32,
};

// The one integer objects and the waiter exchange. Held by an object it is
// what the object offers; sent to it, what happened.
enum eEventCode : int32_t {
    eventNothing = 0,
    eventDone = 0,
    eventTrash = 1,
    eventMoneyGold = 28,
    eventMoneySilver = 29,
    eventCustomerWaiting = 30,
    eventMenuTaken = 31,
};

// An item of that kind lies ready: even codes 2 to 26.
constexpr bool isItemReadyCode(int32_t code)
{
    return code >= 2 && code <= 26 && code % 2 == 0;
}
// A seated customer waits for kind code - 1: odd codes 3 to 27.
constexpr bool isOrderCode(int32_t code)
{
    return code >= 3 && code <= 27 && code % 2 == 1;
}
constexpr bool isMoneyCode(int32_t code)
{
    return code == eventMoneyGold || code == eventMoneySilver;
}
constexpr int32_t orderCodeOf(int32_t kind)
{
    return kind + 1;
}
constexpr int32_t orderedKindOf(int32_t code)
{
    return code - 1;
}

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
