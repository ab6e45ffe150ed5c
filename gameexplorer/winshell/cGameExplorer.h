#pragma once
// The game list of the shell: one record per registered game in
// <root>/gameexplorer/<instance GUID>.game.
#include "gameexplorer/winshell/guid.h"
#include "gameexplorer/winshell/status.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace winshell {

class cRegistrationStore;

struct cGameRecord {
    std::wstring instanceId;
    std::wstring binaryPath;
    std::wstring installPath;
    int scope = 0;
    std::filesystem::path file;
};

class cGameExplorer {
public:
    // Fails with kClassNotRegistered where the shell has no game list
    // (HEARTHKEY_GAME_EXPLORER=absent) and kNotInitialized without comInitialize.
    static Status create(cRegistrationStore& store, std::unique_ptr<cGameExplorer>& explorer);
    explicit cGameExplorer(cRegistrationStore& store) : m_store(store) {}

    Status verifyAccess(const std::wstring& binaryPath, bool& hasAccess) const;
    // A zero GUID asks for a new one, which is written back. A binary that is already
    // registered keeps its record, whose id is written back: the add that wrote it may have
    // been cut short. A list with a record that cannot be read (it may be this binary's)
    // fails, and so does a record of this binary without a usable id; each is said on
    // standard error.
    Status addGame(const std::wstring& binaryPath, const std::wstring& installFolder, int scope, cGuid& guid) const;
    Status removeGame(const cGuid& guid) const;
    // Removes the records of binaryPath whose instance id is empty, all zero or
    // no GUID at all, and every record that cannot be read or is no record (a link, a
    // second name, a FIFO, a device, a folder, a file far too large, empty, cut short or
    // naming no game: nobody can tell whose it is): no id can name them, yet they
    // block every later add. beforeRemoval is handed each record's name first (for its
    // task folders); false keeps the record. kErrorNotFound (as a status) when there is
    // none; each removal, and what could not be removed, is said on standard error.
    Status removeDamagedGames(const std::wstring& binaryPath,
                              const std::function<bool(const std::string& name)>& beforeRemoval) const;

    // The readable records in name order; the unreadable ones, said on standard error
    // with their path, go to unreadable. False, said with the reason, when the list
    // stands but cannot be read (a link, a file).
    static bool readGames(cRegistrationStore& store, std::vector<cGameRecord>& games,
                          std::vector<std::filesystem::path>& unreadable);
    static std::vector<cGameRecord> games(cRegistrationStore& store);

private:
    cRegistrationStore& m_store;
};

} // namespace winshell
