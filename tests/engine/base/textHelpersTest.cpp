/*
 * Checks prefix tests with and without case, character replacement in place, and ASCII-only
 * lowering on narrow strings.
 */
#include "engine/base/textHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(TextHelpers, StartsWith)
{
    struct Case {
        const char* text;
        const char* prefix;
        bool caseBlind;
        bool expected;
    };
    // An empty prefix matches any text, and a prefix longer than the text never matches.
    const Case cases[] = {
        {"", "", false, true},
        {"abc", "", false, true},
        {"", "a", false, false},
        {"$user$/x", "$user$", false, true},
        {"$USER$/x", "$user$", false, false},
        {"$USER$/x", "$user$", true, true},
        {"ab", "abc", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(startsWith(c.text, c.prefix, c.caseBlind), c.expected) << c.text << " | " << c.prefix;
}

TEST(TextHelpers, ReplaceCharAndLowerCase)
{
    cNarrowString path("C:\\Games\\Ovenrush\\");
    replaceChar(path, '\\', '/');
    EXPECT_EQ(path.str(), "C:/Games/Ovenrush/");
    // Only ASCII letters are lowered; the two bytes above 0x7F stay as they are.
    EXPECT_EQ(toLowerAscii(cNarrowString("Menu/A.PNG\xC3\x89")).str(), "menu/a.png\xC3\x89");
}

} // namespace
