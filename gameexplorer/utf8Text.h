#pragma once
// UTF-8 to UTF-16 as the task document needs it: lenient about continuation
// bytes and overlong forms, dropping byte-order marks, surrogates and code
// points past U+10FFFF, and never reading past the terminating zero.
#include <cstddef>
#include <cstdint>
#include <string>

// 1..6 from the lead byte, 0 for a continuation byte, 0xFE or 0xFF.
int utf8SequenceLength(uint8_t lead);
// The code point of a sequence of the given length (its bytes must be there).
uint32_t decodeUtf8Char(const unsigned char* bytes, int length);
// UTF-16 units the text needs (an upper bound of what utf8ToUtf16 writes).
size_t countUtf16Units(const char* text);
// A sequence cut short by the terminator is dropped.
std::u16string utf8ToUtf16(const char* text);
// The same, as wide text (pairs joined into one character).
std::wstring utf8ToWideString(const std::string& text);
