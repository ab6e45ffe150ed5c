// Until the level's own order table is in the tree, the characters link
// against these; their tests stand in for the table themselves.
#include "restaurant/level/cOrderTable.h"

void cOrderTable::setAwaited(bool) {}

void cOrderTable::showFirstOrder(int32_t) {}

void cOrderTable::showSecondOrder(int32_t) {}

bool cOrderTable::isSecondOrderShown() const
{
    return false;
}
