#pragma once
// Per-thread component-library initialisation. The objects of this layer can be
// made only on a thread that initialised it.
#include "platform/winshell/status.h"

namespace platform::winshell {

// kOk the first time on a thread, kFalse when it was already initialised.
Status comInitialize();
// Undoes one successful comInitialize.
void comUninitialize();
bool comIsInitialized();

} // namespace platform::winshell
