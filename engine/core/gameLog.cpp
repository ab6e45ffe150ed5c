#include "engine/core/gameLog.h"

void gameLog(const cNarrowString&)
{
}
