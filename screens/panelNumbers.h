#pragma once
// The numbers the level panels show: plain decimals, whatever the locale.
#include "engine/base/cString.h"

#include <cstdint>

class cText;

cWideString panelNumber(int32_t value);
// A negative value leaves the configured text in place.
void setPanelNumber(cText& text, int32_t value);
