/*
 * Implements the string readers shared by every stream on top of the derived stream's read, seek
 * and size. Both readers go through one counted-read helper, which caps the stored count by the
 * bytes still left in the stream.
 */
#include "engine/files/cStream.h"

#include "engine/base/utf.h"
#include "platform/fs/byteOrder.h"

#include <algorithm>

uint64_t cStream::bytesLeft()
{
    const uint32_t size = getSize();
    // The seek by 0 from the current place only reports the position. The min keeps a position
    // past the end from wrapping: size 10 at position 12 gives 0.
    return size - std::min(size, seek(0, fromCurrent));
}

uint32_t cStream::readCounted(std::string& bytes, uint32_t unitSize)
{
    bytes.clear();
    uint8_t countBytes[4];
    const uint32_t counted = read(countBytes, 4);
    if (counted != 4)
        return counted;
    // Example: a count of 1000 wide units with 6 bytes left and unitSize 2 is capped to 3 units,
    // or 6 bytes.
    const uint64_t count = std::min<uint64_t>(platform::readU32(countBytes), bytesLeft() / unitSize);
    bytes.resize(static_cast<size_t>(count * unitSize));
    const uint32_t got = read(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // Shrinks the text to what the read actually returned.
    bytes.resize(got);
    return 4 + got;
}

uint32_t cStream::readString(cNarrowString& out)
{
    std::string bytes;
    const uint32_t consumed = readCounted(bytes, 1);
    out = cNarrowString(std::move(bytes));
    return consumed;
}

uint32_t cStream::readWideString(cWideString& out)
{
    std::string bytes;
    const uint32_t consumed = readCounted(bytes, 2);
    // An odd last byte was read but makes no character.
    out = cWideString(utf16ToWide(bytesToUtf16(bytes.data(), bytes.size())));
    return consumed;
}
