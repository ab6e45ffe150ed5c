#pragma once
// Typed bytes arrive in the code page of the keyboard layout; the game keeps text as UTF-16.
#include <cstdint>

namespace platform {

// The UTF-16 unit of one byte in the given Windows code page (1250, 1252 ...); 0 when the
// code page is unknown or has no character for the byte. Code page 0 (the system's ANSI code
// page) is taken as 1252.
char16_t codePageToUtf16(uint32_t codePage, uint8_t byte);

} // namespace platform
