/*
 * Checks that panelNumber renders int32 values as plain decimal digits with no grouping, whatever
 * the global C++ and C locales are. Locales that are not installed are skipped.
 */
#include "screens/panelNumbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <locale>

namespace {

// The players' locale may group digits; the panels never do.
TEST(PanelNumbers, PlainDecimalsInAnyLocale)
{
    // Installs the classic locale and keeps the previous one to restore afterwards.
    const std::locale before = std::locale::global(std::locale::classic());
    for (const char* name : {"de_DE.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8"}) {
        // std::locale throws runtime_error for a name the system lacks. Both the C++ and the C
        // locale are set, so neither one groups digits.
        try {
            std::locale::global(std::locale(name));
            std::setlocale(LC_ALL, name);
        } catch (const std::runtime_error&) {
            continue;
        }
        EXPECT_EQ(panelNumber(1234567).str(), L"1234567") << name;
    }
    std::locale::global(before);
    std::setlocale(LC_ALL, "C");
    const struct {
        int32_t value;
        const wchar_t* text;
    } cases[] = {{0, L"0"}, {7, L"7"}, {1000, L"1000"}, {INT32_MAX, L"2147483647"}, {-5, L"-5"}};
    for (const auto& c : cases)
        EXPECT_EQ(panelNumber(c.value).str(), c.text);
}

} // namespace
