#include "ui/cBubbleLayout.h"

#include "engine/core/cIniReader.h"
#include "engine/core/conversions.h"

#include <algorithm>
#include <sstream>

namespace {

cWideString text(const cIniReader& ini, const cWideString& section, const wchar_t* key)
{
    cWideString value;
    ini.value(value, section, cWideString(key));
    return value;
}

void readName(cNarrowString& out, const cIniReader& ini, const cWideString& section, const wchar_t* key)
{
    out = cNarrowString();
    stringToWord(out, text(ini, section, key));
}

void readPoint(cPoint& out, const cIniReader& ini, const cWideString& section, const wchar_t* key)
{
    stringToVector2(out, text(ini, section, key));
}

} // namespace

void cBubbleLayout::read(const cIniReader& ini, const cWideString& section)
{
    readName(picture, ini, section, L"picture");
    readPoint(textureSize, ini, section, L"texture_size");
    float rect[4] = {rectCenter.m_leftTop.x, rectCenter.m_leftTop.y, rectCenter.m_rightBottom.x,
                     rectCenter.m_rightBottom.y};
    stringToVector4(rect, text(ini, section, L"rect_center"));
    rectCenter.makeRect(rect[0], rect[1], rect[2], rect[3]);
    readPoint(slicePointer, ini, section, L"slice_pointer");
    readPoint(tipLeft, ini, section, L"off_pointer_point_left");
    readPoint(tipRight, ini, section, L"off_pointer_point_right");
    readPoint(tipTop, ini, section, L"off_pointer_point_top");
    readPoint(tipBottom, ini, section, L"off_pointer_point_bottom");
    readPoint(textPosition, ini, section, L"text_position");
    text(ini, section, L"off_pointer").toFloat(pointerOffset);
    pointerOffset = std::clamp(pointerOffset, 0.0f, 1.0f);
    readName(font, ini, section, L"font");
    readName(fontTexture, ini, section, L"font_texture");
    text(ini, section, L"line_spacing").toUInt(lineSpacing);
    text(ini, section, L"justify").toBool(justify);
    stringToWord(alignHor, text(ini, section, L"text_align_hor"));
    stringToWord(alignVer, text(ini, section, L"text_align_ver"));
}

std::vector<cBubbleLayout> cBubbleLayout::readAll(const cIniReader& ini)
{
    std::vector<cBubbleLayout> layouts;
    for (int32_t n = 0;; ++n) {
        const cWideString section(L"LAYOUT_" + toString(n).str());
        if (!ini.hasSection(section))
            break;
        layouts.emplace_back().read(ini, section);
    }
    return layouts;
}

cLayoutSpec cLayoutSpec::parse(const cNarrowString& text)
{
    cLayoutSpec spec;
    std::istringstream in(text.str());
    unsigned long layout = 0;
    char letter = 0;
    float fraction = -1.0f;
    if (in >> layout) {
        // Wider than 32 bits is out of range as well; the caller falls back to 0.
        spec.layout = layout > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(layout);
        if (in >> letter) {
            if (in >> fraction)
                spec.fraction = fraction;
        }
    }
    switch (letter) {
    case 'L': spec.side = bubbleSideLeft; break;
    case 'R': spec.side = bubbleSideRight; break;
    case 'T': spec.side = bubbleSideTop; break;
    case 'B': spec.side = bubbleSideBottom; break;
    default: spec.side = bubbleSideNone; break;
    }
    return spec;
}
