/*
 * Keeps the list of registered games as one record file per game, named after the game's braced
 * GUID with a ".game" extension, in a "gameexplorer" folder under the store root. create refuses
 * when COM is not initialised or the switches report the service as absent; the same switch also
 * decides access checks and forced add failures. addGame, removeGame and removeDamagedGames change
 * that folder and journal each change. games reads every record back, skipping any record that
 * cannot be read.
 */
#include "platform/winshell/cGameExplorer.h"

#include "platform/winshell/com.h"
#include "platform/winshell/recordFile.h"
#include "platform/winshell/store.h"
#include "platform/winshell/switches.h"
#include "platform/winshell/text.h"

#include <cwctype>
#include <map>

namespace platform::winshell {

namespace fs = std::filesystem;

namespace {

// Empty when the store is refused.
fs::path listFolder()
{
    const fs::path root = storeRoot();
    return root.empty() ? root : root / "gameexplorer";
}

std::wstring textOf(const cGuid& guid)
{
    // 64 wide characters hold the 38-character braced form plus its terminator.
    wchar_t buffer[64];
    guidToText(guid, buffer, 64);
    return buffer;
}

bool isZero(const cGuid& guid)
{
    // True only when every field and every byte is zero; addGame then creates a new GUID.
    if (guid.data1 || guid.data2 || guid.data3)
        return false;
    for (const uint8_t b : guid.data4) {
        if (b)
            return false;
    }
    return true;
}

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with at least one digit that is not 0.
bool isUsableId(const std::wstring& id)
{
    // A 38-character braced form with hyphens at positions 9, 14, 19 and 24 and hex digits
    // elsewhere.
    if (id.size() != 38 || id.front() != L'{' || id.back() != L'}')
        return false;
    bool nonZero = false;
    for (size_t i = 1; i < 37; ++i) {
        const wchar_t c = id[i];
        if (i == 9 || i == 14 || i == 19 || i == 24) {
            if (c != L'-')
                return false;
        } else if (!std::iswxdigit(c) || c > 0x7F) {
            return false;
        } else if (c != L'0') {
            nonZero = true;
        }
    }
    return nonZero;
}

// The game records of the list folder, in name order.
std::vector<fs::path> recordFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const platform::FolderEntry& entry : storeFolderEntries(folder)) {
        // Only plain files with a ".game" extension count; subfolders and other files are ignored.
        if (!entry.isFolder && fs::path(entry.name).extension() == ".game")
            files.push_back(folder / entry.name);
    }
    return files;
}

} // namespace

Status cGameExplorer::create(std::unique_ptr<cGameExplorer>& explorer)
{
    // Reset first, so every failure returns with explorer empty.
    explorer.reset();
    if (!comIsInitialized())
        return kNotInitialized;
    if (gameExplorerMode() == eGameExplorerMode::absent)
        return kClassNotRegistered;
    explorer = std::make_unique<cGameExplorer>();
    return kOk;
}

Status cGameExplorer::verifyAccess(const std::wstring& binaryPath, bool& hasAccess) const
{
    if (binaryPath.empty())
        return kInvalidArg;
    // The switch mode alone decides the answer; the path is not looked at on disk.
    hasAccess = gameExplorerMode() != eGameExplorerMode::denyAccess;
    return kOk;
}

Status cGameExplorer::addGame(const std::wstring& binaryPath, const std::wstring& installFolder, int scope,
                              cGuid& guid) const
{
    // Only scope values 2 and 3 are accepted.
    if (binaryPath.empty() || installFolder.empty() || (scope != 2 && scope != 3))
        return kInvalidArg;
    if (gameExplorerMode() == eGameExplorerMode::failAdd)
        return kFail;
    // A record with exactly the same binary path blocks the add, checked before any GUID is chosen
    // or file written.
    for (const cGameRecord& game : games()) {
        if (game.binaryPath == binaryPath)
            return statusFromError(kErrorAlreadyExists);
    }
    // guid is both input and output: it is written back only when the record has been written.
    cGuid chosen = guid;
    if (isZero(chosen))
        createGuid(chosen);
    const std::wstring id = textOf(chosen);
    const fs::path folder = listFolder();
    const fs::path file = folder / (toUtf8(id) + ".game");
    // The folder is checked against the store root before makeStoreFolders can create anything.
    if (folder.empty() || !isInsideRoot(folder))
        return kAccessDenied;
    // A folder that cannot be made fails the record's write, which says so.
    makeStoreFolders(folder);
    // An existing entry for the same GUID is reported as already existing and is never
    // overwritten.
    if (storeEntry(file) != eStoreEntry::none)
        return statusFromError(kErrorAlreadyExists);
    const cRecord record = {{L"InstanceID", id},
                            {L"GDFBinaryPath", binaryPath},
                            {L"GameInstallPath", installFolder},
                            {L"InstallScope", std::to_wstring(scope)}};
    if (!writeRecord(file, record))
        return statusFromError(kErrorWriteFault);
    guid = chosen;
    journal("gameexplorer add " + toUtf8(id));
    return kOk;
}

Status cGameExplorer::removeGame(const cGuid& guid) const
{
    const std::wstring id = textOf(guid);
    const fs::path folder = listFolder();
    if (folder.empty())
        return kAccessDenied;
    const fs::path file = folder / (toUtf8(id) + ".game");
    // Only a plain file counts; a folder of that name gives "not found".
    if (storeEntry(file) != eStoreEntry::file)
        return statusFromError(kErrorNotFound);
    if (!removeStoreEntry(file))
        return kAccessDenied;
    journal("gameexplorer remove " + toUtf8(id));
    return kOk;
}

Status cGameExplorer::removeDamagedGames(const std::wstring& binaryPath) const
{
    const fs::path folder = listFolder();
    if (folder.empty() || storeEntry(folder) != eStoreEntry::folder)
        return statusFromError(kErrorNotFound);
    std::vector<fs::path> damaged;
    for (const fs::path& file : recordFiles(folder)) {
        std::map<std::wstring, std::wstring> values;
        if (!readRecord(file, values))
            continue;
        // operator[] yields an empty string for a missing key, so a record without an InstanceID
        // fails isUsableId and counts as damaged.
        if (values[L"GDFBinaryPath"] == binaryPath && !isUsableId(values[L"InstanceID"]))
            damaged.push_back(file);
    }
    if (damaged.empty())
        return statusFromError(kErrorNotFound);
    // Removal stops at the first failure; records removed before it stay removed and journalled.
    for (const fs::path& file : damaged) {
        if (!removeStoreEntry(file))
            return kAccessDenied;
        journal("gameexplorer remove damaged " + file.filename().string());
    }
    return kOk;
}

std::vector<cGameRecord> cGameExplorer::games()
{
    std::vector<cGameRecord> list;
    const fs::path folder = listFolder();
    if (folder.empty())
        return list;
    for (const fs::path& file : recordFiles(folder)) {
        std::map<std::wstring, std::wstring> values;
        if (!readRecord(file, values))
            continue;
        cGameRecord game;
        game.instanceId = values[L"InstanceID"];
        game.binaryPath = values[L"GDFBinaryPath"];
        game.installPath = values[L"GameInstallPath"];
        try {
            // A missing or non-numeric value makes stoi throw, and an out-of-range one does too;
            // both give scope 0. A leading number with trailing text, such as "3x", still gives 3.
            game.scope = std::stoi(values[L"InstallScope"]);
        } catch (const std::exception&) {
            game.scope = 0;
        }
        list.push_back(game);
    }
    return list;
}

} // namespace platform::winshell
