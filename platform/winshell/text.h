#pragma once
// UTF-8 <-> wide conversions for the store's boundary (host paths, record files).
#include <string>

namespace platform::winshell {

std::string toUtf8(const std::wstring& text);
// Invalid bytes become U+FFFD.
std::wstring fromUtf8(const std::string& text);
// Wide text as UTF-16 code units (pairs above U+FFFF; values past U+10FFFF become U+FFFD).
std::u16string toUtf16(const std::wstring& text);
std::wstring fromUtf16(const std::u16string& text);

} // namespace platform::winshell
