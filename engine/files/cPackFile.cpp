/*
 * Opens a pack file and builds its whole index in the constructor. It reads the header's magic,
 * entry count and name key, then one length-prefixed scrambled name per entry, then one record per
 * entry. Each record is checked against the file's bounds before it goes into the name-keyed map.
 * Reads go through read, which fails unless every requested byte arrives, or through readAt, which
 * seeks and reads under one lock so concurrent readers cannot interleave positions.
 */
#include "engine/files/cPackFile.h"

#include "engine/base/textHelpers.h"
#include "platform/fs/byteOrder.h"
#include "platform/text/utf.h"

#include <mutex>
#include <string>

cPackFile::cPackFile(const cNarrowString& path)
    : m_path(path),
      m_file(path.str(), platform::File::readAccess, platform::File::openExisting)
{
    if (!m_file.isOpen())
        throw std::string("Can't open pack file \"" + m_path.str() + "\".");
    m_fileSize = m_file.size64();

    uint8_t header[headerSize];
    read(header, headerSize);
    for (size_t i = 0; i < m_header.size(); ++i)
        m_header[i] = platform::readU32(header + 4 * i);
    if (m_header[0] != magic)
        throw std::string("The pack file \"" + m_path.str() + "\" is in wrong format.");

    // Every entry needs at least its length byte and its record, so a count
    // the file cannot hold is refused before anything is allocated for it.
    const uint64_t count = m_header[1];
    // For example, 10 entries need at least 170 bytes after the 16-byte header. The 64-bit product
    // cannot overflow for a 32-bit count.
    if (count * (1 + recordSize) > m_fileSize - headerSize)
        throwReadError();
    const uint32_t key = m_header[2];

    m_names.resize(count);
    for (cNarrowString& name : m_names) {
        uint8_t length = 0;
        read(&length, 1);
        uint8_t text[255];
        read(text, length);
        // Only whole 4-byte groups are unscrambled, so a 6-byte name keeps its last 2 bytes as
        // stored.
        for (uint32_t i = 0; i + 4 <= length; i += 4) {
            const uint32_t plain = platform::readU32(text + i) ^ key;
            for (uint32_t k = 0; k < 4; ++k)
                text[i + k] = static_cast<uint8_t>(plain >> (8 * k));
        }
        // Lowered so that findEntry, which also lowers the name it looks up, matches in any letter
        // case.
        name = toLowerAscii(cNarrowString(std::string(reinterpret_cast<const char*>(text), length)));
    }
    std::vector<Record> records(m_names.size());
    for (Record& record : records) {
        uint8_t bytes[recordSize];
        read(bytes, recordSize);
        record = Record{platform::readU32(bytes), platform::readU32(bytes + 4), platform::readU32(bytes + 8),
                        platform::readU32(bytes + 12)};
    }
    // The index is the header, the name table and the records together. Lowering leaves the name
    // lengths unchanged, so the sum matches the bytes actually read.
    const uint64_t indexEnd = headerSize + count * recordSize + namesSize();
    for (size_t i = 0; i < records.size(); ++i) {
        checkRecord(m_names[i], records[i], indexEnd);
        // With duplicate names, the later record replaces the earlier one in the map, while
        // m_names keeps both.
        m_index[m_names[i]] = records[i];
    }
}

uint64_t cPackFile::namesSize() const
{
    uint64_t size = 0;
    for (const cNarrowString& name : m_names)
        size += 1 + name.size();
    return size;
}

void cPackFile::checkRecord(const cNarrowString& name, const Record& record, uint64_t indexEnd) const
{
    // Readers size their buffers from the record, so a size the file cannot
    // hold would have them allocate for bytes that are not there.
    const uint64_t end = static_cast<uint64_t>(record.offset) + record.size;
    std::string problem;
    if (end > m_fileSize)
        problem = "ends at byte " + std::to_string(end) + ", past the end of the file (" + std::to_string(m_fileSize) +
                  " bytes)";
    else if (record.size > 0 && record.offset < indexEnd)
        problem = "starts at byte " + std::to_string(record.offset) + ", inside the pack's index (" +
                  std::to_string(indexEnd) + " bytes)";
    if (!problem.empty())
        throw std::string("The pack file \"" + m_path.str() + "\" is damaged: the entry \"" +
                          platform::printableText(name.str()) + "\" " + problem + ".");
}

void cPackFile::throwReadError() const
{
    throw std::string("An error has occurred while reading the pack file \"" + m_path.str() + "\".");
}

const cPackFile::Record& cPackFile::findEntry(const cNarrowString& name) const
{
    const auto it = m_index.find(toLowerAscii(name));
    if (it == m_index.end())
        throw std::string("Can't open the file \"" + name.str() + "\". No such file.");
    return it->second;
}

uint32_t cPackFile::read(void* buffer, uint32_t size)
{
    if (!m_file.isOpen())
        throw std::string("Cant' t read the pack file \"" + m_path.str() + "\".");
    // A short read throws, so a returned size always equals the request.
    if (m_file.read(buffer, size) != size)
        throwReadError();
    return size;
}

uint32_t cPackFile::readAt(void* buffer, uint64_t offset, uint32_t size)
{
    if (!m_file.isOpen())
        throw std::string("Cant' t read the pack file \"" + m_path.str() + "\".");
    // A load's worker reads entries while the game's thread may: the move and the read are one.
    static std::mutex positioned;
    const std::lock_guard lock(positioned);
    if (!m_file.seekTo(offset))
        throwReadError();
    return read(buffer, size);
}
