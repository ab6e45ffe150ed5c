#pragma once
// Typed bytes arrive in the code page of the keyboard layout; the game keeps text as UTF-16.
#include <cstdint>

namespace platform {

// The UTF-16 unit of one byte in the given Windows code page (1250, 1252 ...); 0 when the
// code page is unknown or has no character for the byte. Code page 0 (the system's ANSI code
// page) is taken as 1252.
char16_t codePageToUtf16(uint32_t codePage, uint8_t byte);

// What a window that takes typed text as bytes receives: the byte of the unit in the code page,
// '?' when the code page has no such character (as the system substitutes), 0 for 0 or an
// unknown code page.
uint8_t codePageFromUtf16(uint32_t codePage, char16_t unit);

} // namespace platform
