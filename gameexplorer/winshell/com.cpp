/*
 * Counts initialisations per thread: only the first call on a thread reports kOk, and
 * uninitialising never takes the count below zero.
 */
#include "gameexplorer/winshell/com.h"

namespace winshell {

namespace {
thread_local int initCount = 0;
}

Status comInitialize()
{
    return initCount++ == 0 ? kOk : kFalse;
}

void comUninitialize()
{
    if (initCount > 0)
        --initCount;
}

bool comIsInitialized()
{
    return initCount > 0;
}

} // namespace winshell
