#pragma once
// The numbers the level panels show: plain decimals, whatever the locale.
#include "engine/base/cString.h"

#include <cstdint>

class cText;

cWideString panelNumber(int32_t value);
// A negative value leaves the configured text in place.
void setPanelNumber(cText& text, int32_t value);
// Money as the player reads it: never below 0, at most the largest int32.
void setMoneyNumber(cText& text, int64_t value);
