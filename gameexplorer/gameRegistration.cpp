/*
 * Registers a game with the system's game list and removes it again, falling back to the
 * registry's upgrade lists when the game-list class is not registered. registerGame,
 * unregisterGame and unregisterDamagedGame each open a COM scope and try cGameExplorer first. When
 * it cannot be created, the upgrade-list path runs: upgradeKeys sorts every key of both hives into
 * game, other, damaged or empty. The add path refuses while any key is damaged and finishes a
 * half-made registration under its existing id. Removal deletes task-shortcut folders before
 * records, so a removal cut short can be finished by the next one. Instance ids come from a WMI
 * query on the escaped binary path.
 */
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
    // The result of the initialisation is kept so that the destructor can tell whether there is
    // anything to undo.
    cComScope() : m_status(comInitialize()) {}
    ~cComScope()
    {
        // Uninitialising only after a successful initialise keeps the two calls paired; a failed
        // initialise must not be undone.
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
    // For example, text of 4 UTF-16 units is stored as 10 bytes: 8 for the text and 2 for the
    // terminator.
    return statusFromError(key.setString(name, units, byteSize));
}

const wchar_t* upgradeList(eHive hive)
{
    return hive == eHive::currentUser ? kUserUpgradeList : kMachineUpgradeList;
}

// A key of an upgrade list: this game's, another's, one that cannot be read or names no
// game (damaged), or one a call cut short right after making it (empty).
enum class eKeyKind { game, other, damaged, empty };

// One key found under an upgrade list. The key's name is the game id, and why holds a reason that
// can be shown when the key is damaged.
struct cUpgradeKey {
    eHive hive = eHive::currentUser;
    std::wstring id;
    eKeyKind kind = eKeyKind::other;
    bool hasInstall = false;
    std::string why;

    // The key's path below the hive: the list's path, a backslash, then the id.
    std::wstring subKey() const { return std::wstring(upgradeList(hive)) + L"\\" + id; }
    std::string shown(cRegistrationStore& store) const
    {
        return cRegistryKey::hostPath(store, hive, subKey()).string();
    }
};

// Lists every key of the current-user list, then of the local-machine list. The binary path is
// read only to tell this game's keys from other games' keys.
std::vector<cUpgradeKey> upgradeKeys(cRegistrationStore& store, const std::wstring& binary)
{
    std::vector<cUpgradeKey> keys;
    for (const eHive hive : {eHive::currentUser, eHive::localMachine}) {
        for (const std::wstring& id : cRegistryKey::subKeyNames(store, hive, upgradeList(hive))) {
            cUpgradeKey key;
            key.hive = hive;
            key.id = id;
            std::u16string path;
            const cRegistryKey::eRead read =
                cRegistryKey::readValue(store, hive, key.subKey(), L"GDFBinaryPath", path, &key.why);
            cGuid guid;
            if (read == cRegistryKey::eRead::read) {
                // The order of the tests matters. A path naming another binary makes the key
                // other, even if its name is not a GUID. A matching path with a name that is not a
                // nonzero GUID makes it damaged.
                key.kind = fromUtf16(path) != binary                                       ? eKeyKind::other
                           : failed(parseGuidString(id.c_str(), guid)) || isZeroGuid(guid) ? eKeyKind::damaged
                                                                                           : eKeyKind::game;
                if (key.kind == eKeyKind::damaged)
                    key.why = "its name is no game's id";
                std::u16string install;
                // The install path is looked at only for keys whose binary path could be read.
                // That lets the add path fill in a value that a cut-short add left out.
                key.hasInstall = cRegistryKey::readValue(store, hive, key.subKey(), L"GameInstallPath", install) ==
                                 cRegistryKey::eRead::read;
            } else if (read == cRegistryKey::eRead::missing && cRegistryKey::holdsNothing(store, hive, key.subKey())) {
                key.kind = eKeyKind::empty;
            } else {
                key.kind = eKeyKind::damaged;
                if (read == cRegistryKey::eRead::missing)
                    key.why = "it names no game";
                else
                    key.why = "its value GDFBinaryPath cannot be read: " + key.why;
            }
            keys.push_back(key);
        }
    }
    return keys;
}

// Keys a call cut short right after making them, or while removing them, hold nothing of
// anyone's. True when one was removed.
bool removeEmptyKeys(cRegistrationStore& store, const std::vector<cUpgradeKey>& keys)
{
    bool any = false;
    for (const cUpgradeKey& key : keys) {
        // Only a deletion that succeeds is reported or counted. A key that cannot be deleted is
        // left in place without a word.
        if (key.kind == eKeyKind::empty && cRegistryKey::deleteTree(store, key.hive, key.subKey()) == kErrorSuccess) {
            platform::sayMessage("hearthkey",
                                 "removed the empty registry key " + key.shown(store) + " a call cut short left");
            any = true;
        }
    }
    return any;
}

Status addToUpgradeList(cRegistrationStore& store, const std::wstring& binary, const std::wstring& install, int scope,
                        cGuid& guid)
{
    // The same rules as the game list's: one registration per game, and a key that cannot
    // be read may be this game's.
    const std::vector<cUpgradeKey> keys = upgradeKeys(store, binary);
    bool anyDamaged = false;
    for (const cUpgradeKey& key : keys) {
        if (key.kind == eKeyKind::damaged) {
            platform::sayMessage("hearthkey",
                                 "the upgrade list's key " + key.shown(store) + " cannot be read: " + key.why);
            anyDamaged = true;
        }
    }
    // The refusal comes before any write, so a damaged list is never added to.
    if (anyDamaged) {
        platform::sayMessage("hearthkey", "the game is not added while a key of the upgrade list cannot be read: it "
                                          "may be this game's (/remove clears it)");
        return statusFromError(kErrorFileCorrupt);
    }
    // The keys are not read again after this. An empty key never has kind game, so the search
    // below is unaffected.
    removeEmptyKeys(store, keys);
    // A scope of 2 selects the current user; any other value selects the local machine.
    const eHive hive = scope == 2 ? eHive::currentUser : eHive::localMachine;
    for (const cUpgradeKey& key : keys) {
        if (key.kind != eKeyKind::game)
            continue;
        // An add cut short after the key: this one finishes it, under the same id.
        platform::sayMessage("hearthkey", "the game is already registered (" + key.shown(store) +
                                              "): what its registration misses is made");
        // Kind game already proves that the id parses to a nonzero GUID, so the caller's guid
        // becomes that id and the status can be ignored.
        parseGuidString(key.id.c_str(), guid);
        // Only a missing install path is written. An install path that is already there is kept
        // even if it differs from the new one.
        if (!key.hasInstall) {
            cRegistryKey game;
            Status written = statusFromError(cRegistryKey::create(store, key.hive, key.subKey(), game));
            if (!failed(written))
                written = setTextValue(game, L"GameInstallPath", install);
            if (failed(written))
                return written;
        }
        // This is the same positive count that a fresh add returns: the id's length plus one.
        // Callers therefore cannot tell finishing an add from making a new one.
        return static_cast<Status>(key.id.size() + 1);
    }
    cRegistryKey list;
    if (const uint32_t error = cRegistryKey::create(store, hive, upgradeList(hive), list))
        return statusFromError(error);
    // A nonzero GUID passed in by the caller is kept. Only a zero GUID gets a fresh one.
    if (isZeroGuid(guid))
        createGuid(guid);
    wchar_t guidText[kGuidTextChars];
    Status result = writeGuidText(guid, guidText, kGuidTextChars);
    if (!failed(result)) {
        // Success is the GUID writer's count of characters, terminator included (39).
        result = static_cast<Status>(std::wcslen(guidText) + 1);
        cRegistryKey game;
        Status written = statusFromError(list.createSubKey(guidText, game));
        // The path first: a key cut short after it is found, and finished, by the next call.
        if (!failed(written))
            written = setTextValue(game, L"GDFBinaryPath", binary);
        if (!failed(written))
            written = setTextValue(game, L"GameInstallPath", install);
        if (failed(written)) {
            // A failed add leaves no half key behind.
            const std::wstring made = std::wstring(upgradeList(hive)) + L"\\" + guidText;
            if (cRegistryKey::deleteTree(store, hive, made) == kErrorSuccess)
                platform::sayMessage("hearthkey", "the game is not added: its registry key " +
                                                      cRegistryKey::hostPath(store, hive, made).string() +
                                                      " is taken away again");
            result = written;
        }
        game.close();
    }
    list.close();
    return result;
}

} // namespace

// Null arguments are rejected, and paths of kPathChars characters or more are refused before any
// COM or registry work.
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
    // Once the game list exists, its outcome is final. The upgrade lists are used only when its
    // class is not registered.
    if (explorer) {
        bool hasAccess = false;
        result = explorer->verifyAccess(binary, hasAccess);
        if (!failed(result) && !hasAccess) {
            platform::sayMessage("hearthkey",
                                 "the game list refused access to " + toUtf8(binary) + ": the game is not added");
            result = kAccessDenied;
        } else if (!failed(result)) {
            result = explorer->addGame(binary, install, scope, *guid);
            // After a failed add, guid is set to the id of any record already made for this
            // binary, while the failure is still returned.
            if (failed(result))
                findGameInstanceId(store, binary.c_str(), guid);
        }
        return result;
    }
    if (result != kClassNotRegistered)
        return result;
    return addToUpgradeList(store, binary, install, scope, *guid);
}

Status unregisterGame(cRegistrationStore& store, const cGuid* guid)
{
    // A zero GUID names no game, so nothing is looked up for it.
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

// Returns the not-found status when nothing damaged or empty was found. The entry code relies on
// this value to decide whether anything was there.
Status unregisterDamagedGame(cRegistrationStore& store, const wchar_t* binaryPath)
{
    if (!binaryPath)
        return kInvalidArg;
    // The task folders a name points to go before the record or key: cut short, the next
    // removal still finds both.
    const auto removeFoldersOf = [&store](const std::wstring& name) {
        cGuid id;
        // A name that is not a nonzero GUID points to no task folders. It counts as done, so its
        // key can still be deleted.
        if (failed(parseGuidString(name.c_str(), id)) || isZeroGuid(id))
            return true;
        return !failed(removeGameTaskFolders(store, id, eRemovalWords::eachSaid));
    };
    cComScope com;
    std::unique_ptr<cGameExplorer> explorer;
    cGameExplorer::create(store, explorer);
    if (explorer)
        return explorer->removeDamagedGames(
            binaryPath, [&removeFoldersOf](const std::string& name) { return removeFoldersOf(fromUtf8(name)); });
    const std::vector<cUpgradeKey> keys = upgradeKeys(store, binaryPath);
    // A removal cut short in a key's folder left it empty: taking it away finishes that job.
    Status result = removeEmptyKeys(store, keys) ? kOk : statusFromError(kErrorNotFound);
    for (const cUpgradeKey& key : keys) {
        if (key.kind != eKeyKind::damaged)
            continue;
        const std::string shown = key.shown(store);
        platform::sayMessage("hearthkey", "the upgrade list's key " + shown + " cannot be read: " + key.why);
        // Only not-found is turned into kOk here. An earlier kAccessDenied stays the result even
        // if later keys are removed.
        if (result == statusFromError(kErrorNotFound))
            result = kOk;
        if (!removeFoldersOf(key.id)) {
            platform::sayMessage("hearthkey",
                                 "the damaged key " + shown + " stays while what its name points to stays");
            result = kAccessDenied;
        } else if (cRegistryKey::deleteTree(store, key.hive, key.subKey()) != kErrorSuccess) {
            result = kAccessDenied;
        } else {
            platform::sayMessage("hearthkey", "removed the damaged key " + shown);
        }
    }
    return result;
}

// Backslashes and double quotes each get a backslash in front. The check keeps room for the
// terminator. With size 5, the text a"b needs 4 characters plus the terminator and fits; with size
// 4, the test for b (3 + 1 >= 4) fails and the output is emptied.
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
    // The escaped text gets its own buffer of kEscapedPathChars characters. A path that is
    // escaped, and so may grow, is refused here rather than cut short.
    std::vector<wchar_t> escaped(kEscapedPathChars);
    const Status status = escapeQueryText(binaryPath, escaped.data(), escaped.size());
    if (failed(status))
        return status;
    return formatBounded(query, size, L"SELECT * FROM GAME WHERE GDFBinaryPath = \"%s\"", escaped.data());
}

// guid may be null, in which case only the status is returned. On success, the first id found is
// the one given back.
Status findGameInstanceId(cRegistrationStore& store, const wchar_t* binaryPath, cGuid* guid)
{
    std::vector<cGuid> ids;
    const Status status = findGameInstanceIds(store, binaryPath, ids);
    if (!failed(status) && guid)
        *guid = ids.front();
    return status;
}

Status findGameInstanceIds(cRegistrationStore& store, const wchar_t* binaryPath, std::vector<cGuid>& ids)
{
    // ids is cleared first, so any failure leaves it empty. Every failure, whether in connecting,
    // building the query or running it, becomes kFail.
    ids.clear();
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
    for (const cWmiObject& game : games) {
        const auto id = game.find(L"InstanceID");
        // Result objects without an InstanceID are skipped. If none has one, the call fails.
        if (id == game.end())
            continue;
        cGuid guid;
        parseGuidString(id->second.c_str(), guid);
        ids.push_back(guid);
    }
    return ids.empty() ? kFail : kOk;
}

Status removeGameTaskFolders(cRegistrationStore& store, const cGuid& guid, eRemovalWords words)
{
    if (isZeroGuid(guid))
        return kInvalidArg;
    std::wstring local;
    std::wstring shared;
    // Both folder paths are worked out before anything is deleted, so a failure here removes
    // nothing.
    Status status = gameTaskFolder(kFolderLocalAppData, guid, local);
    if (failed(status))
        return status;
    status = gameTaskFolder(kFolderCommonAppData, guid, shared);
    if (failed(status))
        return status;
    Status result = kOk;
    // Both folders are always tried. A folder that is already gone counts as removed, and when
    // both deletions fail, the shared folder's error is the one returned.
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
