/*
 * Converts single bytes between a Windows code page and UTF-16 with iconv, opening a fresh
 * converter on each call and closing it before returning. Code page 0 is taken as 1252 when the
 * converter name is built.
 */
#include "platform/input/codePage.h"

#include <iconv.h>

#include <string>

namespace platform {
namespace {

std::string codePageName(uint32_t codePage)
{
    // The name is "CP" plus the number, e.g. 1250 gives "CP1250"; whether iconv knows it depends
    // on the installed iconv.
    return "CP" + std::to_string(codePage == 0 ? 1252 : codePage);
}

} // namespace

char16_t codePageToUtf16(uint32_t codePage, uint8_t byte)
{
    iconv_t cd = iconv_open("UTF-16LE", codePageName(codePage).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return 0;
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = sizeof out;
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // Exactly two output bytes are accepted, so a byte that yields a surrogate pair or nothing
    // returns 0; the little-endian pair is put together low byte first.
    if (r == static_cast<size_t>(-1) || sizeof out - outLeft != 2)
        return 0;
    return static_cast<char16_t>(out[0] | (out[1] << 8));
}

uint8_t codePageFromUtf16(uint32_t codePage, char16_t unit)
{
    // Zero returns 0 before any converter opens, and a converter that fails to open also returns
    // 0, not '?'.
    if (unit == 0)
        return 0;
    iconv_t cd = iconv_open(codePageName(codePage).c_str(), "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return 0;
    char in[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = sizeof in, outLeft = sizeof out;
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // A unit that fails to convert, or that needs more than one byte in the target code page,
    // gives '?'.
    if (r == static_cast<size_t>(-1) || sizeof out - outLeft != 1)
        return '?';
    return static_cast<uint8_t>(out[0]);
}

} // namespace platform
