#pragma once
// An order table as its customer and the waiter see it; the level's order
// table is one. Through it the characters stand below the level's folder.
#include "restaurant/objects/cGameObject.h"

#include <cstdint>

class cGuestTable : public cGameObject {
public:
    using cGameObject::cGameObject;

    // 1..6: the place its customer walks to.
    virtual int32_t getNumber() const = 0;
    // The orders in the table's think-cloud.
    virtual void showFirstOrder(eItemKind kind) = 0;
    virtual void showSecondOrder(eItemKind kind) = 0;
    virtual bool isSecondOrderShown() const = 0;
    // The waiter is on its way (true) or no longer (false).
    virtual void setAwaited(bool awaited) = 0;
    // What the seated customer's orders are worth.
    virtual int32_t getOrderValue() const = 0;
};
