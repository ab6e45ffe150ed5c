#pragma once
// The level as a lesson sees it: what it reads of the guests, the waiter's
// hands and the machines, the objects it opens and shuts one by one, the
// seating of new guests and the waiter's taking of repeated clicks.
#include "restaurant/objects/restaurantCodes.h"

#include <cstdint>
#include <vector>

class cClickTarget;
class cLevelSchedule;
class cOrderTable;

class cTutorialHost {
public:
    virtual ~cTutorialHost() = default;

    virtual bool isCustomerSeated(int32_t table) const = 0;
    // -1 when no customer sits at the table.
    virtual int32_t getCustomerState(int32_t table) const = 0;
    virtual eItemKind getHandItem(int32_t hand) const = 0;
    virtual int32_t getOvenState(int32_t n) const = 0;
    virtual int32_t getCoffeeWorkState() const = 0;
    // Whether the station of that kind (ovens and pizza tables: kind and number) is in the level.
    virtual bool hasObject(eObjectKind kind, int32_t number) const = 0;

    // Table n, 1..6; null outside.
    virtual cOrderTable* getOrderTable(int32_t n) const = 0;
    // The stations by their object kind (one each); ovens and pizza tables by number 1..3.
    virtual cClickTarget* getStation(eObjectKind kind) const = 0;
    virtual cClickTarget* getOven(int32_t n) const = 0;
    virtual cClickTarget* getPizzaTable(int32_t n) const = 0;
    virtual const std::vector<cClickTarget*>& getClickTargets() const = 0;
    virtual cLevelSchedule* getSchedule() const = 0;
    virtual float getLevelTime() const = 0;

    // Whether new guests are seated.
    virtual void setSeating(bool on) = 0;
    // While on, a click on the waiter's current or last queued target is
    // dropped: a lesson's double click is one trip.
    virtual void rejectRepeats(bool on) = 0;
};
