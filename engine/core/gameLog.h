#pragma once
// Start-up and shut-down steps go to the log channel "game".
#include "engine/core/cString.h"

void gameLog(const cNarrowString& text);
