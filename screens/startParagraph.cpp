/*
 * Applies the numbered keys of one start-panel paragraph to a text, and sets every property even
 * when the section is absent.
 */
#include "screens/startParagraph.h"

#include "ui/cText.h"

#include <string>

void applyStartParagraph(cText& text, const std::optional<cConfigSection>& section, int n)
{
    const std::string suffix = std::to_string(n);
    cWideString string;
    cPoint position;
    cNarrowString align, font, texture;
    int32_t spacing = 0;
    // Without a section every value stays empty, so the text is cleared rather than kept.
    if (section) {
        section->get(cNarrowString("description_" + suffix), string);
        section->get(cNarrowString("position_" + suffix), position);
        section->getWord(cNarrowString("align_" + suffix), align);
        section->get(cNarrowString("line_spacing_" + suffix), spacing);
        section->getWord(cNarrowString("font_" + suffix), font);
        section->getWord(cNarrowString("texture_" + suffix), texture);
    }
    text.setString(string);
    text.setPosition(position);
    text.setJustifyByName(align);
    // A zero or negative spacing is passed on as 0.
    text.setLineSpacing(spacing > 0 ? static_cast<uint32_t>(spacing) : 0u);
    text.setFont(font);
    text.setTexture(0, texture);
}
