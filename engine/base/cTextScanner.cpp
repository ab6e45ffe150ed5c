/*
 * Parses values from the front of a wide text one at a time, keeping a position and two sticky
 * flags: ended once the text is used up, failed once any read fails. Each read calls start to skip
 * blanks and refuse work after an earlier end or failure, consumes its characters, and then calls
 * finish to set the flags from where it stopped. Integers share one unsigned digit loop with an
 * overflow limit; floats gather the accepted characters into a narrow string and convert it in the
 * classic locale.
 */
#include "engine/base/cTextScanner.h"

#include <clocale>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace {

// The blanks of the classic locale's wide classification.
bool isBlank(wchar_t c)
{
    // Tab through carriage return covers tab, line feed, vertical tab, form feed and carriage
    // return.
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

int digitOf(wchar_t c)
{
    return c >= L'0' && c <= L'9' ? static_cast<int>(c - L'0') : -1;
}

locale_t classicLocale()
{
    // Created once and kept for the whole run, so '.' is the decimal point whatever locale the
    // program sets.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

bool cTextScanner::start()
{
    if (m_ended || m_failed) {
        m_failed = true;
        return false;
    }
    while (more() && isBlank(m_text[m_position]))
        ++m_position;
    // Only blanks were left, so the scanner is both ended and failed.
    if (!more()) {
        m_ended = m_failed = true;
        return false;
    }
    return true;
}

void cTextScanner::finish(bool ok)
{
    // Ending exactly at the text's end marks ended even on success, so the next read fails in
    // start.
    if (!more())
        m_ended = true;
    if (!ok)
        m_failed = true;
}

void cTextScanner::skip()
{
    if (m_ended || m_failed || !more()) {
        m_ended = m_ended || !more();
        m_failed = true;
        return;
    }
    ++m_position;
}

template <class Unsigned>
bool cTextScanner::readInteger(Unsigned max, Unsigned& magnitude, bool& negative)
{
    // The sign is consumed even when no digit follows, so "-" alone fails with the position
    // already past it.
    negative = m_text[m_position] == L'-';
    if (negative || m_text[m_position] == L'+')
        ++m_position;
    bool digits = false, overflow = false;
    Unsigned result = 0;
    for (; more(); ++m_position) {
        const int digit = digitOf(m_text[m_position]);
        if (digit < 0)
            break;
        digits = true;
        // Past max/10 any further digit must overflow; the loop still consumes digits so the
        // position ends after the whole number.
        if (result > max / 10) {
            overflow = true;
            continue;
        }
        result *= 10;
        // Checked before adding: for uint32, "4294967296" gives 4294967290 after the multiply,
        // which exceeds 4294967295 − 6, so overflow is set.
        overflow |= result > max - static_cast<Unsigned>(digit);
        result += static_cast<Unsigned>(digit);
    }
    magnitude = result;
    return digits && !overflow;
}

bool cTextScanner::readLong(int64_t& value)
{
    if (!start())
        return false;
    const bool signAhead = m_text[m_position] == L'-';
    // A leading minus raises the limit to 2^63, so "-9223372036854775808" reads as the int64
    // minimum.
    const uint64_t max = signAhead ? uint64_t{1} << 63 : static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    uint64_t magnitude = 0;
    bool negative = false;
    const bool ok = readInteger(max, magnitude, negative);
    finish(ok);
    if (ok)
        value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return ok;
}

bool cTextScanner::read(int32_t& value)
{
    int64_t read = 0;
    if (!readLong(read))
        return false;
    // A valid 64-bit number outside int32 fails here, with its digits already consumed.
    if (read < std::numeric_limits<int32_t>::min() || read > std::numeric_limits<int32_t>::max()) {
        m_failed = true;
        return false;
    }
    value = static_cast<int32_t>(read);
    return true;
}

bool cTextScanner::read(uint32_t& value)
{
    if (!start())
        return false;
    uint32_t magnitude = 0;
    bool negative = false;
    const bool ok = readInteger(std::numeric_limits<uint32_t>::max(), magnitude, negative);
    finish(ok);
    // A minus sign wraps the value round, as the stream's unsigned reading does.
    if (ok)
        value = negative ? 0u - magnitude : magnitude;
    return ok;
}

bool cTextScanner::read(bool& value)
{
    int64_t read = -1;
    if (!readLong(read))
        return false;
    // "2" consumes its digit and then fails.
    if (read != 0 && read != 1) {
        m_failed = true;
        return false;
    }
    value = read == 1;
    return true;
}

bool cTextScanner::read(float& value)
{
    if (!start())
        return false;
    // The characters a stream collects: a sign, one leading zero of many,
    // digits, one point before any exponent, one exponent after a digit.
    std::string collected;
    // Only digits, signs, '.' and 'e' are ever kept, so the narrowing cast loses nothing.
    const auto keep = [&collected](wchar_t c) { collected.push_back(static_cast<char>(c)); };
    wchar_t c = m_text[m_position];
    if (c == L'+' || c == L'-') {
        keep(c);
        ++m_position;
    }
    bool mantissa = false;
    // A run of leading zeros is kept as a single "0", and it counts as a mantissa digit, so "0e5"
    // may take an exponent.
    while (more() && m_text[m_position] == L'0') {
        if (!mantissa)
            keep(L'0');
        mantissa = true;
        ++m_position;
    }
    bool point = false, exponent = false;
    while (more()) {
        c = m_text[m_position];
        if (digitOf(c) >= 0) {
            keep(c);
            mantissa = true;
        } else if (c == L'.' && !point && !exponent) {
            keep(L'.');
            point = true;
        } else if ((c == L'e' || c == L'E') && !exponent && mantissa) {
            keep(L'e');
            exponent = true;
            // An 'e' at the very end stops the scan with it kept; strtof then stops before it and
            // the read fails.
            if (++m_position == m_text.size())
                break;
            c = m_text[m_position];
            // Without a sign, the loop resumes on the exponent's first digit without advancing; a
            // sign is kept and passed over by the increment below.
            if (c != L'+' && c != L'-')
                continue;
            keep(c);
        } else {
            break;
        }
        ++m_position;
    }
    char* end = nullptr;
    // Given "+" alone, nothing converts and end stays at the start, which fails below.
    const float read = strtof_l(collected.c_str(), &end, classicLocale());
    // Out of range is a failure; a value too small to keep reads as what the conversion made of it.
    const bool ok = end != collected.c_str() && *end == '\0' && read != std::numeric_limits<float>::infinity() &&
                    read != -std::numeric_limits<float>::infinity();
    finish(ok);
    if (ok)
        value = read;
    return ok;
}
