/*
 * Tests the fixed-size text forms: GUIDs to and from their braced, hyphenated text, printf-style
 * formatting into bounded wide buffers, and the query that finds a game by its binary path. Each
 * check also confirms what a failed call leaves behind: a zeroed GUID, an empty or cut buffer, and
 * nothing written past the size it was given.
 */
#include "gameexplorer/boundedFormat.h"
#include "gameexplorer/gameRegistration.h"
#include "gameexplorer/guidText.h"
#include "gameexplorer/limits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace winshell;

TEST(GuidText, RoundTripsAndRefusesShortTexts)
{
    const wchar_t* const texts[] = {
        L"{00000000-0000-0000-0000-000000000000}",
        L"{84A04C69-EB60-4948-92E7-942DEF7B0102}",
        L"{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}",
        L"{0123ABCD-00EF-A001-8009-FF001020304A}",
    };
    for (const wchar_t* text : texts) {
        cGuid guid;
        ASSERT_EQ(parseGuidString(text, guid), kOk);
        // kGuidTextChars holds the 38 characters and the terminator. Writing uses uppercase hex,
        // so only the uppercase texts come back unchanged.
        wchar_t back[kGuidTextChars];
        ASSERT_EQ(writeGuidText(guid, back, kGuidTextChars), kOk);
        EXPECT_EQ(std::wstring(back), text);
    }
    cGuid guid;
    // Lowercase hex parses too. data1 is the first group and data4[7] the last byte.
    ASSERT_EQ(parseGuidString(L"{0123abcd-00ef-a001-8009-ff001020304a}", guid), kOk);
    EXPECT_EQ(guid.data1, 0x0123ABCDu);
    EXPECT_EQ(guid.data4[7], 0x4A);

    // A short last group, missing braces, a non-hex digit and a lone group all fail.
    const wchar_t* const bad[] = {L"", L"{0123ABCD-00EF-A001-8009-FF00102030}", L"0123ABCD-00EF-A001-8009-FF001020304A",
                                  L"{0123ABCD-00EF-A001-80G9-FF001020304A}", L"{0123ABCD}"};
    for (const wchar_t* text : bad) {
        cGuid parsed;
        // Fields are set non-zero first, so isZeroGuid shows that a failed parse clears the
        // output.
        parsed.data1 = 7;
        parsed.data4[0] = 7;
        EXPECT_EQ(parseGuidString(text, parsed), kFail);
        EXPECT_TRUE(isZeroGuid(parsed));
    }
    // 38 characters leave no room for the terminator. The call fails and still leaves an empty
    // string.
    wchar_t small[38];
    EXPECT_EQ(writeGuidText(guid, small, 38), kInsufficientBuffer);
    EXPECT_EQ(small[0], L'\0');
}

TEST(BoundedFormat, StatusesForFittingCutAndBadCalls)
{
    struct Case {
        size_t size;
        const wchar_t* format;
        std::wstring expected;
        Status status;
    };
    // The size counts the terminator. C:\ProgramData\Microsoft\7 is 26 characters, so 27 fits
    // exactly and 26 cuts off the 7, returning kInsufficientBuffer with the shorter text. A
    // conversion that is not accepted, or one that does not match the two arguments, gives
    // kInvalidArg and an empty buffer.
    const Case cases[] = {
        {32, L"%s\\Microsoft\\%d", L"C:\\ProgramData\\Microsoft\\7", kOk},
        {27, L"%s\\Microsoft\\%d", L"C:\\ProgramData\\Microsoft\\7", kOk},
        {26, L"%s\\Microsoft\\%d", L"C:\\ProgramData\\Microsoft\\", kInsufficientBuffer},
        {1, L"%s\\Microsoft\\%d", L"", kInsufficientBuffer},
        {8, L"100%%", L"100%", kOk},
        {16, L"%x", L"", kInvalidArg},
        {16, L"%d %s %s", L"", kInvalidArg},
    };
    for (const Case& c : cases) {
        // One extra slot past size is filled with '#' so that a write beyond the bound shows.
        std::vector<wchar_t> buffer(c.size + 1, L'#');
        EXPECT_EQ(formatBounded(buffer.data(), c.size, c.format, L"C:\\ProgramData", 7), c.status) << c.size;
        EXPECT_EQ(std::wstring(buffer.data()), c.expected) << c.size;
        EXPECT_EQ(buffer[c.size], L'#') << "wrote past the buffer";
    }
    // A size of 0 or a null buffer is refused without writing.
    wchar_t one = L'#';
    EXPECT_EQ(formatBounded(&one, 0, L"x"), kInvalidArg);
    EXPECT_EQ(one, L'#');
    EXPECT_EQ(formatBounded(nullptr, 4, L"x"), kInvalidArg);
}

TEST(InstanceQuery, EscapesBackslashesAndQuotesAndNeverCuts)
{
    struct Case {
        std::wstring path;
        std::wstring query;
        Status status;
    };
    // Each backslash and double quote in the path is escaped with a backslash, so the escaped path
    // can be twice as long. kPathChars - 1 backslashes still fit and kPathChars do not; a path
    // longer than kEscapedPathChars fails even with nothing to escape.
    const std::wstring head = L"SELECT * FROM GAME WHERE GDFBinaryPath = \"";
    const Case cases[] = {
        {L"Z:\\games\\hearthkey.so", head + L"Z:\\\\games\\\\hearthkey.so\"", kOk},
        {L"Z:\\odd \"name\"\\x.so", head + L"Z:\\\\odd \\\"name\\\"\\\\x.so\"", kOk},
        {L"", head + L"\"", kOk},
        {std::wstring(kPathChars - 1, L'\\'), head + std::wstring(2 * (kPathChars - 1), L'\\') + L"\"", kOk},
        {std::wstring(kPathChars, L'\\'), L"", kInsufficientBuffer},
        {std::wstring(kEscapedPathChars + 5, L'a'), L"", kInsufficientBuffer},
    };
    for (const Case& c : cases) {
        // The buffer is always kQueryChars wide. Its content is checked only when the call
        // succeeds.
        std::vector<wchar_t> query(kQueryChars);
        EXPECT_EQ(formatInstanceQuery(c.path.c_str(), query.data(), query.size()), c.status);
        if (c.status == kOk) {
            EXPECT_EQ(std::wstring(query.data()), c.query);
        }
    }
}
