#pragma once
// Where a control reads its look: its own record, or, when that names a style
// file with the key "ini", that file's section of the control's kind.
#include "engine/base/cString.h"
#include "engine/config/cConfigSection.h"

#include <memory>

class cPoint;
class cSprite;
class cText;

namespace controlstyle {

cConfigSection find(const cConfigSection& own, const wchar_t* styleSection);
// A control's caption: a text for the control to own, its child, loaded from the style,
// showing the given string one depth step above the control, at the style's
// "text_offset" (read into `offset`) from the control's position.
std::unique_ptr<cText> createCaption(cSprite& control, const cConfigSection& style, const cWideString& text,
                                     cPoint& offset);
// Fire and forget; nothing without a sound manager or a name.
void playSound(const cNarrowString& path);

} // namespace controlstyle
