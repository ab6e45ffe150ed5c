#pragma once
// The rules a typed player name goes through before it becomes a player.
#include "engine/base/cString.h"

// Blanks, carriage returns, escapes and tabs removed from both ends, then cut
// to what the save file keeps (63 UTF-16 units), so that the name compared
// with the existing players is the name that would be stored.
cWideString trimPlayerName(const cWideString& typed);
