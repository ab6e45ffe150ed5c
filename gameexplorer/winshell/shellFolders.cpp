#include "gameexplorer/winshell/shellFolders.h"

#include "gameexplorer/winshell/cRegistrationStore.h"
#include "gameexplorer/winshell/text.h"
#include "gameexplorer/winshell/windowsPath.h"

namespace winshell {

namespace fs = std::filesystem;

namespace {

// What stands in the way of writing at a path: a link or a file on the way inside the
// store, or a place outside it.
std::string whyNotWritable(cRegistrationStore& store, const std::wstring& path)
{
    fs::path host;
    std::string why;
    if (hostPathOf(store, path, false, host) == kErrorSuccess)
        store.entry(host, &why);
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

uint32_t shellCreateDirectory(cRegistrationStore& store, const std::wstring& path, std::string* why)
{
    fs::path host;
    if (const uint32_t error = hostPathOf(store, path, true, host)) {
        if (why)
            *why = whyNotWritable(store, path);
        return error;
    }
    if (store.entry(host) == eStoreEntry::folder)
        return kErrorAlreadyExists;
    if (!store.makeFolders(host, why))
        return kErrorPathNotFound;
    store.journal("shell create " + toUtf8(path));
    return kErrorSuccess;
}

uint32_t shellDeleteTree(cRegistrationStore& store, const std::wstring& path, std::string* why)
{
    fs::path host;
    if (const uint32_t error = hostPathOf(store, path, true, host)) {
        if (why)
            *why = whyNotWritable(store, path);
        return error;
    }
    const eStoreEntry entry = store.entry(host, why);
    if (entry == eStoreEntry::none) {
        store.journal("shell delete " + toUtf8(path) + " (nothing there)");
        return kErrorFileNotFound;
    }
    // Whatever lies behind a link or a file on the way stays where it is.
    if (entry == eStoreEntry::unreachable)
        return kErrorAccessDenied;
    if (!store.removeEntry(host, why))
        return kErrorAccessDenied;
    store.journal("shell delete " + toUtf8(path));
    return kErrorSuccess;
}

} // namespace winshell
