#include "restaurant/level/cRestaurantCast.h"

#include "engine/core/cWidget.h"
#include "restaurant/level/cClickTarget.h"
#include "restaurant/level/cLevel.h"
#include "restaurant/level/cLevelSchedule.h"
#include "restaurant/level/cOrderTable.h"
#include "restaurant/level/restaurantCodes.h"

// Each class joins as soon as its header is in the tree.
#if __has_include("restaurant/characters/cWaiter.h")
#include "restaurant/characters/cWaiter.h"
#define OVENRUSH_HAS_WAITER 1
#endif
#if __has_include("restaurant/characters/cCook.h") && __has_include("restaurant/level/cTablePizza.h")
#include "restaurant/characters/cCook.h"
#define OVENRUSH_HAS_COOK 1
#endif
#if __has_include("restaurant/characters/cCustomer.h")
#include "restaurant/characters/cCustomer.h"
#define OVENRUSH_HAS_CUSTOMER 1
#endif
#if __has_include("restaurant/characters/cFxFlyScore.h")
#include "restaurant/characters/cFxFlyScore.h"
#define OVENRUSH_HAS_FLY_SCORE 1
#endif
#if __has_include("restaurant/characters/cFxMessage.h")
#include "restaurant/characters/cFxMessage.h"
#define OVENRUSH_HAS_MESSAGE 1
#endif
#if __has_include("restaurant/characters/cFxMoney.h")
#include "restaurant/characters/cFxMoney.h"
#define OVENRUSH_HAS_MONEY 1
#endif
#if __has_include("restaurant/characters/cFxActionText.h")
#include "restaurant/characters/cFxActionText.h"
#define OVENRUSH_HAS_ACTION_TEXT 1
#endif
#if __has_include("restaurant/characters/cFxWaiterStar.h")
#include "restaurant/characters/cFxWaiterStar.h"
#define OVENRUSH_HAS_WAITER_STAR 1
#endif
#if __has_include("restaurant/level/cTablePizza.h")
#include "restaurant/level/cTablePizza.h"
#define OVENRUSH_HAS_PIZZA_TABLE 1
#endif
#if __has_include("restaurant/level/cOven.h")
#include "restaurant/level/cOven.h"
#define OVENRUSH_HAS_OVEN 1
#endif
#if __has_include("restaurant/level/cCoffeeStation.h")
#include "restaurant/level/cCoffeeStation.h"
#define OVENRUSH_HAS_COFFEE 1
#endif
#if __has_include("restaurant/level/cCakeStation.h")
#include "restaurant/level/cCakeStation.h"
#define OVENRUSH_HAS_CAKE 1
#endif
#if __has_include("restaurant/level/cPopcornStation.h")
#include "restaurant/level/cPopcornStation.h"
#define OVENRUSH_HAS_POPCORN 1
#endif
#if __has_include("restaurant/level/cCupStation.h") && __has_include("restaurant/level/cIceCreamTable.h")
#include "restaurant/level/cCupStation.h"
#include "restaurant/level/cIceCreamTable.h"
#define OVENRUSH_HAS_ICE_CREAM 1
#endif
#if __has_include("restaurant/level/cTrash.h")
#include "restaurant/level/cTrash.h"
#define OVENRUSH_HAS_TRASH 1
#endif
#if __has_include("restaurant/level/cRefrigerator.h")
#include "restaurant/level/cRefrigerator.h"
#define OVENRUSH_HAS_REFRIGERATOR 1
#endif
#if __has_include("restaurant/characters/cRoom1.h") && __has_include("restaurant/characters/cRoom2.h")
#include "restaurant/characters/cRoom1.h"
#include "restaurant/characters/cRoom2.h"
#define OVENRUSH_HAS_ROOMS 1
#endif

#include "game/cObjectRegistry.h"

namespace {

// A new object of a class that is both a widget and a click target.
template <class T, class... Args>
T* adopt(cCastMember& member, Args&&... args)
{
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = object.get();
    member.target = raw;
    member.object = std::move(object);
    return raw;
}

} // namespace

void cCastMember::reset()
{
    target = nullptr;
    object.reset();
}

cRestaurantCast::~cRestaurantCast()
{
    destroy();
}

void cRestaurantCast::buildRoom([[maybe_unused]] cLevel& level, [[maybe_unused]] int32_t graphicsSet)
{
#ifdef OVENRUSH_HAS_ROOMS
    if (graphicsSet == 1)
        room = std::make_unique<cRoom1>(&level);
    else
        room = std::make_unique<cRoom2>(&level);
#endif
}

void cRestaurantCast::buildWaiter([[maybe_unused]] cLevel& level, [[maybe_unused]] const cPoint& start)
{
#ifdef OVENRUSH_HAS_WAITER
    waiterObject = adopt<cWaiter>(waiter, &level, start);
#endif
}

void cRestaurantCast::buildTrash([[maybe_unused]] cLevel& level)
{
#ifdef OVENRUSH_HAS_TRASH
    adopt<cTrash>(trash, &level);
#endif
}

void cRestaurantCast::buildPizza([[maybe_unused]] cLevel& level, [[maybe_unused]] int32_t pizzaLevel,
                                 [[maybe_unused]] int32_t ovenLevel)
{
#ifdef OVENRUSH_HAS_PIZZA_TABLE
    [[maybe_unused]] cTablePizza* tables[3] = {};
    for (int32_t n = 1; n <= 3; ++n) {
        const int32_t kind = pizzaLevel != 0 ? itemRawPizza1 + 4 * (n - 1) : 0;
        tables[n - 1] = adopt<cTablePizza>(pizzaTables[static_cast<size_t>(n - 1)], &level, n, kind);
    }
    if (pizzaLevel == 0)
        return;
#ifdef OVENRUSH_HAS_COOK
    cookObject = adopt<cCook>(cook, &level, tables[0]);
    for (cTablePizza* table : tables)
        table->setCook(cookObject);
#ifdef OVENRUSH_HAS_WAITER
    if (waiterObject)
        waiterObject->setCook(cookObject);
#endif
#endif
#ifdef OVENRUSH_HAS_OVEN
    for (int32_t n = 1; n <= 3 && n <= ovenLevel; ++n)
        adopt<cOven>(ovens[static_cast<size_t>(n - 1)], &level, n);
#endif
#endif
}

void cRestaurantCast::buildCoffeeStation([[maybe_unused]] cLevel& level, [[maybe_unused]] bool shortBrew)
{
#ifdef OVENRUSH_HAS_COFFEE
    cCoffeeStation* station = adopt<cCoffeeStation>(coffeeStation, &level);
    if (shortBrew)
        station->setGenerationTime(4.0f);
#endif
}

void cRestaurantCast::buildCakeStation([[maybe_unused]] cLevel& level)
{
#ifdef OVENRUSH_HAS_CAKE
    adopt<cCakeStation>(cakeStation, &level);
#endif
}

void cRestaurantCast::buildPopcornStation([[maybe_unused]] cLevel& level)
{
#ifdef OVENRUSH_HAS_POPCORN
    adopt<cPopcornStation>(popcornStation, &level);
#endif
}

void cRestaurantCast::buildIceCream([[maybe_unused]] cLevel& level)
{
#ifdef OVENRUSH_HAS_ICE_CREAM
    adopt<cCupStation>(cupStation, &level);
    adopt<cIceCreamTable>(iceCreamTable, &level);
#endif
}

void cRestaurantCast::buildRefrigerator([[maybe_unused]] cLevel& level)
{
#ifdef OVENRUSH_HAS_REFRIGERATOR
    adopt<cRefrigerator>(refrigerator, &level);
#endif
}

void cRestaurantCast::destroy()
{
    room.reset();
    waiter.reset();
    waiterObject = nullptr;
    cook.reset();
    cookObject = nullptr;
    for (cCastMember& table : pizzaTables)
        table.reset();
    for (cCastMember* member : {&coffeeStation, &cakeStation, &popcornStation, &cupStation, &iceCreamTable, &trash,
                                &refrigerator})
        member->reset();
    for (cCastMember& oven : ovens)
        oven.reset();
}

void cRestaurantCast::addTarget([[maybe_unused]] cClickTarget* target) const
{
#ifdef OVENRUSH_HAS_WAITER
    if (waiterObject)
        waiterObject->addTarget(target);
#endif
}

void cRestaurantCast::setRejectRepeats([[maybe_unused]] bool on) const
{
#ifdef OVENRUSH_HAS_WAITER
    if (waiterObject)
        waiterObject->setRejectRepeats(on);
#endif
}

int32_t cRestaurantCast::getHandItem([[maybe_unused]] int32_t hand) const
{
#ifdef OVENRUSH_HAS_WAITER
    if (waiterObject)
        return waiterObject->getHandItem(hand);
#endif
    return 0;
}

void cRestaurantCast::setExpertReached() const
{
#ifdef OVENRUSH_HAS_COOK
    if (cookObject)
        cookObject->setExpertReached();
#endif
}

int32_t cRestaurantCast::getOvenState([[maybe_unused]] int32_t n) const
{
#ifdef OVENRUSH_HAS_OVEN
    if (n >= 1 && n <= 3)
        if (auto* oven = static_cast<cOven*>(ovens[static_cast<size_t>(n - 1)].target))
            return oven->getState();
#endif
    return -1;
}

int32_t cRestaurantCast::getCoffeeWorkState() const
{
#ifdef OVENRUSH_HAS_COFFEE
    if (auto* station = static_cast<cCoffeeStation*>(coffeeStation.target))
        return station->getWorkState();
#endif
    return -1;
}

cClickTarget* cRestaurantCast::getLinkedDispenser() const
{
#ifdef OVENRUSH_HAS_ICE_CREAM
    if (auto* table = static_cast<cIceCreamTable*>(iceCreamTable.target))
        return table->getLinkedObject();
#endif
    return nullptr;
}

cCustomer* cRestaurantCast::createCustomer([[maybe_unused]] cLevel& level,
                                           [[maybe_unused]] const cScheduledCustomer& plan,
                                           [[maybe_unused]] bool noPatience)
{
#ifdef OVENRUSH_HAS_CUSTOMER
    auto* customer = new cCustomer(&level, plan.look);
    for (int32_t code : plan.orders)
        customer->addOrder(code);
    customer->setDelay(plan.delay);
    customer->setArrivalTime(plan.arrival);
    if (noPatience)
        customer->setPatienceStep(cLevelSchedule::noPatienceStep);
    return customer;
#else
    return nullptr;
#endif
}

void cRestaurantCast::destroyCustomer([[maybe_unused]] cCustomer* customer)
{
#ifdef OVENRUSH_HAS_CUSTOMER
    if (!customer)
        return;
    customer->hide();
    customer->disable();
    // Its table lets go of it in the middle of the frame's walk over the
    // level's children, of which the customer is one: it goes between frames.
    deleteLater(customer);
#endif
}

int32_t cRestaurantCast::getState([[maybe_unused]] const cCustomer* customer)
{
#ifdef OVENRUSH_HAS_CUSTOMER
    if (customer)
        return customer->getState();
#endif
    return -1;
}

bool cRestaurantCast::sendEvent([[maybe_unused]] cCustomer* customer, [[maybe_unused]] int32_t code)
{
#ifdef OVENRUSH_HAS_CUSTOMER
    if (customer)
        return customer->onEvent(code);
#endif
    return false;
}

void cRestaurantCast::setHighlighted([[maybe_unused]] cCustomer* customer, [[maybe_unused]] bool test,
                                     [[maybe_unused]] bool value)
{
#ifdef OVENRUSH_HAS_CUSTOMER
    if (customer)
        customer->setHighlighted(test, value);
#endif
}

bool cRestaurantCast::isHovered([[maybe_unused]] const cCustomer* customer)
{
#ifdef OVENRUSH_HAS_CUSTOMER
    if (customer)
        return customer->isHovered();
#endif
    return false;
}

void cRestaurantCast::seatAt([[maybe_unused]] cCustomer* customer, [[maybe_unused]] cOrderTable& table,
                             [[maybe_unused]] float depth)
{
#ifdef OVENRUSH_HAS_CUSTOMER
    if (!customer)
        return;
    customer->setDepth(depth);
    customer->seatAt(&table);
#endif
}

int32_t cRestaurantCast::ordersValue([[maybe_unused]] const cCustomer* customer)
{
#ifdef OVENRUSH_HAS_CUSTOMER
    if (customer)
        return customer->ordersValue();
#endif
    return 0;
}

void cRestaurantCast::setAwaited([[maybe_unused]] cCustomer* customer, [[maybe_unused]] bool awaited)
{
#ifdef OVENRUSH_HAS_CUSTOMER
    if (customer)
        customer->setAwaited(awaited);
#endif
}

void cRestaurantCast::setMood([[maybe_unused]] cCustomer* customer, [[maybe_unused]] int32_t mood)
{
#ifdef OVENRUSH_HAS_CUSTOMER
    if (customer)
        customer->setMood(mood);
#endif
}

int32_t cRestaurantCast::getMood([[maybe_unused]] const cCustomer* customer)
{
#ifdef OVENRUSH_HAS_CUSTOMER
    if (customer)
        return customer->getMood();
#endif
    return 0;
}

void cRestaurantCast::showFlyScore([[maybe_unused]] cLevel& level, [[maybe_unused]] const cWideString& text,
                                   [[maybe_unused]] const cPoint& position, [[maybe_unused]] uint32_t color)
{
#ifdef OVENRUSH_HAS_FLY_SCORE
    // It removes itself when its flight ends.
    new cFxFlyScore(&level, text, position, color);
#endif
}

void cRestaurantCast::showMessage([[maybe_unused]] cLevel& level, [[maybe_unused]] int32_t kind,
                                  [[maybe_unused]] const cPoint& position)
{
#ifdef OVENRUSH_HAS_MESSAGE
    new cFxMessage(&level, kind, position);
#endif
}

void cRestaurantCast::showMoney([[maybe_unused]] cLevel& level, [[maybe_unused]] bool gold,
                                [[maybe_unused]] const cPoint& start, [[maybe_unused]] const cPoint& direction,
                                [[maybe_unused]] float depth)
{
#ifdef OVENRUSH_HAS_MONEY
    new cFxMoney(&level, gold, start, direction, depth);
#endif
}

bool cRestaurantCast::areEffectsAlive()
{
    bool alive = false;
#ifdef OVENRUSH_HAS_FLY_SCORE
    alive = alive || !cObjectRegistry<cFxFlyScore>::instances().empty();
#endif
#ifdef OVENRUSH_HAS_ACTION_TEXT
    alive = alive || !cObjectRegistry<cFxActionText>::instances().empty();
#endif
#ifdef OVENRUSH_HAS_MESSAGE
    alive = alive || !cObjectRegistry<cFxMessage>::instances().empty();
#endif
#ifdef OVENRUSH_HAS_MONEY
    alive = alive || !cObjectRegistry<cFxMoney>::instances().empty();
#endif
    return alive;
}

void cRestaurantCast::destroyEffects()
{
#ifdef OVENRUSH_HAS_FLY_SCORE
    cObjectRegistry<cFxFlyScore>::destroyAll();
#endif
#ifdef OVENRUSH_HAS_ACTION_TEXT
    cObjectRegistry<cFxActionText>::destroyAll();
#endif
#ifdef OVENRUSH_HAS_MESSAGE
    cObjectRegistry<cFxMessage>::destroyAll();
#endif
#ifdef OVENRUSH_HAS_MONEY
    cObjectRegistry<cFxMoney>::destroyAll();
#endif
#ifdef OVENRUSH_HAS_WAITER_STAR
    cObjectRegistry<cFxWaiterStar>::destroyAll();
#endif
}
