/*
 * Parses points, four-float groups, words and colours from configuration text, and formats
 * integers. Wide text goes through cTextScanner and narrow text through std::istringstream;
 * separators are passed over as single characters without checking what they are.
 */
#include "engine/base/conversions.h"

#include "engine/base/cTextScanner.h"

#include <sstream>

namespace {

template <class Stream, class T>
bool extract(Stream& in, T& value)
{
    // Reading into a temporary leaves the target untouched when the stream fails.
    T read{};
    if (!(in >> read))
        return false;
    value = read;
    return true;
}

} // namespace

bool stringToVector2(cPoint& out, const cWideString& text)
{
    cTextScanner in(text.str());
    if (!in.read(out.x))
        return false;
    // Exactly one character is skipped, so "1, 2" reads because the read skips the blank, but
    // "1,,2" fails, with x already set.
    in.skip();
    return in.read(out.y);
}

bool narrowStringToVector2(cPoint& out, const cNarrowString& text)
{
    std::istringstream in(text.str());
    if (!extract(in, out.x))
        return false;
    in.get();
    return extract(in, out.y);
}

bool stringToVector4(float (&out)[4], const cWideString& text)
{
    cTextScanner in(text.str());
    for (int i = 0; i < 4; ++i) {
        if (!in.read(out[i]))
            return false;
        if (i < 3)
            in.skip();
    }
    return true;
}

bool stringToWord(cNarrowString& out, const cWideString& text)
{
    std::istringstream in(text.toNarrow().str());
    return extract(in, out.str());
}

uint32_t stringToColor(uint32_t defaultColor, const cWideString& text, bool* whole)
{
    uint32_t rgb[3] = {(defaultColor >> 16) & 0xFF, (defaultColor >> 8) & 0xFF, defaultColor & 0xFF};
    cTextScanner in(text.str());
    int read = 0;
    for (; read < 3; ++read) {
        // A failed component stops the loop, so "255,128" over the default 0x000010 gives 0xFF8010
        // and whole is false.
        if (!in.read(rgb[read]))
            break;
        if (read < 2)
            in.skip();
    }
    if (whole)
        *whole = read == 3;
    // Each component is taken modulo 256, so 300 becomes 44.
    return (rgb[0] % 256) * 65536 + (rgb[1] % 256) * 256 + rgb[2] % 256;
}

void intToWString(int32_t value, cWideString& out)
{
    std::wostringstream s;
    s << value;
    out = cWideString(s.str());
}

cNarrowString intToCString(int32_t value)
{
    return cNarrowString(std::to_string(value));
}

cWideString toString(int32_t value)
{
    cWideString out;
    intToWString(value, out);
    return out;
}
