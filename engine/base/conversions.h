#pragma once
// Text-to-value functions of configuration loaders. A value that cannot be read
// leaves its target unchanged, and so do the values after it; nothing throws.
// Each is true when the whole value was read.
#include "engine/base/cPoint.h"
#include "engine/base/cString.h"

#include <cstdint>

// Two floats with exactly one separator character of any kind between them.
bool stringToVector2(cPoint& out, const cWideString& text);
bool narrowStringToVector2(cPoint& out, const cNarrowString& text);
bool stringToVector4(float (&out)[4], const cWideString& text);
// The first whitespace-delimited word, made narrow (file and picture names).
bool stringToWord(cNarrowString& out, const cWideString& text);
// red,green,blue into 0x00RRGGBB; unread components keep the default's.
uint32_t stringToColor(uint32_t defaultColor, const cWideString& text, bool* whole = nullptr);

void intToWString(int32_t value, cWideString& out);
cNarrowString intToCString(int32_t value);
cWideString toString(int32_t value);
