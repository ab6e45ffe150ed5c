#pragma once
// The store's text boundary (host paths, record files): invalid UTF-8 bytes become U+FFFD.
#include "platform/text/utf.h"

namespace winshell {

inline std::string toUtf8(const std::wstring& text)
{
    return platform::wideToUtf8(text);
}
inline std::wstring fromUtf8(const std::string& text)
{
    return platform::utf8ToWide(text, platform::BadUtf8::replace);
}
inline std::u16string toUtf16(const std::wstring& text)
{
    return platform::wideToUtf16(text);
}
inline std::wstring fromUtf16(const std::u16string& text)
{
    return platform::utf16ToWide(text);
}

} // namespace winshell
