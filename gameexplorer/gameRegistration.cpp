#include "gameexplorer/gameRegistration.h"

#include "gameexplorer/boundedFormat.h"
#include "gameexplorer/guidText.h"
#include "gameexplorer/limits.h"
#include "gameexplorer/taskShortcuts.h"
#include "gameexplorer/winshell/cGameExplorer.h"
#include "gameexplorer/winshell/cRegistryKey.h"
#include "gameexplorer/winshell/cWmiConnection.h"
#include "gameexplorer/winshell/com.h"
#include "gameexplorer/winshell/shellFolders.h"
#include "gameexplorer/winshell/text.h"
#include "platform/text/sayMessage.h"

#include <cwchar>
#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace winshell;

namespace {

const wchar_t* const kUserUpgradeList =
    L"Software\\Classes\\Software\\Microsoft\\Windows\\CurrentVersion\\GameUX\\GamesToFindOnWindowsUpgrade";
const wchar_t* const kMachineUpgradeList =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\GameUX\\GamesToFindOnWindowsUpgrade";

// Initialises COM for one operation and undoes it at the end when it worked.
class cComScope {
public:
    cComScope() : m_status(comInitialize()) {}
    ~cComScope()
    {
        if (!failed(m_status))
            comUninitialize();
    }
    cComScope(const cComScope&) = delete;
    cComScope& operator=(const cComScope&) = delete;

private:
    Status m_status;
};

Status setTextValue(const cRegistryKey& key, const wchar_t* name, const std::wstring& text)
{
    const std::u16string units = toUtf16(text);
    // The terminator is stored with the text.
    const auto byteSize = static_cast<uint32_t>(2 * units.size() + 2);
    return statusFromError(key.setString(name, units, byteSize));
}

Status addToUpgradeList(cRegistrationStore& store, const std::wstring& binary, const std::wstring& install, int scope,
                        cGuid& guid, Status creationStatus)
{
    const eHive hive = scope == 2 ? eHive::currentUser : eHive::localMachine;
    cRegistryKey list;
    if (cRegistryKey::create(store, hive, scope == 2 ? kUserUpgradeList : kMachineUpgradeList, list) != kErrorSuccess)
        return creationStatus;
    if (isZeroGuid(guid))
        createGuid(guid);
    wchar_t guidText[kGuidTextChars];
    Status result = writeGuidText(guid, guidText, kGuidTextChars);
    if (!failed(result)) {
        // Success is the GUID writer's count of characters, terminator included (39).
        result = static_cast<Status>(std::wcslen(guidText) + 1);
        cRegistryKey game;
        Status written = statusFromError(list.createSubKey(guidText, game));
        if (!failed(written))
            written = setTextValue(game, L"GDFBinaryPath", binary);
        if (!failed(written))
            written = setTextValue(game, L"GameInstallPath", install);
        if (failed(written))
            result = written;
        game.close();
    }
    list.close();
    return result;
}

} // namespace

Status registerGame(cRegistrationStore& store, const wchar_t* binaryPath, const wchar_t* installFolder, int scope,
                    cGuid* guid)
{
    if (!binaryPath || !installFolder || !guid)
        return kInvalidArg;
    std::wstring binary;
    std::wstring install;
    try {
        binary = binaryPath;
        install = installFolder;
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
    if (binary.size() >= kPathChars || install.size() >= kPathChars)
        return kInsufficientBuffer;

    cComScope com;
    std::unique_ptr<cGameExplorer> explorer;
    Status result = cGameExplorer::create(store, explorer);
    if (explorer) {
        bool hasAccess = false;
        result = explorer->verifyAccess(binary, hasAccess);
        if (!failed(result) && !hasAccess) {
            platform::sayMessage("hearthkey",
                                 "the game list refused access to " + toUtf8(binary) + ": the game is not added");
            result = kAccessDenied;
        } else if (!failed(result)) {
            result = explorer->addGame(binary, install, scope, *guid);
            if (failed(result))
                findGameInstanceId(store, binary.c_str(), guid);
        }
        return result;
    }
    return addToUpgradeList(store, binary, install, scope, *guid, result);
}

Status unregisterGame(cRegistrationStore& store, const cGuid* guid)
{
    if (!guid || isZeroGuid(*guid))
        return kInvalidArg;
    cComScope com;
    std::unique_ptr<cGameExplorer> explorer;
    cGameExplorer::create(store, explorer);
    if (explorer)
        return explorer->removeGame(*guid);
    wchar_t guidText[kGuidTextChars];
    if (failed(writeGuidText(*guid, guidText, kGuidTextChars)))
        return kOk;
    // Both hives, whatever scope the game was added with.
    wchar_t key[kKeyChars];
    if (!failed(formatBounded(key, kKeyChars, L"%s\\%s", kUserUpgradeList, guidText)))
        cRegistryKey::deleteTree(store, eHive::currentUser, key);
    if (!failed(formatBounded(key, kKeyChars, L"%s\\%s", kMachineUpgradeList, guidText)))
        cRegistryKey::deleteTree(store, eHive::localMachine, key);
    return kOk;
}

Status unregisterDamagedGame(cRegistrationStore& store, const wchar_t* binaryPath, std::vector<cGuid>& ids)
{
    if (!binaryPath)
        return kInvalidArg;
    cComScope com;
    std::unique_ptr<cGameExplorer> explorer;
    cGameExplorer::create(store, explorer);
    if (!explorer)
        return statusFromError(kErrorNotFound);
    std::vector<std::string> names;
    const Status status = explorer->removeDamagedGames(binaryPath, names);
    for (const std::string& name : names) {
        cGuid id;
        if (!failed(parseGuidString(fromUtf8(name).c_str(), id)) && !isZeroGuid(id))
            ids.push_back(id);
    }
    return status;
}

Status escapeQueryText(const wchar_t* text, wchar_t* out, size_t size)
{
    if (!text || !out || size == 0)
        return kInvalidArg;
    size_t at = 0;
    for (const wchar_t* c = text; *c; ++c) {
        const bool doubled = *c == L'\\' || *c == L'"';
        if (at + (doubled ? 2 : 1) >= size) {
            out[0] = L'\0';
            return kInsufficientBuffer;
        }
        if (doubled)
            out[at++] = L'\\';
        out[at++] = *c;
    }
    out[at] = L'\0';
    return kOk;
}

Status formatInstanceQuery(const wchar_t* binaryPath, wchar_t* query, size_t size)
{
    std::vector<wchar_t> escaped(kEscapedPathChars);
    const Status status = escapeQueryText(binaryPath, escaped.data(), escaped.size());
    if (failed(status))
        return status;
    return formatBounded(query, size, L"SELECT * FROM GAME WHERE GDFBinaryPath = \"%s\"", escaped.data());
}

Status findGameInstanceId(cRegistrationStore& store, const wchar_t* binaryPath, cGuid* guid)
{
    if (!binaryPath)
        return kFail;
    cComScope com;
    std::unique_ptr<cWmiConnection> services;
    if (failed(cWmiConnection::connect(store, L"\\\\.\\root\\cimv2\\Applications\\Games", services)))
        return kFail;
    // NTLM, no authorisation, call level, impersonate.
    services->setProxyBlanket(10, 0, 3, 3);
    std::vector<wchar_t> query(kQueryChars);
    if (failed(formatInstanceQuery(binaryPath, query.data(), query.size())))
        return kFail;
    std::vector<cWmiObject> games;
    if (failed(services->execQuery(L"WQL", query.data(), games)) || games.empty())
        return kFail;
    const auto id = games.front().find(L"InstanceID");
    if (id == games.front().end())
        return kFail;
    if (guid)
        parseGuidString(id->second.c_str(), *guid);
    return kOk;
}

Status removeGameTaskFolders(cRegistrationStore& store, const cGuid& guid, eRemovalWords words)
{
    if (isZeroGuid(guid))
        return kInvalidArg;
    std::wstring local;
    std::wstring shared;
    Status status = gameTaskFolder(kFolderLocalAppData, guid, local);
    if (failed(status))
        return status;
    status = gameTaskFolder(kFolderCommonAppData, guid, shared);
    if (failed(status))
        return status;
    Status result = kOk;
    for (const std::wstring& folder : {local, shared}) {
        std::string why;
        const uint32_t error = shellDeleteTree(store, folder, &why);
        if (error == kErrorSuccess && words == eRemovalWords::eachSaid)
            platform::sayMessage("hearthkey", "removed the task shortcuts in " + toUtf8(folder));
        if (error != kErrorSuccess && error != kErrorFileNotFound) {
            platform::sayMessage("hearthkey", "the task shortcuts in " + toUtf8(folder) + " stay: " + why);
            result = statusFromError(error);
        }
    }
    return result;
}
