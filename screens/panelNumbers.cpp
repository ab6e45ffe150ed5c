#include "screens/panelNumbers.h"

#include "ui/cText.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

cWideString panelNumber(int32_t value)
{
    // to_chars knows no locale: no grouping, no other digits.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return cWideString(std::wstring(digits, result.ptr));
}

void setPanelNumber(cText& text, int32_t value)
{
    if (value >= 0)
        text.setString(panelNumber(value));
}

void setMoneyNumber(cText& text, int64_t value)
{
    text.setString(
        panelNumber(static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()))));
}
