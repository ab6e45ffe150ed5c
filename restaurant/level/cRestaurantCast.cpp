/*
 * Builds the level's room, characters and stations into cRestaurantCast, which owns every one of
 * them and tears them down in destroy; the destructor runs destroy too. Each build call makes one
 * object and stores it as both its widget and its click target. buildPizza hands the cook to the
 * pizza tables and to the waiter, so the waiter has to be built before it for the waiter to get
 * the cook.
 */
#include "restaurant/level/cRestaurantCast.h"

#include "engine/scene/cWidget.h"
#include "restaurant/characters/cCook.h"
#include "restaurant/characters/cWaiter.h"
#include "restaurant/level/cLevel.h"
#include "restaurant/objects/cClickTarget.h"
#include "restaurant/objects/restaurantCodes.h"
#include "restaurant/room/cRoom1.h"
#include "restaurant/room/cRoom2.h"
#include "restaurant/stations/cCakeStation.h"
#include "restaurant/stations/cCoffeeStation.h"
#include "restaurant/stations/cCupStation.h"
#include "restaurant/stations/cIceCreamTable.h"
#include "restaurant/stations/cOven.h"
#include "restaurant/stations/cPopcornStation.h"
#include "restaurant/stations/cRefrigerator.h"
#include "restaurant/stations/cTablePizza.h"
#include "restaurant/stations/cTrash.h"

namespace {

// A new object of a class that is both a widget and a click target.
template <class T, class... Args>
T* adopt(cCastMember& member, Args&&... args)
{
    // The same object is stored twice, as the owning widget pointer and as the click target it
    // also is, so T must derive from both; raw is taken before the move empties object.
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = object.get();
    member.target = raw;
    member.object = std::move(object);
    return raw;
}

} // namespace

// The target is cleared before the object is freed, so the member never points at a freed object.
void cCastMember::reset()
{
    target = nullptr;
    object.reset();
}

cRestaurantCast::~cRestaurantCast()
{
    destroy();
}

// Graphics set 1 gets cRoom1; any other value, 0 or out of range included, gets cRoom2.
void cRestaurantCast::buildRoom(cLevel& level, int32_t graphicsSet)
{
    if (graphicsSet == 1)
        room = std::make_unique<cRoom1>(&level);
    else
        room = std::make_unique<cRoom2>(&level);
}

void cRestaurantCast::buildWaiter(cLevel& level, const cPoint& start)
{
    waiterObject = adopt<cWaiter>(waiter, &level, start);
}

void cRestaurantCast::buildTrash(cLevel& level)
{
    adopt<cTrash>(trash, &level);
}

void cRestaurantCast::buildPizza(cLevel& level, int32_t pizzaLevel, int32_t ovenLevel)
{
    // All three pizza tables are always made; with pizzaLevel 0 they get eItemKind::none instead
    // of their pizzaForms kind, and no cook or ovens follow.
    cTablePizza* tables[3] = {};
    for (int32_t n = 1; n <= 3; ++n) {
        const eItemKind kind = pizzaLevel != 0 ? pizzaForms[n - 1].raw : eItemKind::none;
        tables[n - 1] = adopt<cTablePizza>(pizzaTables[static_cast<size_t>(n - 1)], &level, n, kind);
    }
    if (pizzaLevel == 0)
        return;
    // The cook starts at table 1, and each table is then told of it.
    cookObject = adopt<cCook>(cook, &level, tables[0]);
    for (cTablePizza* table : tables)
        table->setCook(cookObject);
    if (waiterObject)
        waiterObject->setCook(cookObject);
    // Ovens up to ovenLevel, capped at three: ovenLevel 2 builds ovens 1 and 2, while 0 or below
    // builds none.
    for (int32_t n = 1; n <= 3 && n <= ovenLevel; ++n)
        adopt<cOven>(ovens[static_cast<size_t>(n - 1)], &level, n);
}

void cRestaurantCast::buildCoffeeStation(cLevel& level, bool shortBrew)
{
    // shortBrew sets a generation time of 4.0; otherwise the station keeps its own.
    cCoffeeStation* station = adopt<cCoffeeStation>(coffeeStation, &level);
    if (shortBrew)
        station->setGenerationTime(4.0f);
}

void cRestaurantCast::buildCakeStation(cLevel& level)
{
    adopt<cCakeStation>(cakeStation, &level);
}

void cRestaurantCast::buildPopcornStation(cLevel& level)
{
    adopt<cPopcornStation>(popcornStation, &level);
}

// Ice cream takes two objects, the cup station and the ice cream table.
void cRestaurantCast::buildIceCream(cLevel& level)
{
    adopt<cCupStation>(cupStation, &level);
    adopt<cIceCreamTable>(iceCreamTable, &level);
}

void cRestaurantCast::buildRefrigerator(cLevel& level)
{
    adopt<cRefrigerator>(refrigerator, &level);
}

// Each raw pointer is cleared together with the member it aims at. Resetting an empty member does
// nothing, so the destructor's call after an explicit one frees nothing twice.
void cRestaurantCast::destroy()
{
    room.reset();
    waiter.reset();
    waiterObject = nullptr;
    cook.reset();
    cookObject = nullptr;
    for (cCastMember& table : pizzaTables)
        table.reset();
    for (cCastMember* member :
         {&coffeeStation, &cakeStation, &popcornStation, &cupStation, &iceCreamTable, &trash, &refrigerator})
        member->reset();
    for (cCastMember& oven : ovens)
        oven.reset();
}
