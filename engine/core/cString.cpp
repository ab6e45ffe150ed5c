/*
 * Defines the members the header gives to only one of the two string types: UTF-8 does the
 * encoding and a wide string stream does the number and bool parsing. Both instantiations are
 * built here.
 */
#include "engine/core/cString.h"

#include "engine/core/utf.h"

#include <sstream>

namespace {

// Stream extraction that keeps the target when nothing can be read.
template <class T>
void extract(const std::wstring& text, T& value)
{
    // Leading whitespace is skipped and reading stops where the value can't go on: " 12abc" gives
    // 12, while "abc" or an out-of-range number fails.
    std::wistringstream in(text);
    T read{};
    if (in >> read)
        value = read;
}

} // namespace

template <class S>
cString<S>::cString(const char* text) requires std::same_as<S, std::wstring>
    : m_string(text ? utf8ToWide(text) : std::wstring())
{
}

template <class S>
cString<std::wstring> cString<S>::toWide() const requires std::same_as<S, std::string>
{
    return cString<std::wstring>(utf8ToWide(m_string));
}

template <class S>
cString<std::string> cString<S>::toNarrow() const requires std::same_as<S, std::wstring>
{
    return cString<std::string>(wideToUtf8(m_string));
}

template <class S>
void cString<S>::toInt(int32_t& value) const requires std::same_as<S, std::wstring>
{
    extract(m_string, value);
}

template <class S>
void cString<S>::toUInt(uint32_t& value) const requires std::same_as<S, std::wstring>
{
    extract(m_string, value);
}

template <class S>
void cString<S>::toFloat(float& value) const requires std::same_as<S, std::wstring>
{
    extract(m_string, value);
}

template <class S>
void cString<S>::toBool(bool& value) const requires std::same_as<S, std::wstring>
{
    // Without boolalpha the stream accepts only 0 or 1, so "true" leaves the value unchanged.
    extract(m_string, value);
}

template class cString<std::string>;
template class cString<std::wstring>;
