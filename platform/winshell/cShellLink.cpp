/*
 * Keeps a shortcut's description, target, arguments and working folder in memory and writes them
 * only on save, as a key=value record at the host path that the shell path maps to. create needs
 * an initialised component library on the calling thread. save needs the link's parent to already
 * be a folder in the registration store, refuses a folder standing at the link's own name, and
 * journals each save that succeeds.
 */
#include "platform/winshell/cShellLink.h"

#include "platform/winshell/cRegistrationStore.h"
#include "platform/winshell/com.h"
#include "platform/winshell/recordFile.h"
#include "platform/winshell/text.h"
#include "platform/winshell/windowsPath.h"

namespace platform::winshell {

namespace fs = std::filesystem;

Status cShellLink::create(std::unique_ptr<cShellLink>& link)
{
    // Cleared first, so a failure leaves the caller holding no link rather than an earlier one.
    link.reset();
    if (!comIsInitialized())
        return kNotInitialized;
    link = std::make_unique<cShellLink>();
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
    if (const uint32_t error = hostPathOf(linkPath, true, host))
        return statusFromError(error);
    // The parent folder is never made here: a missing parent fails as path not found.
    if (cRegistrationStore::current().entry(host.parent_path()) != eStoreEntry::folder)
        return statusFromError(kErrorPathNotFound);
    // An existing file at the name is overwritten; only a folder standing there is refused.
    if (cRegistrationStore::current().entry(host) == eStoreEntry::folder)
        return kAccessDenied;
    const cRecord record = {{L"description", m_description},
                            {L"target", m_target},
                            {L"arguments", m_arguments},
                            {L"workingFolder", m_workingFolder}};
    if (!writeRecord(host, record, why))
        return statusFromError(kErrorWriteFault);
    // Journalled only after the record was written, using the shell path as the caller gave it.
    cRegistrationStore::current().journal("link save " + toUtf8(linkPath));
    return kOk;
}

} // namespace platform::winshell
