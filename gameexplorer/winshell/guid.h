#pragma once
// 16-byte identifiers and their braced text form.
#include "gameexplorer/winshell/status.h"

#include <cstdint>

namespace winshell {

struct cGuid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};
};

// A new random (version 4) identifier.
Status createGuid(cGuid& guid);

// Writes "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper-case) and returns the
// characters written with the terminator (39), or 0 when the buffer is too small.
int guidToText(const cGuid& guid, wchar_t* buffer, int capacity);

} // namespace winshell
