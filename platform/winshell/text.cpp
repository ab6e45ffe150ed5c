/*
 * Converts between wide strings and UTF-8 or UTF-16 by hand, one code point at a time, with no
 * shared state. Writing UTF-8 turns surrogate values and values above 0x10FFFF into U+FFFD;
 * reading it turns each bad byte into one U+FFFD and goes on at the next byte. The UTF-16 pair
 * splits values into surrogate pairs and joins them back, copying unpaired surrogates as they are.
 */
#include "platform/winshell/text.h"

#include <cstdint>

namespace platform::winshell {

std::string toUtf8(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (const wchar_t wc : text) {
        uint32_t cp = static_cast<uint32_t>(wc);
        // Surrogate halves and values past 0x10FFFF have no UTF-8 form, so they are written as
        // U+FFFD, the bytes EF BF BD.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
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

std::wstring fromUtf8(const std::string& text)
{
    std::wstring out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        size_t extra = 0;
        uint32_t cp = c;
        // The lead byte fixes how many continuation bytes follow; C0, C1, F5 to FF and stray
        // continuation bytes fall to the last branch.
        if (c >= 0xC2 && c <= 0xDF) { extra = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { extra = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { extra = 3; cp = c & 0x07; }
        else if (c >= 0x80) { out.push_back(L'\xFFFD'); ++i; continue; }
        // True when the last continuation byte lies inside the text; each must match 10xxxxxx. For
        // E2 82 AC, cp goes 2, 0x82, 0x20AC.
        bool valid = i + extra < n;
        for (size_t k = 1; valid && k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3Fu);
        }
        // Rejects overlong forms (E0 80 80 gives 0, below 0x800), surrogates and values past
        // 0x10FFFF.
        static const uint32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
        if (valid && (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            valid = false;
        // Only the lead byte is consumed, so its followers are read again: a truncated E2 82 at
        // the end gives two U+FFFD.
        if (!valid) {
            out.push_back(L'\xFFFD');
            ++i;
            continue;
        }
        out.push_back(static_cast<wchar_t>(cp));
        i += extra + 1;
    }
    return out;
}

std::u16string toUtf16(const std::wstring& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (const wchar_t wc : text) {
        uint32_t cp = static_cast<uint32_t>(wc);
        if (cp > 0x10FFFF)
            cp = 0xFFFD;
        // U+1F600 less 0x10000 is 0xF600, which splits into D83D and DE00.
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

std::wstring fromUtf16(const std::u16string& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const uint32_t u = text[i];
        // Only a high surrogate followed by a low one is joined: D83D DE00 gives 0x10000 + 0xF400
        // + 0x200 = 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            out.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00u)));
            ++i;
        } else {
            out.push_back(static_cast<wchar_t>(u));
        }
    }
    return out;
}

} // namespace platform::winshell
