/*
 * Sends start-up text to the log channel "game" and prints a store warning to standard error once
 * per process.
 */
#include "engine/core/gameLog.h"

#include "engine/core/cLogManager.h"

#include <atomic>
#include <cstdio>

void gameLog(const cNarrowString& text)
{
    // Managers are also made alone in tests, without a log manager.
    cLogManager* logs = getLogManager();
    if (!logs)
        return;
    cLogChannel* channel = nullptr;
    // If the channel can't be got, the line is dropped instead of throwing.
    try {
        channel = logs->getChannel("game", false);
    } catch (...) {
        return;
    }
    channel->print(text);
}

void reportUnwritableStore(const cNarrowString& text)
{
    static std::atomic<bool> told{false};
    // exchange lets only the first caller print, on whichever thread it runs.
    if (told.exchange(true))
        return;
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}
