/*
 * Makes random version-4 identifiers from std::random_device and writes them as braced upper-case
 * hex.
 */
#include "gameexplorer/winshell/guid.h"

#include <random>

namespace winshell {

Status createGuid(cGuid& guid)
{
    std::random_device device;
    uint8_t bytes[16];
    // Four 32-bit draws fill the 16 bytes, taking the low byte of each draw first.
    for (int i = 0; i < 16; i += 4) {
        const uint32_t word = device();
        for (int k = 0; k < 4; ++k)
            bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
    }
    // Sets version nibble 4 and variant bits 10, so in the text the third group always starts with
    // 4 and the fourth group starts with 8, 9, A or B.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    // The first eight bytes are read big-endian into the fields, so the text shows them in byte
    // order.
    guid.data1 = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                 static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
    guid.data2 = static_cast<uint16_t>(bytes[4] << 8 | bytes[5]);
    guid.data3 = static_cast<uint16_t>(bytes[6] << 8 | bytes[7]);
    for (int i = 0; i < 8; ++i)
        guid.data4[i] = bytes[8 + i];
    return kOk;
}

int guidToText(const cGuid& guid, wchar_t* buffer, int capacity)
{
    constexpr int kLength = 38;
    // Needs 39 wide characters: the 38 of the text plus the terminator.
    if (!buffer || capacity < kLength + 1)
        return 0;
    static const wchar_t digits[] = L"0123456789ABCDEF";
    int at = 0;
    // Writes count hex digits of value, most significant first; for example, 0x1A2 with a count of
    // 4 gives "01A2".
    auto put = [&](uint32_t value, int count) {
        for (int shift = 4 * (count - 1); shift >= 0; shift -= 4)
            buffer[at++] = digits[(value >> shift) & 0xF];
    };
    buffer[at++] = L'{';
    put(guid.data1, 8);
    buffer[at++] = L'-';
    put(guid.data2, 4);
    buffer[at++] = L'-';
    put(guid.data3, 4);
    buffer[at++] = L'-';
    put(guid.data4[0], 2);
    put(guid.data4[1], 2);
    buffer[at++] = L'-';
    for (int i = 2; i < 8; ++i)
        put(guid.data4[i], 2);
    buffer[at++] = L'}';
    buffer[at] = L'\0';
    return kLength + 1;
}

} // namespace winshell
