#pragma once
// Start-up and shut-down steps go to the log channel "game".
#include "engine/base/cString.h"

#include <string>

// Writes a line to the channel "game"; never throws: a log that cannot be
// written has been given up and said once already.
void gameLog(const cNarrowString& text);

// gameLog, the first time only that `topic` is named in this run.
void gameLogOnce(const std::string& topic, const cNarrowString& text);

// Tells the player on standard error that something in the shared folder
// cannot be written; each text once only, as every later try fails the same way.
void reportUnwritableStore(const cNarrowString& text);

// Tells the player on standard error, every time: a failed save of progress
// loses what was played since the last good one, so each one is said.
void reportToPlayer(const cNarrowString& text);
