#include "gameexplorer/gameExplorerEntry.h"

#include "gameexplorer/boundedFormat.h"
#include "gameexplorer/cCommandOptions.h"
#include "gameexplorer/gameRegistration.h"
#include "gameexplorer/guidText.h"
#include "gameexplorer/limits.h"
#include "gameexplorer/taskShortcuts.h"
#include "gameexplorer/winshell/cRegistrationStore.h"
#include "gameexplorer/winshell/process.h"
#include "gameexplorer/winshell/text.h"
#include "gameexplorer/winshell/windowsPath.h"
#include "platform/text/sayMessage.h"

#include <csignal>
#include <new>
#include <vector>

using namespace winshell;

namespace {
// Any object of this library: its address names the library's own file.
const char kModuleAnchor = 0;

// A file-size limit would end the installer on the first write without a word; ignored,
// the write fails with EFBIG, which the library says and cleans up after.
class cFileSizeSignalIgnored {
public:
    cFileSizeSignalIgnored()
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        m_kept = ::sigaction(SIGXFSZ, &ignore, &m_before) == 0;
    }
    ~cFileSizeSignalIgnored()
    {
        if (m_kept)
            ::sigaction(SIGXFSZ, &m_before, nullptr);
    }
    cFileSizeSignalIgnored(const cFileSizeSignalIgnored&) = delete;
    cFileSizeSignalIgnored& operator=(const cFileSizeSignalIgnored&) = delete;

private:
    struct sigaction m_before {};
    bool m_kept = false;
};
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

Status runAction(cRegistrationStore& store, bool remove, const std::string& gexml, const std::string& launch)
{
    const std::wstring here = currentDirectory(store);
    std::vector<wchar_t> installFolder(kPathChars);
    Status status = formatBounded(installFolder.data(), installFolder.size(), L"%s\\", here);
    if (failed(status)) {
        platform::sayMessage("hearthkey", "the working folder's path is too long for the install folder");
        return status;
    }
    const std::wstring binary = moduleFileName(store, &kModuleAnchor);
    if (binary.empty() || binary.size() >= kPathChars) {
        platform::sayMessage("hearthkey", binary.empty() ? "the library's own file cannot be found"
                                                         : "the library's own path is too long: " + toUtf8(binary));
        return binary.empty() ? kFail : kInsufficientBuffer;
    }
    cGuid guid;

    if (remove) {
        // A record whose id names nothing, or that cannot be read at all, would block
        // every later /add; an unreadable one may be this game's, so its shortcuts go too.
        const Status damaged = unregisterDamagedGame(store, binary.c_str());
        const bool anyDamaged = damaged != statusFromError(kErrorNotFound);
        std::vector<cGuid> ids;
        const bool found = !failed(findGameInstanceIds(store, binary.c_str(), ids));
        // Without a registered game there is nothing of ours to delete.
        if (!found && !anyDamaged) {
            platform::sayMessage("hearthkey", "the game is not registered: no record names " + toUtf8(binary));
            return statusFromError(kErrorNotFound);
        }
        // Every step runs; the first failure is the call's.
        Status result = anyDamaged ? damaged : kOk;
        const auto keep = [&result](Status step) {
            if (failed(step) && !failed(result))
                result = step;
        };
        for (const cGuid& id : ids) {
            if (isZeroGuid(id))
                continue;
            // The shortcuts before the record: a removal cut short in between leaves the
            // record, and the next /remove finishes the job.
            const Status folders = removeGameTaskFolders(store, id);
            keep(folders);
            if (failed(folders))
                platform::sayMessage("hearthkey", "the game's registration stays while its task shortcuts stay: "
                                                  "/remove finishes the job once they can go");
            else
                keep(unregisterGame(store, &id));
        }
        return result;
    }
    status = registerGame(store, binary.c_str(), installFolder.data(), 3, &guid);
    if (failed(status))
        return status;
    return installGameTasks(store, gexml.c_str(), launch.c_str(), guid);
}

} // namespace

Status runGameExplorerAction(bool remove, const std::string& gexml, const std::string& launch)
{
    const cFileSizeSignalIgnored fileSizeSignal;
    // One store for the whole action: what it checked is what every step writes in.
    cRegistrationStore store;
    if (store.refused())
        return kAccessDenied;
    store.holdForTheCall();
    const Status status = runAction(store, remove, gexml, launch);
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
            // An installer runs this library: the words go to its standard error, never a window.
            platform::sayMessage("Error", "Not enough parameters to proceed this action!");
            return kInvalidArg;
        }
        return runGameExplorerAction(remove, gexml, launch);
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (...) {
        return kFail;
    }
}
