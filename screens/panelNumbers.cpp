#include "screens/panelNumbers.h"

#include "ui/cText.h"

#include <charconv>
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
