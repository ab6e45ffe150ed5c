#include "screens/playerNames.h"

#include <gtest/gtest.h>

namespace {

struct cTrimCase {
    const wchar_t* typed;
    const wchar_t* stored;
};

// The names a player may type and what becomes of them.
TEST(PlayerNames, TrimsTheWholeSetAndCutsToTheStoredLength)
{
    const std::wstring long63(63, L'a');
    const cTrimCase cases[] = {
        {L"Bob", L"Bob"},         {L"  Bob  ", L"Bob"}, {L"\tBob", L"Bob"}, {L"\x1b\rBob\t \r", L"Bob"},
        {L"Big Bob", L"Big Bob"}, {L" \t \r ", L""},    {L"", L""},
    };
    for (const cTrimCase& c : cases)
        EXPECT_EQ(trimPlayerName(cWideString(c.typed)).str(), std::wstring(c.stored))
            << "typed: " << cWideString(c.typed).str().size();
    EXPECT_EQ(trimPlayerName(cWideString(long63 + L"bcd")).str(), long63);
    // A cut that leaves a blank at the end takes it off too.
    EXPECT_EQ(trimPlayerName(cWideString(std::wstring(62, L'a') + L"  z")).str(), std::wstring(62, L'a'));
    // Characters beyond the 16-bit range take two units each and are never split.
    const std::wstring wide(32, L'\U0001F355');
    EXPECT_EQ(trimPlayerName(cWideString(wide)).str(), std::wstring(31, L'\U0001F355'));
}

} // namespace
