#pragma once
// Where a control reads its look: its own section, or, when the section names
// a style file with the key "ini", that file's section of the control's kind.
#include "engine/core/cString.h"

#include <cstdint>
#include <memory>
#include <vector>

class cIniReader;
class cPoint;
class cSprite;
class cText;

struct cControlStyle {
    const cIniReader* ini;
    cWideString section;
};

namespace controlstyle {

cControlStyle find(const cIniReader& ini, const cWideString& section, const wchar_t* styleSection);
// The corners "v1", "v2", ... up to the first one that is missing or unreadable.
std::vector<cPoint> readPolygon(const cControlStyle& style);
// A control's caption: a text for the control to own, its child, loaded from the style,
// showing the given string one depth step above the control, at the style's
// "text_offset" (read into `offset`) from the control's position.
std::unique_ptr<cText> createCaption(cSprite& control, const cControlStyle& style, const cWideString& text, cPoint& offset);
// Fire and forget; nothing without a sound manager or a name.
void playSound(const cNarrowString& path);

} // namespace controlstyle
