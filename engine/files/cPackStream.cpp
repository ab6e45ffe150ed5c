/*
 * Serves one pack entry as a read-only stream. Its record gives the entry's span in the pack, and
 * a position is kept within that span. Reads go through the pack's locked readAt and undo the
 * key-byte XOR on the entry's first bytes. Every writing operation throws.
 */
#include "engine/files/cPackStream.h"

#include <algorithm>
#include <string>

namespace {

[[noreturn]] void unsupported()
{
    // Narrow, so that the message reaches the top levels' call-stack text.
    throw std::string("This function is unsupported.");
}

} // namespace

cPackStream::cPackStream(const cNarrowString& name, cPackFile* pack) : m_pack(pack), m_record(&pack->findEntry(name)) {}

uint32_t cPackStream::getSize()
{
    return m_record->size;
}

uint32_t cPackStream::seek(int32_t offset, uint32_t origin)
{
    const uint32_t distance = static_cast<uint32_t>(offset);
    if (origin == fromStart)
        m_position = distance;
    else if (origin == fromCurrent)
        m_position += distance;
    else if (origin == fromEnd)
        m_position = m_record->size - distance;
    // A position past the entry's end is clamped to its size, where read returns 0.
    m_position = std::min(m_position, m_record->size);
    return m_position;
}

uint32_t cPackStream::read(void* buffer, uint32_t size)
{
    if (size == 0)
        return 0;
    const uint32_t n = std::min(size, m_record->size - m_position);
    if (n == 0)
        return 0;
    m_pack->readAt(buffer, static_cast<uint64_t>(m_record->offset) + m_position, n);
    if (m_position < cPackFile::scrambledBytes) {
        auto* bytes = static_cast<uint8_t*>(buffer);
        // Reading 8 bytes at position 16 unscrambles only the first 4, which end at byte 20.
        const uint32_t scrambled = std::min(cPackFile::scrambledBytes - m_position, n);
        for (uint32_t i = 0; i < scrambled; ++i)
            bytes[i] ^= m_record->keyByte();
    }
    m_position += n;
    return n;
}

uint64_t cPackStream::bytesLeft()
{
    const uint64_t start = static_cast<uint64_t>(m_record->offset) + m_position;
    const uint64_t inFile = m_pack->getFileSize() > start ? m_pack->getFileSize() - start : 0;
    // Never more than what remains of the entry, nor more than the pack file still holds past that
    // point.
    return std::min<uint64_t>(m_record->size - m_position, inFile);
}

uint32_t cPackStream::writeWideString(const cWideString&)
{
    unsupported();
}
uint32_t cPackStream::writeString(const cNarrowString&)
{
    unsupported();
}
uint32_t cPackStream::write(const void*, uint32_t)
{
    unsupported();
}
bool cPackStream::flush()
{
    unsupported();
}
uint32_t cPackStream::checksum()
{
    unsupported();
}
