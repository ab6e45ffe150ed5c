#include "gameexplorer/gameExplorerEntry.h"

#include "gameexplorer/boundedFormat.h"
#include "gameexplorer/cCommandOptions.h"
#include "gameexplorer/gameRegistration.h"
#include "gameexplorer/guidText.h"
#include "gameexplorer/limits.h"
#include "gameexplorer/taskShortcuts.h"
#include "platform/winshell/cStore.h"
#include "platform/winshell/process.h"
#include "platform/winshell/windowsPath.h"

#include <new>
#include <vector>

using namespace platform::winshell;

namespace {
// Any object of this library: its address names the library's own file.
const char kModuleAnchor = 0;
} // namespace

int parseCommandLine(const char* text, bool& add, bool& remove, std::string& gexml, std::string& launch)
{
    add = remove = false;
    gexml.clear();
    launch.clear();
    if (!text)
        return 0;
    cCommandOptions options;
    if (!options.isReady())
        return 0;
    if (!options.addValueOption("gexml") || !options.addValueOption("launch") || !options.addFlag("remove") ||
        !options.addFlag("add"))
        return 0;
    options.setPrefixChar('/');
    options.disableCharGroups();
    if (!options.takeCommandLine(text) || !options.parseWords())
        return 0;
    if (options.hasWords()) {
        add = options.isFlagSet("add");
        remove = options.isFlagSet("remove");
        if (const char* value = options.valueOf("gexml"))
            gexml = value;
        if (const char* value = options.valueOf("launch"))
            launch = value;
    }
    return 1;
}

bool isCommandAccepted(int parsed, bool add, bool remove, const std::string& gexml, const std::string& launch)
{
    return parsed == 1 && add != remove && (!add || (!gexml.empty() && !launch.empty()));
}

namespace {

Status runAction(bool remove, const std::string& gexml, const std::string& launch)
{
    const std::wstring here = currentDirectory();
    std::vector<wchar_t> installFolder(kPathChars);
    Status status = formatBounded(installFolder.data(), installFolder.size(), L"%s\\", here);
    if (failed(status))
        return status;
    const std::wstring binary = moduleFileName(&kModuleAnchor);
    if (binary.empty())
        return kFail;
    if (binary.size() >= kPathChars)
        return kInsufficientBuffer;
    cGuid guid;

    if (remove) {
        // Without a registered game there is nothing of ours to delete.
        if (failed(findGameInstanceId(binary.c_str(), &guid)))
            return statusFromError(kErrorNotFound);
        // A record whose id names nothing (damaged) would block every later /add.
        if (isZeroGuid(guid))
            return unregisterDamagedGame(binary.c_str());
        const Status removed = unregisterGame(&guid);
        const Status folders = removeGameTaskFolders(guid);
        return failed(removed) ? removed : folders;
    }
    status = registerGame(binary.c_str(), installFolder.data(), 3, &guid);
    if (failed(status))
        return status;
    return installGameTasks(gexml.c_str(), launch.c_str(), guid);
}

} // namespace

Status runGameExplorerAction(bool remove, const std::string& gexml, const std::string& launch)
{
    // One store for the whole action: what it checked is what every step writes in.
    cStore store;
    if (store.refused())
        return kAccessDenied;
    const Status status = runAction(remove, gexml, launch);
    // A refusal on the way (a folder swapped for a link while being made) fails the
    // action, whatever the steps that ignore their own failures returned.
    return store.refused() ? kAccessDenied : status;
}

extern "C" int32_t GameExplorer(void*, void*, const char*, int32_t)
{
    try {
        bool add = false;
        bool remove = false;
        std::string gexml;
        std::string launch;
        const int parsed = parseCommandLine(processCommandLine(), add, remove, gexml, launch);
        if (!isCommandAccepted(parsed, add, remove, gexml, launch)) {
            messageBox(L"Not enough parameters to proceed this action!", L"Error");
            return kInvalidArg;
        }
        return runGameExplorerAction(remove, gexml, launch);
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (...) {
        return kFail;
    }
}
