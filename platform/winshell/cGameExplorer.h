#pragma once
// The game list of the shell: one record per registered game in
// <root>/gameexplorer/<instance GUID>.game.
#include "platform/winshell/guid.h"
#include "platform/winshell/status.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::winshell {

struct cGameRecord {
    std::wstring instanceId;
    std::wstring binaryPath;
    std::wstring installPath;
    int scope = 0;
};

class cGameExplorer {
public:
    // Fails with kClassNotRegistered where the shell has no game list
    // (HEARTHKEY_GAME_EXPLORER=absent) and kNotInitialized without comInitialize.
    static Status create(std::unique_ptr<cGameExplorer>& explorer);

    Status verifyAccess(const std::wstring& binaryPath, bool& hasAccess) const;
    // A zero GUID asks for a new one, which is written back. A binary that is
    // already registered fails.
    Status addGame(const std::wstring& binaryPath, const std::wstring& installFolder, int scope, cGuid& guid) const;
    Status removeGame(const cGuid& guid) const;
    // Removes the records of binaryPath whose instance id is empty, all zero or
    // no GUID at all: no id can name them, yet they block every later add.
    // kErrorNotFound (as a status) when there is none.
    Status removeDamagedGames(const std::wstring& binaryPath) const;

    static std::vector<cGameRecord> games();
};

} // namespace platform::winshell
