#pragma once
// The prices the characters read and the scoring they report to; the level
// being played is it. Through it the characters stand below the level's folder.
#include "engine/base/cPoint.h"
#include "restaurant/objects/restaurantCodes.h"

#include <cstdint>

// What a serve score is for; the level keeps a combo table for each.
enum eComboKind : int32_t { comboTake = 0, comboDeliver = 1, comboMoney = 2, comboKindCount = 3 };

class cScoreBoard {
public:
    // The board of the level being played; null without one.
    static cScoreBoard* current();

    cScoreBoard(const cScoreBoard&) = delete;
    cScoreBoard& operator=(const cScoreBoard&) = delete;

    // What the level asks for an item of that kind.
    virtual int32_t getPrice(eItemKind ordered) const = 0;
    virtual void addServeScore(int32_t kind, const cPoint& position) = 0;
    virtual void addComboRating() = 0;
    virtual void addCustomerScore(int32_t amount, const cPoint& position) = 0;

protected:
    // The newest board is the current one until it goes.
    cScoreBoard();
    ~cScoreBoard();
};
