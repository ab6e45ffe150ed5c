#pragma once
// Per-thread component-library initialisation. The objects of this layer can be
// made only on a thread that initialised it.
#include "gameexplorer/winshell/status.h"

namespace winshell {

// kOk the first time on a thread, kFalse when it was already initialised.
Status comInitialize();
// Undoes one successful comInitialize.
void comUninitialize();
bool comIsInitialized();

} // namespace winshell
