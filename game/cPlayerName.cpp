/*
 * Keeps a name in a fixed 64-unit UTF-16 array, zero-filled behind the text. Every way in goes
 * through assign, which cuts at a zero and at 63 units. Reading back stops at the first zero.
 */
#include "game/cPlayerName.h"

#include "engine/base/utf.h"

#include <algorithm>

cPlayerName::cPlayerName(const cWideString& text)
{
    assign(wideToUtf16(text.str()));
}

cPlayerName cPlayerName::fromUnits(const char16_t* stored)
{
    std::u16string text;
    // Reads until a zero or 63 units, whichever comes first.
    for (size_t i = 0; i < maxLength && stored[i] != 0; ++i)
        text.push_back(stored[i]);
    cPlayerName name;
    name.assign(text);
    return name;
}

void cPlayerName::assign(const std::u16string& text)
{
    m_units.fill(0);
    // A zero ends the name; nothing may follow it.
    const size_t end = std::min(text.find(u'\0'), text.size());
    size_t length = std::min(end, maxLength);
    // Half a pair would not come back as the same character.
    if (length < end && length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF)
        --length;
    for (size_t i = 0; i < length; ++i)
        m_units[i] = text[i];
}

std::u16string cPlayerName::toUtf16() const
{
    std::u16string text;
    for (size_t i = 0; i < units && m_units[i] != 0; ++i)
        text.push_back(m_units[i]);
    return text;
}

cWideString cPlayerName::toWide() const
{
    return cWideString(utf16ToWide(toUtf16()));
}
