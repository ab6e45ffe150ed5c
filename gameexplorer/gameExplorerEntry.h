#pragma once
// The library's entry: the installer calls GameExplorer, which reads the process
// command line (/add /gexml <task document> /launch <play target>, or /remove)
// and runs the one action it asks for.
#include "gameexplorer/winshell/status.h"

#include <cstdint>
#include <string>

#define HEARTHKEY_EXPORT __attribute__((visibility("default")))

// Its four arguments are ignored (the host's calling convention). The result is
// the action's status: 0 done, 1 the game was added but not every task shortcut
// was made, negative on failure (also for a command line that was refused).
extern "C" HEARTHKEY_EXPORT int32_t GameExplorer(void* window, void* instance, const char* commandText,
                                                 int32_t showMode);

// 1 when the text was parsed, 0 when it is null or the parser ran out of storage.
int parseCommandLine(const char* text, bool& add, bool& remove, std::string& gexml, std::string& launch);

// True when the parsed words name exactly one action with what it needs.
bool isCommandAccepted(int parsed, bool add, bool remove, const std::string& gexml, const std::string& launch);

// Runs one action in the store, opened once for it: negative whenever the store was refused.
winshell::Status runGameExplorerAction(bool remove, const std::string& gexml, const std::string& launch);
