/*
 * Tests the platform's text conversions: UTF-8 to wide text under two policies for bad bytes, wide
 * text back to UTF-8, escaping of bytes for messages, UTF-16 pairs and their little-endian bytes,
 * and a loose UTF-8 decoder. Each table test runs every case through the function and names the
 * case on failure. The strict decoders and the encoder share one rule: a unit that can't stand is
 * replaced by U+FFFD, not dropped.
 */
#include "platform/text/utf.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

// The two strict policies agree on valid text and differ only on bad bytes.
TEST(Utf8, BadBytesAreReplacedOrWidenedAsTheCallerChooses)
{
    // Each case holds the expected result under both policies for the same input.
    struct Case {
        const char* name;
        std::string text;
        std::wstring replaced;
        std::wstring widened;
    };
    // The cases show one U+FFFD per rejected byte, or that byte widened to the code point of the
    // same value. After a bad lead, the next byte is read again on its own; in "bad continuation"
    // the '(' survives.
    const Case cases[] = {
        {"plain", "Oven", L"Oven", L"Oven"},
        {"two to four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\x95", L"\u00E9\u20AC\U0001F355",
         L"\u00E9\u20AC\U0001F355"},
        {"lone continuation",
         "a\x80"
         "b",
         L"a\uFFFD"
         "b",
         L"a\u0080"
         "b"},
        {"cut short", "a\xE2\x82", L"a\uFFFD\uFFFD", L"a\u00E2\u0082"},
        {"overlong", "\xC1\x81", L"\uFFFD\uFFFD", L"\u00C1\u0081"},
        {"encoded surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD", L"\u00ED\u00A0\u0080"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD", L"\u00F4\u0090\u0080\u0080"},
        {"bad continuation", "\xC3(", L"\uFFFD(", L"\u00C3("},
        {"Latin-1 path", "caf\xE9.ini", L"caf\uFFFD.ini", L"caf\u00E9.ini"},
        {"zero byte", std::string("a\0b", 3), std::wstring(L"a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToWide(c.text, BadUtf8::replace), c.replaced) << c.name;
        EXPECT_EQ(utf8ToWide(c.text, BadUtf8::widenByte), c.widened) << c.name;
    }
}

TEST(Utf8, EncodingAlwaysGivesValidUtf8)
{
    EXPECT_EQ(wideToUtf8(L"\u00E9\u20AC\U0001F355"), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\x95");
    const std::wstring bad = {L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000), L'b'};
    // U+D800 and 0x110000 can't be encoded, so each becomes EF BF BD, the UTF-8 form of U+FFFD.
    EXPECT_EQ(wideToUtf8(bad), "a\xEF\xBF\xBD\xEF\xBF\xBD"
                               "b");
    // The code points sit at the edges of each sequence length: U+07FF and U+0800 split two and
    // three bytes, U+FFFF and U+10000 split three and four, and U+10FFFF is the largest.
    const std::wstring all = L"x\u00FF\u07FF\u0800\uFFFF\U00010000\U0010FFFF";
    EXPECT_EQ(utf8ToWide(wideToUtf8(all), BadUtf8::replace), all);
}

// What a file names shows in a message as text: nothing that moves a terminal's cursor,
// changes its colours or breaks a log's line, and no byte lost.
TEST(PrintableText, EscapesControlsAndStrayBytesAndKeepsValidText)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string shown;
    };
    // Escapes are written as \xHH in upper case. A literal backslash is doubled so that text which
    // looks like an escape stays distinct. U+009B is valid UTF-8 but is still escaped byte by
    // byte.
    const Case cases[] = {
        {"plain", "Menu/a.png", "Menu/a.png"},
        {"valid UTF-8", "caf\xC3\xA9 \xF0\x9F\x8D\x95", "caf\xC3\xA9 \xF0\x9F\x8D\x95"},
        {"line breaks and tabs", "a\nb\r\tc", "a\\x0Ab\\x0D\\x09c"},
        {"terminal colour", "\x1B[31mred", "\\x1B[31mred"},
        {"zero and DEL", std::string("a\0\x7F", 3), "a\\x00\\x7F"},
        {"C1 control",
         "\xC2\x9B"
         "2J",
         "\\xC2\\x9B"
         "2J"},
        {"stray bytes", "\xFF\x80\xC3(", "\\xFF\\x80\\xC3("},
        {"an escape's look", "a\\x41", "a\\\\x41"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printableText(c.bytes), c.shown) << c.name;
}

TEST(Utf16, PairsSplitAndJoinAndBytesAreLittleEndian)
{
    // Worked pair: 0x1F355 - 0x10000 = 0xF355. The high unit is 0xD800 + (0xF355 >> 10) = 0xD83C,
    // and the low unit is 0xDC00 + (0xF355 & 0x3FF) = 0xDF55.
    EXPECT_EQ(wideToUtf16(L"a\U0001F355"), std::u16string(u"a\xD83C\xDF55"));
    EXPECT_EQ(utf16ToWide(u"a\xD83C\xDF55"), std::wstring(L"a\U0001F355"));
    const std::u16string lone = {u'a', 0xDC00, 0xD800};
    EXPECT_EQ(utf16ToWide(lone), std::wstring({L'a', static_cast<wchar_t>(0xDC00), static_cast<wchar_t>(0xD800)}))
        << "lone surrogates pass through";
    EXPECT_EQ(wideToUtf16({static_cast<wchar_t>(0x110000)}), std::u16string(u"\uFFFD"));

    // Each unit is written low byte first, so 'h' gives 68 00.
    EXPECT_EQ(utf16ToBytes(u"h\u00E9"), std::string("h\0\xE9\0", 4));
    const std::string bytes("h\0\xE9\0\x3C", 5);
    EXPECT_EQ(bytesToUtf16(bytes.data(), bytes.size()), std::u16string(u"h\u00E9")) << "an odd last byte is ignored";
}

TEST(LooseUtf8, DecodesLenientlyAndDropsWhatUtf16CannotHold)
{
    struct Case {
        const char* text;
        std::u16string units;
    };
    // Continuation bits are taken unchecked. For \xC3 followed by '(', (0x03 << 6) | (0x28 & 0x3F)
    // = 0xE8. For the overlong \xC1\x81, (1 << 6) | 1 = 0x41, which is 'A'.
    const Case cases[] = {
        {"Play", u"Play"},
        {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x8D\x95", u"\xD83C\xDF55"}, // surrogate pair
        {"a\xEF\xBB\xBF"
         "b",
         u"ab"}, // byte-order mark dropped
        {"a\xEF\xBF\xBE"
         "b",
         u"ab"}, // U+FFFE dropped
        {"a\xED\xA0\x80"
         "b",
         u"ab"}, // a surrogate code point dropped
        {"a\xF4\x90\x80\x80"
         "b",
         u"ab"}, // past U+10FFFF dropped
        {"a\xF8\x88\x80\x80\x80"
         "b",
         u"ab"}, // five bytes, too large
        {"a\x80\xBF\xFE\xFF"
         "b",
         u"ab"}, // invalid lead bytes skipped
        {"\xC1\x81", u"A"}, // overlong form accepted
        {"\xC3(", u"\u00E8"}, // continuation not checked
        {"ab\xE2\x82", u"ab"}, // cut short by the end: dropped
        {"a\xC0\x80"
         "b",
         u"a"}, // a decoded zero ends the text
    };
    for (const Case& c : cases) {
        EXPECT_EQ(looseUtf8ToUtf16(c.text), c.units) << c.text;
        // The count is only checked as an upper bound, since the decoder may drop what the count
        // includes.
        EXPECT_GE(countUtf16Units(c.text), c.units.size()) << c.text;
    }
    // The length is read from the lead byte alone: 0x7F is one byte, 0xFC leads six, and the
    // continuation byte 0xBF gives 0.
    EXPECT_EQ(utf8SequenceLength(0x7F), 1);
    EXPECT_EQ(utf8SequenceLength(0xFC), 6);
    EXPECT_EQ(utf8SequenceLength(0xBF), 0);
    EXPECT_EQ(looseUtf8ToWide("Pizza \xF0\x9F\x8D\x95"), std::wstring(L"Pizza \U0001F355"));
}
