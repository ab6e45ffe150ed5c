#include "platform/winshell/cGameExplorer.h"

#include "platform/winshell/com.h"
#include "platform/winshell/recordFile.h"
#include "platform/winshell/store.h"
#include "platform/winshell/switches.h"
#include "platform/winshell/text.h"

#include <cwctype>
#include <map>
#include <system_error>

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
    wchar_t buffer[64];
    guidToText(guid, buffer, 64);
    return buffer;
}

bool isZero(const cGuid& guid)
{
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

} // namespace

Status cGameExplorer::create(std::unique_ptr<cGameExplorer>& explorer)
{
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
    hasAccess = gameExplorerMode() != eGameExplorerMode::denyAccess;
    return kOk;
}

Status cGameExplorer::addGame(const std::wstring& binaryPath, const std::wstring& installFolder, int scope,
                              cGuid& guid) const
{
    if (binaryPath.empty() || installFolder.empty() || (scope != 2 && scope != 3))
        return kInvalidArg;
    if (gameExplorerMode() == eGameExplorerMode::failAdd)
        return kFail;
    for (const cGameRecord& game : games()) {
        if (game.binaryPath == binaryPath)
            return statusFromError(kErrorAlreadyExists);
    }
    cGuid chosen = guid;
    if (isZero(chosen))
        createGuid(chosen);
    const std::wstring id = textOf(chosen);
    const fs::path folder = listFolder();
    const fs::path file = folder / (toUtf8(id) + ".game");
    if (folder.empty() || !isInsideRoot(folder))
        return kAccessDenied;
    // A folder that cannot be made fails the record's write, which says so.
    makeStoreFolders(folder);
    std::error_code error;
    if (fs::exists(file, error))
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
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        return statusFromError(kErrorNotFound);
    if (!fs::remove(file, error) || error)
        return kAccessDenied;
    journal("gameexplorer remove " + toUtf8(id));
    return kOk;
}

Status cGameExplorer::removeDamagedGames(const std::wstring& binaryPath) const
{
    std::error_code error;
    const fs::path folder = listFolder();
    if (!fs::is_directory(folder, error))
        return statusFromError(kErrorNotFound);
    std::vector<fs::path> damaged;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::map<std::wstring, std::wstring> values;
        if (entry.path().extension() != ".game" || !readRecord(entry.path(), values))
            continue;
        if (values[L"GDFBinaryPath"] == binaryPath && !isUsableId(values[L"InstanceID"]))
            damaged.push_back(entry.path());
    }
    if (damaged.empty())
        return statusFromError(kErrorNotFound);
    for (const fs::path& file : damaged) {
        if (!fs::remove(file, error) || error)
            return kAccessDenied;
        journal("gameexplorer remove damaged " + file.filename().string());
    }
    return kOk;
}

std::vector<cGameRecord> cGameExplorer::games()
{
    std::vector<cGameRecord> list;
    std::error_code error;
    const fs::path folder = listFolder();
    if (!fs::is_directory(folder, error))
        return list;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".game")
            continue;
        std::map<std::wstring, std::wstring> values;
        if (!readRecord(entry.path(), values))
            continue;
        cGameRecord game;
        game.instanceId = values[L"InstanceID"];
        game.binaryPath = values[L"GDFBinaryPath"];
        game.installPath = values[L"GameInstallPath"];
        try {
            game.scope = std::stoi(values[L"InstallScope"]);
        } catch (const std::exception&) {
            game.scope = 0;
        }
        list.push_back(game);
    }
    return list;
}

} // namespace platform::winshell
