#pragma once
// One mounted pack file: a header, a table of scrambled entry names, one
// 16-byte record per name and the entries' contents. Errors are thrown as
// std::string. Every entry lies within the file, after the index.
#include "engine/base/cString.h"
#include "platform/fs/file.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class cPackFile {
public:
    static constexpr uint32_t magic = 0x00005251;
    static constexpr uint32_t headerSize = 16;
    static constexpr uint32_t recordSize = 16;
    // Bytes at the start of each entry that are stored XORed with its key.
    static constexpr uint32_t scrambledBytes = 20;

    struct Record {
        uint32_t unused = 0;
        uint32_t offset = 0;
        uint32_t size = 0;
        uint32_t key = 0;
        uint8_t keyByte() const { return static_cast<uint8_t>(key & 0xFF); }
    };

    explicit cPackFile(const cNarrowString& path);
    cPackFile(const cPackFile&) = delete;
    cPackFile& operator=(const cPackFile&) = delete;

    const cNarrowString& getPath() const { return m_path; }
    // Entry names, lower-case, in the pack's own order (duplicates kept).
    const std::vector<cNarrowString>& getNames() const { return m_names; }
    uint64_t getFileSize() const { return m_fileSize; }

    const Record& findEntry(const cNarrowString& name) const;
    // Reads exactly size bytes at the handle's position, or throws.
    uint32_t read(void* buffer, uint32_t size);
    uint32_t readAt(void* buffer, uint64_t offset, uint32_t size);

private:
    [[noreturn]] void throwReadError() const;
    // The bytes of the name table: a length byte and the text of each name.
    uint64_t namesSize() const;
    // Refuses a record whose bytes pass the end of the file or lie in the index.
    void checkRecord(const cNarrowString& name, const Record& record, uint64_t indexEnd) const;

    cNarrowString m_path;
    platform::File m_file;
    std::array<uint32_t, 4> m_header{};
    std::vector<cNarrowString> m_names;
    std::map<cNarrowString, Record> m_index;
    uint64_t m_fileSize = 0;
};
