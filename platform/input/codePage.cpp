#include "platform/input/codePage.h"

#include <iconv.h>

#include <string>

namespace platform {

char16_t codePageToUtf16(uint32_t codePage, uint8_t byte)
{
    if (codePage == 0)
        codePage = 1252;
    const std::string name = "CP" + std::to_string(codePage);
    iconv_t cd = iconv_open("UTF-16LE", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return 0;
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = sizeof out;
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1) || sizeof out - outLeft != 2)
        return 0;
    return static_cast<char16_t>(out[0] | (out[1] << 8));
}

} // namespace platform
