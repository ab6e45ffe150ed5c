#pragma once
// The one place where the level and its tables reach the characters,
// stations and effects built beside them: creating them and the few
// questions the level, the tables and the schedule ask. Each part is linked
// in as soon as its class is there; until then the level plays without it.
#include "engine/core/cPoint.h"
#include "engine/core/cString.h"

#include <array>
#include <cstdint>
#include <memory>

class cClickTarget;
class cCook;
class cCustomer;
class cLevel;
class cOrderTable;
class cWaiter;
class cWidget;
struct cScheduledCustomer;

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

    // The waiter.
    void addTarget(cClickTarget* target) const;
    void setRejectRepeats(bool on) const;
    int32_t getHandItem(int32_t hand) const;
    // The cook.
    void setExpertReached() const;
    // Stations.
    int32_t getOvenState(int32_t n) const;
    int32_t getCoffeeWorkState() const;
    // The dispenser under the mouse after the ice-cream table's hover test.
    cClickTarget* getLinkedDispenser() const;

    // Customers.
    static cCustomer* createCustomer(cLevel& level, const cScheduledCustomer& plan, bool noPatience);
    static void destroyCustomer(cCustomer* customer);
    // -1 for none.
    static int32_t getState(const cCustomer* customer);
    static bool sendEvent(cCustomer* customer, int32_t code);
    static void setHighlighted(cCustomer* customer, bool test, bool value);
    static bool isHovered(const cCustomer* customer);
    static void seatAt(cCustomer* customer, cOrderTable& table, float depth);
    static int32_t ordersValue(const cCustomer* customer);
    static void setAwaited(cCustomer* customer, bool awaited);
    static void setMood(cCustomer* customer, int32_t mood);
    static int32_t getMood(const cCustomer* customer);

    // Effects.
    static void showFlyScore(cLevel& level, const cWideString& text, const cPoint& position, uint32_t color);
    static void showMessage(cLevel& level, int32_t kind, const cPoint& position);
    static void showMoney(cLevel& level, bool gold, const cPoint& start, const cPoint& direction, float depth);
    static bool areEffectsAlive();
    static void destroyEffects();
};
