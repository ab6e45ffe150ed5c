#pragma once
// The one home of UTF-8, UTF-16 and UTF-32 conversions. In memory wide text is
// UTF-32; on disk 16-bit text is UTF-16 little-endian.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// What UTF-8 decoding makes of a byte that starts no valid sequence.
enum class BadUtf8 {
    // U+FFFD, as stores and record files want it.
    replace,
    // The character of the byte's value, one byte at a time, so that no byte
    // of a path is lost.
    widenByte,
};

std::wstring utf8ToWide(const std::string& text, BadUtf8 bad);
// Surrogates and values past U+10FFFF become U+FFFD: the result is always valid UTF-8.
std::string wideToUtf8(const std::wstring& text);

// Bytes from outside (a file's names) made safe to show in a message or a log: a control
// character (C0, DEL, C1) or a byte of no valid UTF-8 sequence becomes \xNN, a backslash \\;
// the rest is kept as it is.
std::string printableText(const std::string& bytes);

// Characters above U+FFFF become surrogate pairs and pairs join again; lone
// surrogates pass through unchanged, values past U+10FFFF become U+FFFD.
std::u16string wideToUtf16(const std::wstring& text);
std::wstring utf16ToWide(const std::u16string& text);

// Little-endian byte forms of 16-bit text; an odd last byte is ignored.
std::string utf16ToBytes(const std::u16string& text);
std::u16string bytesToUtf16(const void* bytes, size_t size);

// The loose reading of UTF-8 in task documents: continuation bytes are not
// checked and overlong forms are accepted; byte-order marks, surrogates and
// code points past U+10FFFF are dropped; nothing is read past the terminator.
// 1..6 from the lead byte, 0 for a continuation byte, 0xFE or 0xFF.
int utf8SequenceLength(uint8_t lead);
// The code point of a sequence of the given length (its bytes must be there).
uint32_t decodeUtf8Char(const unsigned char* bytes, int length);
// UTF-16 units the text needs (an upper bound of what looseUtf8ToUtf16 writes).
size_t countUtf16Units(const char* text);
// A sequence cut short by the terminator is dropped; a decoded zero ends the text.
std::u16string looseUtf8ToUtf16(const char* text);
// The same, as wide text (pairs joined into one character).
std::wstring looseUtf8ToWide(const std::string& text);

} // namespace platform
