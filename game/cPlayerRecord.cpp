/*
 * Level records are reached by number with a bounds check: a number outside 0..59 gives null
 * instead of an index past the array.
 */
#include "game/cPlayerRecord.h"

cLevelRecord* cPlayerRecord::level(int32_t number)
{
    if (number < 0 || number >= levelRecordCount)
        return nullptr;
    return &levels[static_cast<size_t>(number)];
}

const cLevelRecord* cPlayerRecord::level(int32_t number) const
{
    if (number < 0 || number >= levelRecordCount)
        return nullptr;
    return &levels[static_cast<size_t>(number)];
}
