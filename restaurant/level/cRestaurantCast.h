#pragma once
// The characters, stations and room the level builds, and who owns them.
#include "engine/base/cPoint.h"

#include <array>
#include <cstdint>
#include <memory>

class cClickTarget;
class cCook;
class cLevel;
class cWaiter;
class cWidget;

// An object the level owns, with its click target (null when it has none).
struct cCastMember {
    std::unique_ptr<cWidget> object;
    cClickTarget* target = nullptr;

    explicit operator bool() const { return object != nullptr; }
    void reset();
};

struct cRestaurantCast {
    std::unique_ptr<cWidget> room;
    cCastMember waiter;
    cCastMember cook;
    std::array<cCastMember, 3> pizzaTables;
    std::array<cCastMember, 3> ovens;
    cCastMember coffeeStation;
    cCastMember cakeStation;
    cCastMember popcornStation;
    cCastMember cupStation;
    cCastMember iceCreamTable;
    cCastMember trash;
    cCastMember refrigerator;
    cWaiter* waiterObject = nullptr;
    cCook* cookObject = nullptr;

    ~cRestaurantCast();

    void buildRoom(cLevel& level, int32_t graphicsSet);
    void buildWaiter(cLevel& level, const cPoint& start);
    void buildTrash(cLevel& level);
    // Pizza tables, the cook and the ovens by the upgrade levels.
    void buildPizza(cLevel& level, int32_t pizzaLevel, int32_t ovenLevel);
    void buildCoffeeStation(cLevel& level, bool shortBrew);
    void buildCakeStation(cLevel& level);
    void buildPopcornStation(cLevel& level);
    void buildIceCream(cLevel& level);
    void buildRefrigerator(cLevel& level);
    // In the order the level destroys them.
    void destroy();
};
