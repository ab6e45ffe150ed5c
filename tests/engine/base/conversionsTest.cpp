/*
 * Checks the engine's text-to-value conversions on wide and narrow strings. Each reader takes the
 * leading value and leaves its target untouched when nothing can be read. Colours and vectors fill
 * in what the text gives and keep the rest. Strings convert between narrow and wide forms. Point
 * arithmetic and rectangle setup are checked alongside.
 */
#include "engine/base/conversions.h"
#include "engine/base/cRect.h"

#include <gtest/gtest.h>

namespace {

TEST(WideConversions, ReadsTheLeadingValueAndKeepsTheTargetOnFailure)
{
    int32_t i = 7;
    // Only the leading digits count: 12 is taken and the trailing letters are ignored.
    cWideString(L"12abc").toInt(i);
    EXPECT_EQ(i, 12);
    cWideString(L"abc").toInt(i);
    EXPECT_EQ(i, 12);
    cWideString(L"").toInt(i);
    EXPECT_EQ(i, 12);
    cWideString(L"  -42").toInt(i);
    EXPECT_EQ(i, -42);
    // Eleven digits exceed the 32-bit signed range, so the previous -42 stays.
    cWideString(L"99999999999").toInt(i);
    EXPECT_EQ(i, -42) << "an overflowing value is not read";

    uint32_t u = 3;
    // This value is above the signed limit but within the unsigned 32-bit range, so it is read
    // whole.
    cWideString(L"4000000000").toUInt(u);
    EXPECT_EQ(u, 4000000000u);

    float f = 1.5f;
    // 2.25e1 is 22.5; the trailing x is ignored.
    cWideString(L"2.25e1x").toFloat(f);
    EXPECT_FLOAT_EQ(f, 22.5f);
    cWideString(L"x").toFloat(f);
    EXPECT_FLOAT_EQ(f, 22.5f);
}

TEST(WideConversions, BooleansAreNumericOnly)
{
    struct Case {
        const wchar_t* text;
        bool before;
        bool after;
    };
    // Only 0 and 1 are read. Words and empty text leave the starting value, and the before column
    // sets that value so each case shows whether it changed.
    const Case cases[] = {
        {L"1", false, true}, {L"0", true, false}, {L"true", false, false}, {L"True", true, true}, {L"", true, true},
    };
    for (const Case& c : cases) {
        bool b = c.before;
        cWideString(c.text).toBool(b);
        EXPECT_EQ(b, c.after) << c.text;
    }
}

TEST(Vector2, OneSeparatorOfAnyKind)
{
    struct Case {
        const wchar_t* text;
        cPoint expected;
    };
    // Comma, blank and semicolon all separate. With one number the second coordinate keeps its -1,
    // and an unreadable first value leaves both.
    const Case cases[] = {
        {L"10,20", {10, 20}}, {L"10 20", {10, 20}}, {L"10;20", {10, 20}}, {L"10, 20", {10, 20}},
        {L"5", {5, -1}},      {L"", {-1, -1}},      {L"x,3", {-1, -1}},   {L"1.5,-2.5", {1.5f, -2.5f}},
    };
    for (const Case& c : cases) {
        cPoint wide(-1, -1);
        stringToVector2(wide, cWideString(c.text));
        EXPECT_TRUE(pointEquals(wide, c.expected)) << c.text;
        cPoint narrow(-1, -1);
        narrowStringToVector2(narrow, cWideString(c.text).toNarrow());
        // The narrow reader must agree with the wide one on the same text.
        EXPECT_TRUE(pointEquals(narrow, wide)) << c.text;
    }
}

TEST(Vector4, StopsAtTheFirstUnreadableValue)
{
    float v[4] = {9, 9, 9, 9};
    stringToVector4(v, cWideString(L"1,2;3 4"));
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[3], 4);
    float w[4] = {9, 9, 9, 9};
    // Reading stops at x, so the second and later values keep their 9.
    stringToVector4(w, cWideString(L"1,x,3,4"));
    EXPECT_EQ(w[0], 1);
    EXPECT_EQ(w[1], 9);
    EXPECT_EQ(w[2], 9);
}

TEST(Color, ComponentsWrapAndDefaultsFillTheRest)
{
    struct Case {
        uint32_t def;
        const wchar_t* text;
        uint32_t expected;
    };
    // Components are taken modulo 256, so 300 gives 44, which is 0x2C. Missing components come
    // from the default: 12 replaces only the first, as 0x0C, leaving 0x2233. In every case the top
    // byte comes out zero.
    const Case cases[] = {
        {0xFF112233, L"255,128,0", 0x00FF8000},
        {0xFF112233, L"300 0 0", 0x002C0000},
        {0xFF112233, L"", 0x00112233},
        {0xFF112233, L"12", 0x000C2233},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stringToColor(c.def, cWideString(c.text)), c.expected) << c.text;
}

TEST(Words, FirstWordOrUnchanged)
{
    cNarrowString word("keep");
    // Leading blanks are skipped and the word ends at the next blank. Text of only blanks leaves
    // the word as it was.
    stringToWord(word, cWideString(L"  menu/back.png  trailing"));
    EXPECT_EQ(word.str(), "menu/back.png");
    stringToWord(word, cWideString(L"   "));
    EXPECT_EQ(word.str(), "menu/back.png");
}

TEST(Strings, NarrowWideRoundTripKeepsEveryCharacter)
{
    const std::wstring text = L"Pizza \u00e9\u0142 \u20ac \U0001F355";
    // The text holds characters from the two-, three- and four-byte UTF-8 ranges, so the round
    // trip must keep each of them.
    EXPECT_EQ(cWideString(text).toNarrow().toWide().str(), text);
    EXPECT_EQ(cWideString("\n").str(), L"\n");
    EXPECT_EQ(cNarrowString("a\xff").toWide().str(), std::wstring(L"a\u00ff")) << "invalid UTF-8 widens byte by byte";
    EXPECT_TRUE(cNarrowString("a") < cNarrowString("b"));
    cWideString out;
    intToWString(-15, out);
    EXPECT_EQ(out.str(), L"-15");
    EXPECT_EQ(intToCString(42).str(), "42");
}

TEST(Points, Arithmetic)
{
    cPoint p(8, 12);
    EXPECT_TRUE(pointEquals(p / 4, cPoint(2, 3)));
    EXPECT_TRUE(pointEquals(p + cPoint(1, 1), cPoint(9, 13)));
    EXPECT_TRUE(pointEquals(p - cPoint(1, 2), cPoint(7, 10)));
    EXPECT_TRUE(pointEquals(-p, cPoint(-8, -12)));
    EXPECT_TRUE(pointEquals(p * cPoint(2, 0.5f), cPoint(16, 6)));
    p += cPoint(1, 1);
    // (8,12) becomes (9,13), then (18,26), then (16,24).
    p *= cPoint(2, 2);
    p -= cPoint(2, 2);
    EXPECT_TRUE(pointEquals(p, cPoint(16, 24)));
    // Points order by x first, then by y.
    EXPECT_TRUE(cPoint(1, 5) < cPoint(2, 0));
    EXPECT_TRUE(cPoint(1, 0) < cPoint(1, 1));
    EXPECT_TRUE(pointEquals(pointToVector2(256, 128), cPoint(256, 128)));
    cRect r;
    // The last two arguments are the right-bottom corner itself, not a width and height, which
    // would have given (4,6).
    r.makeRect(1, 2, 3, 4);
    EXPECT_TRUE(pointEquals(r.m_rightBottom, cPoint(3, 4)));
}

} // namespace
