#pragma once
// Reads numbers from wide text exactly as a wide input stream in the classic
// locale does (the same accepted forms, limits, failures and end-of-text
// rules), without building a stream: loaders read thousands of values while a
// level is built. Once a read fails every later read fails, as on a stream.
#include <cstddef>
#include <cstdint>
#include <string_view>

class cTextScanner {
public:
    explicit cTextScanner(std::wstring_view text) : m_text(text) {}

    // Each skips leading blanks; the target is changed only when true.
    bool read(int32_t& value);
    bool read(uint32_t& value);
    bool read(float& value);
    // 0 or 1.
    bool read(bool& value);
    // Passes over one character of any kind.
    void skip();

private:
    // Passes over blanks; false (and the scanner failed) at the end of the text.
    bool start();
    // The longest decimal integer a stream accepts, as a 64-bit value.
    bool readLong(int64_t& value);
    template <class Unsigned>
    bool readInteger(Unsigned max, Unsigned& magnitude, bool& negative);
    bool more() const { return m_position < m_text.size(); }
    void finish(bool ok);

    std::wstring_view m_text;
    size_t m_position = 0;
    bool m_ended = false;
    bool m_failed = false;
};
