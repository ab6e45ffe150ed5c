// Until the level's own sources are in the tree, the characters link against
// these: no level is ever current, so nothing here runs.
#include "restaurant/level/cLevel.h"

cLevel* getLevel()
{
    return nullptr;
}

int32_t cLevel::getPrice(int32_t) const
{
    return 0;
}

void cLevel::addServeScore(int32_t, const cPoint&) {}

void cLevel::addComboRating() {}

void cLevel::addCustomerScore(int32_t, const cPoint&) {}
