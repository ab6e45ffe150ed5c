#pragma once
// Small helpers on narrow engine strings used by the file code.
#include "engine/base/cString.h"

// True when the prefix is empty; false when the text is empty; otherwise
// true exactly when every byte of the prefix matches the text's start
// (each byte through tolower first when caseBlind is set).
bool startsWith(const cNarrowString& text, const cNarrowString& prefix, bool caseBlind);

// Replaces every byte equal to from by to, in place.
void replaceChar(cNarrowString& text, char from, char to);

// ASCII lower case, byte by byte; names on disk and in packs are ASCII.
char toLowerAscii(char c);
cNarrowString toLowerAscii(const cNarrowString& text);
