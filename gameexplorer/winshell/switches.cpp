/*
 * Chooses, from environment variables, the game-explorer failure mode and whether registry writes
 * fail. Values are compared exactly and with case.
 */
#include "gameexplorer/winshell/switches.h"

#include <cstdlib>
#include <cstring>

namespace winshell {

namespace {
bool variableIs(const char* name, const char* value)
{
    const char* text = std::getenv(name);
    return text && std::strcmp(text, value) == 0;
}
} // namespace

eGameExplorerMode gameExplorerMode()
{
    // An unset variable, or any value other than these three, gives present.
    if (variableIs("HEARTHKEY_GAME_EXPLORER", "absent"))
        return eGameExplorerMode::absent;
    if (variableIs("HEARTHKEY_GAME_EXPLORER", "deny"))
        return eGameExplorerMode::denyAccess;
    if (variableIs("HEARTHKEY_GAME_EXPLORER", "fail-add"))
        return eGameExplorerMode::failAdd;
    return eGameExplorerMode::present;
}

bool registryWritesFail()
{
    return variableIs("HEARTHKEY_REGISTRY", "fail-writes");
}

} // namespace winshell
