#include "engine/core/gameLog.h"

#include "engine/core/cLogManager.h"

void gameLog(const cNarrowString& text)
{
    // Managers are also made alone in tests, without a log manager.
    if (cLogManager* logs = getLogManager())
        logs->getChannel("game", false)->print(text);
}
