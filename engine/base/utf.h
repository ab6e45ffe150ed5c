#pragma once
// The engine's text boundaries: UTF-8 for narrow text and paths, UTF-16LE for
// every 16-bit text on disk, UTF-32 wide text in memory.
#include "platform/text/utf.h"

// Invalid UTF-8 bytes become the characters of the same value, so no byte of a path is lost.
inline std::wstring utf8ToWide(const std::string& text)
{
    return platform::utf8ToWide(text, platform::BadUtf8::widenByte);
}

using platform::bytesToUtf16;
using platform::utf16ToBytes;
using platform::utf16ToWide;
using platform::wideToUtf16;
using platform::wideToUtf8;
