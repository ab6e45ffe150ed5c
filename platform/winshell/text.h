#pragma once
// The store's text boundary (host paths, record files): invalid UTF-8 bytes become U+FFFD.
#include "platform/text/utf.h"

namespace platform::winshell {

inline std::string toUtf8(const std::wstring& text)
{
    return wideToUtf8(text);
}
inline std::wstring fromUtf8(const std::string& text)
{
    return utf8ToWide(text, BadUtf8::replace);
}
inline std::u16string toUtf16(const std::wstring& text)
{
    return wideToUtf16(text);
}
inline std::wstring fromUtf16(const std::u16string& text)
{
    return utf16ToWide(text);
}

} // namespace platform::winshell
