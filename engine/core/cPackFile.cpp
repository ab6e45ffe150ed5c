/*
 * Opens a pack archive, checks the magic word at the start of its header and reads the entry
 * table: first every name, then one fixed-size record for each name in the same order. The records
 * go into an index keyed by lowercased name, and findEntry looks names up the same way. read and
 * readAt move whole blocks or throw. Every failure throws a std::string that names the pack file.
 */
#include "engine/core/cPackFile.h"

#include "engine/core/textHelpers.h"
#include "platform/fs/byteOrder.h"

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
    // The count is widened to 64 bits, so the product cannot overflow. With a 16-byte record, a
    // count of 3 needs 51 bytes after the header. The file is at least headerSize long here, since
    // reading the header has already succeeded.
    if (count * (1 + recordSize) > m_fileSize - headerSize)
        throwReadError();
    const uint32_t key = m_header[2];

    m_names.resize(count);
    for (cNarrowString& name : m_names) {
        uint8_t length = 0;
        read(&length, 1);
        uint8_t text[255];
        read(text, length);
        // Only whole 4-byte groups are unmasked and written back low byte first. For a length of
        // 7, bytes 0 to 3 are unmasked and bytes 4 to 6 stay as read.
        for (uint32_t i = 0; i + 4 <= length; i += 4) {
            const uint32_t plain = platform::readU32(text + i) ^ key;
            for (uint32_t k = 0; k < 4; ++k)
                text[i + k] = static_cast<uint8_t>(plain >> (8 * k));
        }
        // Lowercased here so that findEntry, which lowercases its argument, finds the entry
        // whatever case the caller uses.
        name = toLowerAscii(cNarrowString(std::string(reinterpret_cast<const char*>(text), length)));
    }
    for (const cNarrowString& name : m_names) {
        uint8_t bytes[recordSize];
        read(bytes, recordSize);
        // A repeated name overwrites its earlier entry, so the later record wins.
        m_index[name] = Record{platform::readU32(bytes), platform::readU32(bytes + 4), platform::readU32(bytes + 8),
                               platform::readU32(bytes + 12)};
    }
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
    // A short read throws, so no caller ever sees a partly filled buffer.
    if (m_file.read(buffer, size) != size)
        throwReadError();
    return size;
}

uint32_t cPackFile::readAt(void* buffer, uint64_t offset, uint32_t size)
{
    if (!m_file.isOpen())
        throw std::string("Cant' t read the pack file \"" + m_path.str() + "\".");
    // Moves the shared file position, so the next plain read goes on from the end of this block.
    if (!m_file.seekTo(offset))
        throwReadError();
    return read(buffer, size);
}
