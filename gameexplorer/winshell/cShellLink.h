#pragma once
// A shortcut: saved as a readable record at the ".lnk" path with the lines
// description=, target=, arguments= and workingFolder=.
#include "gameexplorer/winshell/status.h"

#include <memory>
#include <string>

namespace winshell {

class cRegistrationStore;

class cShellLink {
public:
    // Needs comInitialize on this thread; the link is saved in the store.
    static Status create(cRegistrationStore& store, std::unique_ptr<cShellLink>& link);
    explicit cShellLink(cRegistrationStore& store) : m_store(store) {}

    Status setDescription(const std::wstring& text);
    Status setPath(const std::wstring& target);
    Status setArguments(const std::wstring& arguments);
    Status setWorkingDirectory(const std::wstring& folder);

    // Saves to a Windows path on the store's drive; the folder must exist.
    // Whole or not at all; why, when given, says what refused it.
    Status save(const std::wstring& linkPath, std::string* why = nullptr) const;

private:
    cRegistrationStore& m_store;
    std::wstring m_description;
    std::wstring m_target;
    std::wstring m_arguments;
    std::wstring m_workingFolder;
};

} // namespace winshell
