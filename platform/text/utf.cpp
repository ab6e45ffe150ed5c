/*
 * Converts text between UTF-8, wide UTF-32 strings, UTF-16 and its little-endian bytes, using two
 * readings of UTF-8. The strict reading, decodeStrict, feeds utf8ToWide and printableText and
 * rejects any malformed sequence one byte at a time. The loose reading, walkLooseUtf8 built on
 * utf8SequenceLength and decodeUtf8Char, walks a null-terminated text trusting lead bytes; it
 * feeds countUtf16Units and looseUtf8ToUtf16, and looseUtf8ToWide joins the latter's result into
 * wide text. The encoders put U+FFFD where a value cannot be expressed.
 */
#include "platform/text/utf.h"

namespace platform {

namespace {

constexpr uint32_t replacement = 0xFFFD;

bool isSurrogate(uint32_t cp)
{
    return cp >= 0xD800 && cp <= 0xDFFF;
}

// The strict sequence at s[i]: its code point and length, or length 0.
struct Decoded {
    uint32_t cp = 0;
    size_t length = 0;
};

// Gives length 0 in these cases: a stray continuation byte, a lead byte 0xF8 or above, a sequence
// running past n, a following byte not of the form 10xxxxxx, an overlong form, a surrogate, or a
// value past U+10FFFF.
Decoded decodeStrict(const unsigned char* s, size_t n, size_t i)
{
    const unsigned char c = s[i];
    if (c < 0x80)
        return {c, 1};
    size_t extra = 0;
    uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else
        return {};
    // The last byte needed is s[i + extra], so i + extra must stay below n.
    if (i + extra >= n)
        return {};
    for (size_t k = 1; k <= extra; ++k) {
        if ((s[i + k] & 0xC0) != 0x80)
            return {};
        cp = (cp << 6) | (s[i + k] & 0x3Fu);
    }
    // The smallest code point each count of extra bytes may carry: C0 80 decodes to 0, which is
    // below 0x80, so this overlong zero is rejected.
    static const uint32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || cp > 0x10FFFF || isSurrogate(cp))
        return {};
    return {cp, extra + 1};
}

} // namespace

std::wstring utf8ToWide(const std::string& text, BadUtf8 bad)
{
    std::wstring out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const Decoded decoded = decodeStrict(s, n, i);
        if (decoded.length == 0) {
            // With widenByte a stray 0xE9 becomes U+00E9; with replace it becomes U+FFFD. Only
            // that one byte is used, and the next byte is tried as a new sequence.
            out.push_back(static_cast<wchar_t>(bad == BadUtf8::replace ? replacement : s[i]));
            ++i;
            continue;
        }
        out.push_back(static_cast<wchar_t>(decoded.cp));
        i += decoded.length;
    }
    return out;
}

std::string printableText(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    for (size_t i = 0; i < n;) {
        const Decoded decoded = decodeStrict(s, n, i);
        // U+0085, the bytes C2 85, is a C1 control and comes out as \xC2\x85; ordinary text from
        // U+00A0 up is kept.
        const bool control = decoded.cp < 0x20 || (decoded.cp >= 0x7F && decoded.cp < 0xA0);
        if (decoded.length == 0 || control) {
            // A control character's bytes are escaped one by one, as a stray byte's.
            const size_t count = decoded.length ? decoded.length : 1;
            for (size_t k = 0; k < count; ++k) {
                out += "\\x";
                out.push_back(digits[s[i + k] >> 4]);
                out.push_back(digits[s[i + k] & 0xF]);
            }
            i += count;
        } else if (s[i] == '\\') {
            out += "\\\\";
            ++i;
        } else {
            out.append(bytes, i, decoded.length);
            i += decoded.length;
        }
    }
    return out;
}

std::string wideToUtf8(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (const wchar_t wc : text) {
        uint32_t cp = static_cast<uint32_t>(wc);
        if (cp > 0x10FFFF || isSurrogate(cp))
            cp = replacement;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::u16string wideToUtf16(const std::wstring& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (const wchar_t wc : text) {
        uint32_t cp = static_cast<uint32_t>(wc);
        if (cp > 0x10FFFF)
            cp = replacement;
        // U+1F600: 0x1F600 - 0x10000 = 0xF600, high unit 0xD800 | 0x3D = 0xD83D, low unit 0xDC00 |
        // 0x200 = 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 | (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::wstring utf16ToWide(const std::u16string& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const uint32_t u = text[i];
        // Only a high surrogate directly followed by a low one is joined: D83D DE00 gives 0x10000
        // + (0x3D << 10) + 0x200 = 0x1F600. Any other unit is copied as it is.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            out.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00u)));
            ++i;
        } else {
            out.push_back(static_cast<wchar_t>(u));
        }
    }
    return out;
}

std::string utf16ToBytes(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (const char16_t u : text) {
        // Low byte first, so U+00E9 becomes E9 00.
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
    return out;
}

std::u16string bytesToUtf16(const void* bytes, size_t size)
{
    const auto* b = static_cast<const unsigned char*>(bytes);
    std::u16string out;
    out.reserve(size / 2);
    // The i + 1 < size test stops before a lone last byte.
    for (size_t i = 0; i + 1 < size; i += 2)
        out.push_back(static_cast<char16_t>(b[i] | (b[i + 1] << 8)));
    return out;
}

int utf8SequenceLength(uint8_t lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    if ((lead & 0xFC) == 0xF8)
        return 5;
    if ((lead & 0xFE) == 0xFC)
        return 6;
    return 0;
}

uint32_t decodeUtf8Char(const unsigned char* bytes, int length)
{
    if (length <= 1)
        return bytes[0];
    // The lead byte keeps its low 7 - length bits: mask 0x1F for length 2, 0x07 for 4, 0x01 for 6.
    // Lengths 5 and 6 can give values past U+10FFFF.
    uint32_t cp = bytes[0] & ((1u << (7 - length)) - 1);
    for (int i = 1; i < length; ++i)
        cp = (cp << 6) | (bytes[i] & 0x3Fu);
    return cp;
}

namespace {

// Walks the text and hands each whole sequence's code point to the visitor.
template <typename Visitor>
void walkLooseUtf8(const char* text, Visitor visit)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    while (*s) {
        const int length = utf8SequenceLength(*s);
        // A continuation byte, 0xFE or 0xFF met where a lead byte should be is skipped alone.
        if (length == 0) {
            ++s;
            continue;
        }
        for (int i = 1; i < length; ++i) {
            // Among the following bytes only the terminator is looked for, so no read passes it;
            // every other byte is taken without a check.
            if (s[i] == 0)
                return; // cut short: dropped
        }
        visit(decodeUtf8Char(s, length));
        s += length;
    }
}

} // namespace

size_t countUtf16Units(const char* text)
{
    size_t units = 0;
    if (!text)
        return 0;
    walkLooseUtf8(text, [&](uint32_t cp) {
        // Counts like looseUtf8ToUtf16 writes, except that byte-order marks, surrogates and a
        // decoded zero still count here while they are dropped there, so the reserved size is
        // never too small.
        if (cp > 0xFFFF)
            units += cp < 0x110000 ? 2 : 0;
        else
            units += 1;
    });
    return units;
}

std::u16string looseUtf8ToUtf16(const char* text)
{
    std::u16string out;
    if (!text)
        return out;
    out.reserve(countUtf16Units(text));
    bool ended = false;
    walkLooseUtf8(text, [&](uint32_t cp) {
        // A decoded zero can only come from a long form such as C0 80, because a plain 0 byte ends
        // the walk; after it nothing more is written.
        if (ended || cp == 0xFEFF || cp == 0xFFFE || isSurrogate(cp) || cp >= 0x110000)
            return;
        if (cp == 0) {
            ended = true;
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // The low unit takes cp & 0x3FF directly: 0x10000 is a multiple of 0x400, so
            // subtracting it first changes nothing.
            out.push_back(static_cast<char16_t>(0xD800 | ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
        }
    });
    return out;
}

std::wstring looseUtf8ToWide(const std::string& text)
{
    // Passes through UTF-16 so that both loose conversions share one set of dropping rules; the
    // surrogate pairs are then joined.
    return utf16ToWide(looseUtf8ToUtf16(text.c_str()));
}

} // namespace platform
