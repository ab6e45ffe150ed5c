/*
 * Decodes zero-terminated UTF-8 into UTF-16 or wide text through one walker that sizes each
 * sequence from its lead byte, skips stray bytes, drops a sequence cut short by the terminator and
 * decodes the rest without checking continuation bytes. countUtf16Units sizes the buffer that
 * utf8ToUtf16 fills, and utf8ToWideString joins utf8ToUtf16's surrogate pairs back into single
 * characters.
 */
#include "gameexplorer/utf8Text.h"

int utf8SequenceLength(uint8_t lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    // E.g. 0xE2 & 0xF0 is 0xE0, so 0xE2 leads a three-byte sequence.
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    if ((lead & 0xFC) == 0xF8) return 5;
    if ((lead & 0xFE) == 0xFC) return 6;
    return 0;
}

uint32_t decodeUtf8Char(const unsigned char* bytes, int length)
{
    if (length <= 1)
        return bytes[0];
    // The lead byte keeps 7 - length payload bits: 5 for two bytes, 3 for four, 1 for six; each
    // continuation byte then adds its low 6 bits.
    uint32_t cp = bytes[0] & ((1u << (7 - length)) - 1);
    for (int i = 1; i < length; ++i)
        cp = (cp << 6) | (bytes[i] & 0x3Fu);
    return cp;
}

namespace {

// Walks the text and hands each whole sequence's code point to the visitor.
template <typename Visitor>
void walkUtf8(const char* text, Visitor visit)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    while (*s) {
        const int length = utf8SequenceLength(*s);
        if (length == 0) {
            ++s;
            continue;
        }
        for (int i = 1; i < length; ++i) {
            if (s[i] == 0)
                return;   // cut short: dropped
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
    walkUtf8(text, [&](uint32_t cp) {
        // Code points above U+FFFF take a surrogate pair, and those past U+10FFFF take nothing;
        // byte-order marks and surrogates still count 1 each though utf8ToUtf16 drops them.
        if (cp > 0xFFFF)
            units += cp < 0x110000 ? 2 : 0;
        else
            units += 1;
    });
    return units;
}

std::u16string utf8ToUtf16(const char* text)
{
    std::u16string out;
    if (!text)
        return out;
    out.reserve(countUtf16Units(text));
    bool ended = false;
    walkUtf8(text, [&](uint32_t cp) {
        if (ended || cp == 0xFEFF || cp == 0xFFFE || (cp >= 0xD800 && cp <= 0xDFFF) || cp >= 0x110000)
            return;
        // The terminating byte stops walkUtf8, so a zero here comes only from an overlong form
        // such as C0 80, and it ends the output.
        if (cp == 0) {
            ended = true;
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // E.g. U+1F600: 0xF600 >> 10 is 0x3D, giving 0xD83D, then 0xDE00 from the low ten
            // bits.
            out.push_back(static_cast<char16_t>(0xD800 | ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
        }
    });
    return out;
}

std::wstring utf8ToWideString(const std::string& text)
{
    const std::u16string units = utf8ToUtf16(text.c_str());
    std::wstring out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const uint32_t u = units[i];
        // utf8ToUtf16 writes a high unit only together with its low one, so the pair rejoins:
        // 0xD83D then 0xDE00 gives U+1F600.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size()) {
            out.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00u)));
            ++i;
        } else {
            out.push_back(static_cast<wchar_t>(u));
        }
    }
    return out;
}
