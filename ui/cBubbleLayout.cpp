/*
 * Fills one bubble layout from a config section and parses the short spec text that selects a
 * layout, a pointer side and a pointer fraction. read takes the keys one by one into the fields,
 * and the overload for an ini section wraps that section first. readAll appends one layout for
 * each numbered "LAYOUT_" section that numberedSections returns, starting at 0. parse reads a
 * number, a letter and a float in turn, stopping at the first part that fails.
 */
#include "ui/cBubbleLayout.h"

#include "engine/config/cConfigSection.h"

#include <algorithm>
#include <sstream>

void cBubbleLayout::read(const cConfigSection& config)
{
    // The three name fields are emptied before their getWord calls, so their values come only from
    // this section.
    picture = cNarrowString();
    config.getWord("picture", picture);
    config.get("texture_size", textureSize);
    // The four corners are staged in an array seeded with the current rectangle, then rebuilt with
    // makeRect.
    float rect[4] = {rectCenter.m_leftTop.x, rectCenter.m_leftTop.y, rectCenter.m_rightBottom.x,
                     rectCenter.m_rightBottom.y};
    config.get("rect_center", rect);
    rectCenter.makeRect(rect[0], rect[1], rect[2], rect[3]);
    config.get("slice_pointer", slicePointer);
    config.get("off_pointer_point_left", tipLeft);
    config.get("off_pointer_point_right", tipRight);
    config.get("off_pointer_point_top", tipTop);
    config.get("off_pointer_point_bottom", tipBottom);
    config.get("text_position", textPosition);
    config.get("text_margin", textMargin);
    // The margin is limited to the range 0 to 100 and the offset to the range 0 to 1, each using
    // the value just read as its default.
    textMargin = config.clamped("text_margin", textMargin, 0.0f, 100.0f);
    config.get("off_pointer", pointerOffset);
    pointerOffset = config.clamped("off_pointer", pointerOffset, 0.0f, 1.0f);
    font = cNarrowString();
    config.getWord("font", font);
    fontTexture = cNarrowString();
    config.getWord("font_texture", fontTexture);
    config.get("line_spacing", lineSpacing);
    config.get("justify", justify);
    config.getWord("text_align_hor", alignHor);
    config.getWord("text_align_ver", alignVer);
}

void cBubbleLayout::read(const cIniReader& ini, const cWideString& section)
{
    read(cConfigSection(ini, section));
}

std::vector<cBubbleLayout> cBubbleLayout::readAll(const cIniReader& ini)
{
    std::vector<cBubbleLayout> layouts;
    for (const cConfigSection& section : cConfigSection::numberedSections(ini, "LAYOUT_", 0))
        layouts.emplace_back().read(section);
    return layouts;
}

cLayoutSpec cLayoutSpec::parse(const cNarrowString& text)
{
    cLayoutSpec spec;
    // Stream extraction skips whitespace and stops at the first failure: "1R0.5" gives layout 1,
    // side right and fraction 0.5; "0L" keeps fraction -1; and "" keeps layout 0 with no letter.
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
    // The letters are case-sensitive, and any other letter, or none at all, gives no pointer side.
    switch (letter) {
    case 'L': spec.side = bubbleSideLeft; break;
    case 'R': spec.side = bubbleSideRight; break;
    case 'T': spec.side = bubbleSideTop; break;
    case 'B': spec.side = bubbleSideBottom; break;
    default: spec.side = bubbleSideNone; break;
    }
    return spec;
}
