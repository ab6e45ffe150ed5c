#pragma once
// Cuts one command-line text into words: blanks, tabs, CR and LF separate them,
// double quotes group (and are dropped), nothing escapes. A pair of quotes after
// a separator is an empty word.
#include <cstdint>

// The words, ending with a null entry, in one block from optionsAllocate (free it
// with optionsFree); null when the block cannot be had.
char** splitCommandLine(const char* text, int32_t& wordCount);
