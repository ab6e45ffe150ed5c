/*
 * Shell link object that keeps its description, target, arguments and working folder in memory
 * until save writes them as a record file in the store. create needs COM to be initialized; the
 * setters only keep the text. save maps the link path to a host path, needs the parent folder to
 * stand and refuses a folder at the name. It journals only after a successful write.
 */
#include "gameexplorer/winshell/cShellLink.h"

#include "gameexplorer/winshell/cRegistrationStore.h"
#include "gameexplorer/winshell/com.h"
#include "gameexplorer/winshell/recordFile.h"
#include "gameexplorer/winshell/text.h"
#include "gameexplorer/winshell/windowsPath.h"

namespace winshell {

namespace fs = std::filesystem;

Status cShellLink::create(cRegistrationStore& store, std::unique_ptr<cShellLink>& link)
{
    // The link is cleared first, so on kNotInitialized the caller holds no object.
    link.reset();
    if (!comIsInitialized())
        return kNotInitialized;
    link = std::make_unique<cShellLink>(store);
    return kOk;
}

Status cShellLink::setDescription(const std::wstring& text)
{
    m_description = text;
    return kOk;
}

Status cShellLink::setPath(const std::wstring& target)
{
    m_target = target;
    return kOk;
}

Status cShellLink::setArguments(const std::wstring& arguments)
{
    m_arguments = arguments;
    return kOk;
}

Status cShellLink::setWorkingDirectory(const std::wstring& folder)
{
    m_workingFolder = folder;
    return kOk;
}

Status cShellLink::save(const std::wstring& linkPath, std::string* why) const
{
    fs::path host;
    if (const uint32_t error = hostPathOf(m_store, linkPath, true, host))
        return statusFromError(error);
    // The parent folder is never made here; a missing one gives path-not-found.
    if (m_store.entry(host.parent_path()) != eStoreEntry::folder)
        return statusFromError(kErrorPathNotFound);
    if (m_store.entry(host) == eStoreEntry::folder)
        return kAccessDenied;
    const cRecord record = {{L"description", m_description},
                            {L"target", m_target},
                            {L"arguments", m_arguments},
                            {L"workingFolder", m_workingFolder}};
    // A failed write returns write fault and adds no journal line.
    if (!writeRecord(m_store, host, record, why))
        return statusFromError(kErrorWriteFault);
    m_store.journal("link save " + toUtf8(linkPath));
    return kOk;
}

} // namespace winshell
