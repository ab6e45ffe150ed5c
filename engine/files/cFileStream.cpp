/*
 * Wraps a platform file as a stream. The plain operations forward straight to the file. The two
 * string writers put a 4-byte little-endian count before the text. The checksum XORs the rest of
 * the file as 32-bit words.
 */
#include "engine/files/cFileStream.h"

#include "engine/base/utf.h"
#include "platform/fs/byteOrder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Stores value least significant byte first, so 0x01020304 becomes the bytes 04 03 02 01.
void putLe32(uint8_t* b, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

cFileStream::cFileStream(platform::File&& file) : m_file(std::move(file)) {}

cFileStream::cFileStream(const cNarrowString& path, uint32_t access, platform::File::Disposition disposition)
    : m_file(path.str(), access, disposition)
{
    if (!m_file.isOpen())
        throw std::string("Can't open file \"" + path.str() + "\".");
}

uint32_t cFileStream::getSize()
{
    return m_file.size();
}

uint32_t cFileStream::seek(int32_t offset, uint32_t origin)
{
    return m_file.seek(offset, origin);
}

uint32_t cFileStream::read(void* buffer, uint32_t size)
{
    return m_file.read(buffer, size);
}

uint32_t cFileStream::write(const void* buffer, uint32_t size)
{
    return m_file.write(buffer, size);
}

bool cFileStream::flush()
{
    return m_file.flush();
}

uint64_t cFileStream::bytesLeft()
{
    const uint64_t position = m_file.seek(0, platform::File::fromCurrent);
    // Clamped at zero, so a position past the end reports no bytes instead of wrapping.
    return m_file.size64() > position ? m_file.size64() - position : 0;
}

uint32_t cFileStream::writeString(const cNarrowString& text)
{
    if (!m_file.isOpen())
        return 0;
    uint8_t count[4];
    putLe32(count, static_cast<uint32_t>(text.size()));
    if (m_file.write(count, 4) != 4)
        return 0;
    // The total includes the 4-byte prefix, so "abc" returns 7 when fully written.
    return 4 + m_file.write(text.c_str(), static_cast<uint32_t>(text.size()));
}

uint32_t cFileStream::writeWideString(const cWideString& text)
{
    if (!m_file.isOpen())
        return 0;
    const std::u16string units = wideToUtf16(text.str());
    const std::string bytes = utf16ToBytes(units);
    uint8_t count[4];
    // The prefix counts UTF-16 units, not the bytes that follow, so a two-unit string writes the
    // count 2.
    putLe32(count, static_cast<uint32_t>(units.size()));
    if (m_file.write(count, 4) != 4)
        return 0;
    return 4 + m_file.write(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

uint32_t cFileStream::checksum()
{
    const uint32_t size = m_file.size();
    if (size == 0)
        return 0;
    // Rounded up to whole words and zero-filled, so a 5-byte file is read into 8 bytes and summed
    // as two words.
    std::vector<uint8_t> bytes((static_cast<size_t>(size) + 3) / 4 * 4, 0);
    m_file.read(bytes.data(), size);
    uint32_t sum = 0;
    for (size_t i = 0; i < bytes.size(); i += 4)
        sum ^= platform::readU32(bytes.data() + i);
    return sum;
}
