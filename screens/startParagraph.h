#pragma once
// One paragraph of a start panel from a section of level texts: the keys
// description_<n>, position_<n>, align_<n>, line_spacing_<n>, font_<n> and
// texture_<n>, each missing key leaving its empty default. The position is
// relative to the panel: arranging the controls adds the panel's place.
#include "engine/config/cConfigSection.h"

#include <optional>

class cText;

void applyStartParagraph(cText& text, const std::optional<cConfigSection>& section, int n);
