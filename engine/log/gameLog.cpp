#include "engine/log/gameLog.h"

#include "engine/log/cLogManager.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

void gameLog(const cNarrowString& text)
{
    // Managers are also made alone in tests, without a log manager.
    cLogManager* logs = getLogManager();
    if (!logs)
        return;
    try {
        logs->getChannel("game", false)->print(text);
    } catch (...) {
        // Logging never ends the game, not even when the channel cannot be made.
    }
}

void gameLogOnce(const std::string& topic, const cNarrowString& text)
{
    cLogManager* logs = getLogManager();
    if (logs && logs->isNewTopic(topic))
        gameLog(text);
}

void reportUnwritableStore(const cNarrowString& text)
{
    static std::mutex guard;
    static std::set<std::string> told;
    const std::lock_guard<std::mutex> lock(guard);
    if (!told.insert(text.str()).second)
        return;
    reportToPlayer(text);
}

void reportToPlayer(const cNarrowString& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}
