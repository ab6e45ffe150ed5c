#include "platform/winshell/shellFolders.h"

#include "platform/winshell/store.h"
#include "platform/winshell/text.h"
#include "platform/winshell/windowsPath.h"

namespace platform::winshell {

namespace fs = std::filesystem;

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

uint32_t shellCreateDirectory(const std::wstring& path)
{
    fs::path host;
    if (const uint32_t error = hostPathOf(path, true, host))
        return error;
    if (storeEntry(host) == eStoreEntry::folder)
        return kErrorAlreadyExists;
    if (!makeStoreFolders(host))
        return kErrorPathNotFound;
    journal("shell create " + toUtf8(path));
    return kErrorSuccess;
}

uint32_t shellDeleteTree(const std::wstring& path)
{
    fs::path host;
    if (const uint32_t error = hostPathOf(path, true, host))
        return error;
    if (storeEntry(host) == eStoreEntry::none) {
        journal("shell delete " + toUtf8(path) + " (nothing there)");
        return kErrorFileNotFound;
    }
    if (!removeStoreEntry(host))
        return kErrorAccessDenied;
    journal("shell delete " + toUtf8(path));
    return kErrorSuccess;
}

} // namespace platform::winshell
