#include "platform/winshell/shellFolders.h"

#include "platform/winshell/cRegistrationStore.h"
#include "platform/winshell/text.h"
#include "platform/winshell/windowsPath.h"

namespace platform::winshell {

namespace fs = std::filesystem;

namespace {

// What stands in the way of writing at a path: a link or a file on the way inside the
// store, or a place outside it.
std::string whyNotWritable(const std::wstring& path)
{
    fs::path host;
    std::string why;
    if (hostPathOf(path, false, host) == kErrorSuccess)
        cRegistrationStore::current().entry(host, &why);
    return why.empty() ? "the path is not one of the store's" : why;
}

} // namespace

Status shellFolderPath(int folder, std::wstring& path)
{
    if (folder == kFolderLocalAppData)
        path = L"C:\\Users\\player\\AppData\\Local";
    else if (folder == kFolderCommonAppData)
        path = L"C:\\ProgramData";
    else
        return kInvalidArg;
    return kOk;
}

uint32_t shellCreateDirectory(const std::wstring& path, std::string* why)
{
    fs::path host;
    if (const uint32_t error = hostPathOf(path, true, host)) {
        if (why)
            *why = whyNotWritable(path);
        return error;
    }
    if (cRegistrationStore::current().entry(host) == eStoreEntry::folder)
        return kErrorAlreadyExists;
    if (!cRegistrationStore::current().makeFolders(host, why))
        return kErrorPathNotFound;
    cRegistrationStore::current().journal("shell create " + toUtf8(path));
    return kErrorSuccess;
}

uint32_t shellDeleteTree(const std::wstring& path, std::string* why)
{
    fs::path host;
    if (const uint32_t error = hostPathOf(path, true, host)) {
        if (why)
            *why = whyNotWritable(path);
        return error;
    }
    const eStoreEntry entry = cRegistrationStore::current().entry(host, why);
    if (entry == eStoreEntry::none) {
        cRegistrationStore::current().journal("shell delete " + toUtf8(path) + " (nothing there)");
        return kErrorFileNotFound;
    }
    // Whatever lies behind a link or a file on the way stays where it is.
    if (entry == eStoreEntry::unreachable)
        return kErrorAccessDenied;
    if (!cRegistrationStore::current().removeEntry(host, why))
        return kErrorAccessDenied;
    cRegistrationStore::current().journal("shell delete " + toUtf8(path));
    return kErrorSuccess;
}

} // namespace platform::winshell
