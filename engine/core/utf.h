#pragma once
// Conversions at the boundaries: UTF-8 for narrow text and paths, UTF-16LE for
// every 16-bit text on disk. In memory wide text is UTF-32.
#include <cstddef>
#include <cstdint>
#include <string>

// Invalid UTF-8 bytes become the characters of the same value, so no byte is lost.
std::wstring utf8ToWide(const std::string& text);
std::string wideToUtf8(const std::wstring& text);

// Characters above U+FFFF become surrogate pairs and pairs join again; lone
// surrogates pass through unchanged.
std::u16string wideToUtf16(const std::wstring& text);
std::wstring utf16ToWide(const std::u16string& text);

// Little-endian byte forms of 16-bit text; an odd last byte is ignored.
std::string utf16ToBytes(const std::u16string& text);
std::u16string bytesToUtf16(const void* bytes, size_t size);
