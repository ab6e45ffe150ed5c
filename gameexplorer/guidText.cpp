/*
 * Converts instance GUIDs between cGuid fields and their braced text, and compares them field by
 * field; the zero GUID is the value-initialised cGuid, which both parsing failure and isZeroGuid
 * rely on.
 */
#include "gameexplorer/guidText.h"

#include <climits>
#include <cwchar>

using namespace winshell;

Status parseGuidString(const wchar_t* text, cGuid& guid)
{
    // Zeroed before anything else, so every kFail, including the one for a null text, leaves a
    // zero GUID behind.
    guid = cGuid{};
    if (!text)
        return kFail;
    // Every field is read into a full unsigned int first: a byte field must never
    // receive a wider store.
    unsigned int f[11] = {};
    const int read = std::swscanf(text, L"{%8X-%4X-%4X-%2X%2X-%2X%2X%2X%2X%2X%2X}", &f[0], &f[1], &f[2], &f[3], &f[4],
                                  &f[5], &f[6], &f[7], &f[8], &f[9], &f[10]);
    // A text that stops before all 11 fields, e.g. one missing its last byte groups, returns here
    // with the GUID still zero.
    if (read != 11)
        return kFail;
    guid.data1 = f[0];
    guid.data2 = static_cast<uint16_t>(f[1]);
    guid.data3 = static_cast<uint16_t>(f[2]);
    for (int i = 0; i < 8; ++i)
        guid.data4[i] = static_cast<uint8_t>(f[3 + i]);
    return kOk;
}

bool isEqualGuid(const cGuid& a, const cGuid& b)
{
    if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3)
        return false;
    for (int i = 0; i < 8; ++i) {
        if (a.data4[i] != b.data4[i])
            return false;
    }
    return true;
}

bool isZeroGuid(const cGuid& guid)
{
    return isEqualGuid(guid, cGuid{});
}

Status writeGuidText(const cGuid& guid, wchar_t* buffer, size_t size)
{
    // guidToText takes an int capacity, so sizes above INT_MAX are clamped instead of being
    // narrowed.
    const int capacity = size > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
    if (guidToText(guid, buffer, capacity) == 0) {
        // A zero return from guidToText counts as failure; the buffer is then left as an empty
        // string when it has room for one character.
        if (buffer && size)
            buffer[0] = L'\0';
        return kInsufficientBuffer;
    }
    return kOk;
}
