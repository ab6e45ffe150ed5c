/*
 * Defines the engine string's width conversions, UTF-8 between narrow and wide text, and the
 * number parsing of wide text through cTextScanner.
 */
#include "engine/base/cString.h"

#include "engine/base/cTextScanner.h"
#include "engine/base/utf.h"

namespace {

// Whatever follows the value is left unread.
template <class T>
bool extract(const std::wstring& text, T& value)
{
    // The scanner skips leading blanks and reads one value; trailing text is never checked, so
    // "12abc" reads 12.
    return cTextScanner(text).read(value);
}

} // namespace

template <>
std::wstring cString<std::wstring>::fromNarrow(const char* text)
{
    // A null pointer gives an empty wide string.
    return text ? utf8ToWide(text) : std::wstring();
}

template <>
cString<std::wstring> cString<std::string>::toWide() const
{
    return cString<std::wstring>(utf8ToWide(m_string));
}

template <>
cString<std::string> cString<std::wstring>::toNarrow() const
{
    return cString<std::string>(wideToUtf8(m_string));
}

template <>
bool cString<std::wstring>::toInt(int32_t& value) const
{
    return extract(m_string, value);
}

template <>
bool cString<std::wstring>::toUInt(uint32_t& value) const
{
    return extract(m_string, value);
}

template <>
bool cString<std::wstring>::toFloat(float& value) const
{
    return extract(m_string, value);
}

template <>
bool cString<std::wstring>::toBool(bool& value) const
{
    // Only 0 or 1 is a bool, so "2" or "true" fails and leaves the value as it was.
    return extract(m_string, value);
}
