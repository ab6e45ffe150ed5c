/*
 * Zeroes all 32 values, then writes each upgrade's default from index firstUpgrade on.
 */
#include "game/cLevelRecord.h"

#include "game/cUpgradeInfo.h"

#include <cstddef>

cLevelRecord::cLevelRecord()
{
    values.fill(0);
    for (int n = 1; n <= cUpgradeInfo::count; ++n)
        values[static_cast<std::size_t>(firstUpgrade + n - 1)] = cUpgradeInfo::get(n).defaultValue;
}
