/*
 * Converts text between UTF-8, wide strings, UTF-16 and little-endian UTF-16 bytes, one code point
 * at a time. UTF-8 decoding never fails: a byte that doesn't start a complete, shortest, in-range
 * sequence is widened by itself, and decoding goes on at the next byte. The encoders turn any
 * value above 0x10FFFF into U+FFFD.
 */
#include "engine/core/utf.h"

std::wstring utf8ToWide(const std::string& text)
{
    std::wstring out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        int extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The lead byte's high bits give the continuation count and its low bits the first value
        // bits; a stray continuation byte or a byte from 0xF8 up leaves extra at 0, which marks it
        // invalid.
        if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
        bool valid = extra > 0;
        // Each continuation byte adds six bits: E2 82 AC builds 0x2, then 0x82, then 0x20AC. A
        // sequence cut off by the end of the text is invalid.
        for (int k = 1; valid && k <= extra; ++k) {
            if (i + static_cast<size_t>(k) >= n || (s[i + static_cast<size_t>(k)] & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (s[i + static_cast<size_t>(k)] & 0x3F);
        }
        static const uint32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, values past 0x10FFFF and surrogates: C0 80 decodes to 0, which
        // is below the two-byte minimum 0x80, so C0 becomes U+00C0 and 80 is handled next.
        if (valid && (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            valid = false;
        if (!valid) {
            out.push_back(c);
            ++i;
            continue;
        }
        out.push_back(static_cast<wchar_t>(cp));
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string wideToUtf8(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (const wchar_t wc : text) {
        uint32_t cp = static_cast<uint32_t>(wc);
        if (cp > 0x10FFFF)
            cp = 0xFFFD;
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
            cp = 0xFFFD;
        // U+1F600 minus 0x10000 is 0xF600, which gives the pair 0xD83D, 0xDE00.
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
        const char16_t u = text[i];
        // Only a high surrogate followed by a low one is combined; any other unit, including an
        // unpaired surrogate, is copied as its own value.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            const uint32_t cp = 0x10000 + ((static_cast<uint32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            out.push_back(static_cast<wchar_t>(cp));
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
        // The low byte goes first, so the output is UTF-16LE.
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
    // An odd last byte is dropped: 5 bytes give 2 units.
    for (size_t i = 0; i + 1 < size; i += 2)
        out.push_back(static_cast<char16_t>(b[i] | (b[i + 1] << 8)));
    return out;
}
