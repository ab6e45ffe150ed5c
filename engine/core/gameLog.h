#pragma once
// Start-up and shut-down steps go to the log channel "game".
#include "engine/core/cString.h"

// Writes a line to the channel "game"; a log that cannot be opened is left
// out, since the start-up that opens it first has reported that already.
void gameLog(const cNarrowString& text);

// Tells the player on standard error that the shared folder cannot be
// written, the first time only: every later write fails the same way.
void reportUnwritableStore(const cNarrowString& text);
