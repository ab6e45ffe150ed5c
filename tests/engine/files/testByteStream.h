#pragma once
// A read-only stream over bytes held in memory, so that readers can be tested
// and fuzzed without files.
#include "engine/base/utf.h"
#include "engine/files/cStream.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

class cTestByteStream : public cStream {
public:
    explicit cTestByteStream(std::string bytes) : m_bytes(std::move(bytes)) {}

    uint32_t getSize() override { return static_cast<uint32_t>(m_bytes.size()); }
    uint32_t seek(int32_t offset, uint32_t origin) override
    {
        int64_t base = origin == fromStart     ? 0
                       : origin == fromCurrent ? static_cast<int64_t>(m_position)
                                               : static_cast<int64_t>(m_bytes.size());
        m_position = static_cast<size_t>(std::clamp<int64_t>(base + offset, 0, static_cast<int64_t>(m_bytes.size())));
        return static_cast<uint32_t>(m_position);
    }
    uint32_t read(void* buffer, uint32_t size) override
    {
        const size_t count = std::min<size_t>(size, m_bytes.size() - m_position);
        if (count)
            std::memcpy(buffer, m_bytes.data() + m_position, count);
        m_position += count;
        return static_cast<uint32_t>(count);
    }
    uint32_t writeWideString(const cWideString&) override { return 0; }
    uint32_t writeString(const cNarrowString&) override { return 0; }
    uint32_t write(const void*, uint32_t) override { return 0; }
    bool flush() override { return false; }
    uint32_t checksum() override { return 0; }

private:
    std::string m_bytes;
    size_t m_position = 0;
};

// UTF-8 source text as the UTF-16LE bytes of a document, with the byte-order mark.
inline std::string utf16Document(const std::string& utf8, bool withMark = true)
{
    // Appended, not prefixed: gcc 12 at -O3 takes a string put before a temporary one for an overlapping copy.
    std::string bytes = withMark ? std::string("\xFF\xFE", 2) : std::string();
    return bytes.append(utf16ToBytes(wideToUtf16(utf8ToWide(utf8))));
}
