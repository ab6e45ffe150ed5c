/*
 * Keeps the shell's game list as one record file per game, named after its instance id, in the
 * store's gameexplorer folder, reached only through cRegistrationStore. readGames is the shared
 * reader that addGame and removeDamagedGames run first; it splits the folder into readable games
 * and unreadable files. Each change that succeeds is appended to the store's journal, and faults
 * are said on standard error rather than returned as text.
 */
#include "gameexplorer/winshell/cGameExplorer.h"

#include "gameexplorer/winshell/cRegistrationStore.h"
#include "gameexplorer/winshell/com.h"
#include "gameexplorer/winshell/recordFile.h"
#include "gameexplorer/winshell/switches.h"
#include "gameexplorer/winshell/text.h"
#include "platform/text/sayMessage.h"

#include <cwctype>
#include <map>

namespace winshell {

namespace fs = std::filesystem;

namespace {

// Empty when the store is refused.
fs::path listFolder(const cRegistrationStore& store)
{
    const fs::path root = store.location();
    // A refused store gives an empty location, which is kept empty so callers can test for it.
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
    // Index 0 holds the opening brace and dashes sit at 9, 14, 19 and 24; the other 32 places must
    // be hexadecimal digits.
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
    // An all-zero id names no game, so it counts as unusable, the same as malformed text.
    return nonZero;
}

// The GUID of a usable id's text.
cGuid guidOf(const std::wstring& id)
{
    // Reads that many hexadecimal digits from index at, most significant first; e.g. "1F" gives 1
    // * 16 + 15 = 31. Nothing is checked here, so the text must already have passed isUsableId.
    const auto hex = [&id](size_t at, size_t digits) {
        uint32_t value = 0;
        for (size_t i = at; i < at + digits; ++i)
            value = value * 16 +
                    static_cast<uint32_t>(std::iswdigit(id[i]) ? id[i] - L'0' : std::towupper(id[i]) - L'A' + 10);
        return value;
    };
    cGuid guid;
    guid.data1 = hex(1, 8);
    guid.data2 = static_cast<uint16_t>(hex(10, 4));
    guid.data3 = static_cast<uint16_t>(hex(15, 4));
    // data4's first two bytes come before the fourth dash, and its last six come after it, from
    // index 25 to 36.
    guid.data4[0] = static_cast<uint8_t>(hex(20, 2));
    guid.data4[1] = static_cast<uint8_t>(hex(22, 2));
    for (size_t i = 0; i < 6; ++i)
        guid.data4[2 + i] = static_cast<uint8_t>(hex(25 + 2 * i, 2));
    return guid;
}

void say(const std::string& text)
{
    platform::sayMessage("hearthkey", text);
}

// The game records of the list folder, in name order. False, with why, when the
// folder stands but cannot be read.
bool recordFiles(cRegistrationStore& store, const fs::path& folder, std::vector<fs::path>& files, std::string& why)
{
    std::vector<platform::FolderEntry> entries;
    // readFolder succeeds with no entries when the folder does not exist yet, so a list never made
    // reads as no games.
    if (!store.readFolder(folder, entries, &why))
        return false;
    // A folder at a record's name is a damaged record too: it blocks the name all the same.
    for (const platform::FolderEntry& entry : entries) {
        // Only the extension is tested, so an entry of any kind with a .game name is handed on to
        // readRecord.
        if (fs::path(entry.name).extension() == ".game")
            files.push_back(folder / entry.name);
    }
    return true;
}

cGameRecord recordOf(const fs::path& file, std::map<std::wstring, std::wstring>& values)
{
    cGameRecord game;
    // operator[] inserts an empty value for a missing key, so an absent field reads as an empty
    // string.
    game.instanceId = values[L"InstanceID"];
    game.binaryPath = values[L"GDFBinaryPath"];
    game.installPath = values[L"GameInstallPath"];
    game.file = file;
    try {
        // stoi throws on text with no leading number or a number out of int range, and either case
        // gives scope 0; trailing text is ignored, so "3x" gives 3.
        game.scope = std::stoi(values[L"InstallScope"]);
    } catch (const std::exception&) {
        game.scope = 0;
    }
    return game;
}

} // namespace

Status cGameExplorer::create(cRegistrationStore& store, std::unique_ptr<cGameExplorer>& explorer)
{
    // Cleared first, so every failure leaves explorer null.
    explorer.reset();
    if (!comIsInitialized())
        return kNotInitialized;
    if (gameExplorerMode() == eGameExplorerMode::absent)
        return kClassNotRegistered;
    explorer = std::make_unique<cGameExplorer>(store);
    return kOk;
}

Status cGameExplorer::verifyAccess(const std::wstring& binaryPath, bool& hasAccess) const
{
    if (binaryPath.empty())
        return kInvalidArg;
    // Only the denyAccess mode withholds access; the path itself is not looked at.
    hasAccess = gameExplorerMode() != eGameExplorerMode::denyAccess;
    return kOk;
}

Status cGameExplorer::addGame(const std::wstring& binaryPath, const std::wstring& installFolder, int scope,
                              cGuid& guid) const
{
    // Only scopes 2 and 3 are taken; anything else fails before the list is touched.
    if (binaryPath.empty() || installFolder.empty() || (scope != 2 && scope != 3))
        return kInvalidArg;
    if (gameExplorerMode() == eGameExplorerMode::failAdd)
        return kFail;
    std::vector<cGameRecord> list;
    std::vector<std::filesystem::path> unreadable;
    // The whole list is read before any write, so an unreadable folder or record stops the add
    // while nothing has been changed yet.
    if (!readGames(m_store, list, unreadable)) {
        say("nothing is added while the game list cannot be read");
        return kAccessDenied;
    }
    if (!unreadable.empty()) {
        say("the game is not added while a record of the game list cannot be read: it may be this game's "
            "(/remove clears it)");
        return statusFromError(kErrorFileCorrupt);
    }
    for (const cGameRecord& game : list) {
        if (game.binaryPath != binaryPath)
            continue;
        // The first record with this binary path decides the outcome: an unusable id fails the add
        // rather than registering the binary a second time.
        if (!isUsableId(game.instanceId)) {
            say("the game's record " + game.file.string() + " names no usable id: /remove clears it");
            return statusFromError(kErrorFileCorrupt);
        }
        // An add cut short after its record: this one finishes it, under the same id.
        say("the game is already registered (" + game.file.string() + "): what its registration misses is made");
        // The record is not rewritten; the caller's guid is replaced by the stored id.
        guid = guidOf(game.instanceId);
        return kOk;
    }
    // The caller's GUID is used as given unless it is all zero, and guid itself changes only once
    // the record is written.
    cGuid chosen = guid;
    if (isZero(chosen))
        createGuid(chosen);
    const std::wstring id = textOf(chosen);
    const fs::path folder = listFolder(m_store);
    const fs::path file = folder / (toUtf8(id) + ".game");
    std::string why;
    // entry is called here only to fill why; when it leaves why empty, a link is given as the
    // reason.
    if (folder.empty() || !m_store.isInside(folder)) {
        m_store.entry(folder, &why);
        say("the game list " + folder.string() +
            " is not reached: " + (why.empty() ? "a link stands on the way to it (not followed)" : why));
        return kAccessDenied;
    }
    if (!m_store.makeFolders(folder, &why)) {
        say("the game list " + folder.string() + " cannot be made: " + why);
        return statusFromError(kErrorWriteFault);
    }
    // Any entry already at the name, of any kind, blocks the add, including a record of another
    // binary that has this id.
    if (m_store.entry(file) != eStoreEntry::none) {
        say("the game list already holds a record named " + file.string());
        return statusFromError(kErrorAlreadyExists);
    }
    const cRecord record = {{L"InstanceID", id},
                            {L"GDFBinaryPath", binaryPath},
                            {L"GameInstallPath", installFolder},
                            {L"InstallScope", std::to_wstring(scope)}};
    if (!writeRecord(m_store, file, record, &why)) {
        say("the game's record " + file.string() + " was not written, nothing of it stays: " + why);
        return statusFromError(kErrorWriteFault);
    }
    guid = chosen;
    // The journal line is written only once the record is in place, and a journal failure does not
    // change the result.
    m_store.journal("gameexplorer add " + toUtf8(id));
    return kOk;
}

Status cGameExplorer::removeGame(const cGuid& guid) const
{
    const std::wstring id = textOf(guid);
    const fs::path folder = listFolder(m_store);
    if (folder.empty())
        return kAccessDenied;
    const fs::path file = folder / (toUtf8(id) + ".game");
    std::string why;
    // Only a regular file counts as the record; any other kind of entry at the name is reported as
    // not found.
    if (m_store.entry(file, &why) != eStoreEntry::file) {
        say("the game's record " + file.string() + " is not there" + (why.empty() ? "" : ": " + why));
        return statusFromError(kErrorNotFound);
    }
    if (!m_store.removeEntry(file, &why)) {
        say("the game's record stays: " + why);
        return kAccessDenied;
    }
    m_store.journal("gameexplorer remove " + toUtf8(id));
    return kOk;
}

Status cGameExplorer::removeDamagedGames(const std::wstring& binaryPath,
                                         const std::function<bool(const std::string& name)>& beforeRemoval) const
{
    std::vector<cGameRecord> list;
    std::vector<std::filesystem::path> unreadable;
    if (!readGames(m_store, list, unreadable))
        return kAccessDenied;
    std::vector<fs::path> damaged;
    for (const cGameRecord& game : list) {
        // Records of other binaries are kept even when their ids are unusable, but every
        // unreadable record is taken whatever its binary, since none of them can be told apart.
        if (game.binaryPath == binaryPath && !isUsableId(game.instanceId))
            damaged.push_back(game.file);
    }
    damaged.insert(damaged.end(), unreadable.begin(), unreadable.end());
    if (damaged.empty())
        return statusFromError(kErrorNotFound);
    Status result = kOk;
    for (const fs::path& file : damaged) {
        // What the record's name points to goes first: a removal cut short keeps the record,
        // and the next removal finds both.
        if (!beforeRemoval(file.stem().string())) {
            say("the damaged record " + file.string() + " stays while what its name points to stays");
            // One failure marks the result, but the loop goes on, so every other damaged record is
            // still tried.
            result = kAccessDenied;
            continue;
        }
        std::string why;
        if (!m_store.removeEntry(file, &why)) {
            say("the damaged record " + file.string() + " stays: " + why);
            result = kAccessDenied;
            continue;
        }
        say("removed the damaged record " + file.string());
        m_store.journal("gameexplorer remove damaged " + file.filename().string());
    }
    return result;
}

bool cGameExplorer::readGames(cRegistrationStore& store, std::vector<cGameRecord>& games,
                              std::vector<std::filesystem::path>& unreadable)
{
    // Both outputs are cleared first, so a false return leaves them empty.
    games.clear();
    unreadable.clear();
    const fs::path folder = listFolder(store);
    if (folder.empty())
        return false;
    std::vector<fs::path> files;
    std::string why;
    if (!recordFiles(store, folder, files, why)) {
        say("the game list " + folder.string() + " cannot be read: " + why);
        return false;
    }
    for (const fs::path& file : files) {
        std::map<std::wstring, std::wstring> values;
        why.clear();
        const bool read = readRecord(store, file, values, &why);
        // A record that reads but names no binary cannot be matched to any game, so it is counted
        // as unreadable along with the records that fail to read.
        if (read && !values[L"GDFBinaryPath"].empty()) {
            games.push_back(recordOf(file, values));
        } else {
            if (read)
                why = "it names no game";
            // The list is read several times in one call; each fault is said once.
            platform::sayMessageOnce("hearthkey",
                                     "the game list's record " + file.string() + " cannot be read: " + why);
            unreadable.push_back(file);
        }
    }
    return true;
}

std::vector<cGameRecord> cGameExplorer::games(cRegistrationStore& store)
{
    std::vector<cGameRecord> list;
    std::vector<std::filesystem::path> unreadable;
    // The result is dropped: a list that cannot be read gives no games, and unreadable records are
    // left out.
    readGames(store, list, unreadable);
    return list;
}

} // namespace winshell
