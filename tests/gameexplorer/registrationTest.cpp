/*
 * Drives game registration through its calls against a fresh cTempStore per test: registerGame
 * writes an entry, findGameInstanceId looks it up by binary path, unregisterGame deletes it and
 * removeGameTaskFolders deletes the task shortcut folders. HEARTHKEY_GAME_EXPLORER picks where the
 * entry goes: a ".game" record under gameexplorer, or with "absent" a key of ".REG_SZ" value files
 * in an upgrade list. "deny", "fail-add" and HEARTHKEY_REGISTRY "fail-writes" make the calls fail.
 * Each test reads the store's files back, and the removal test also reads the "shell delete" lines
 * of journal.txt to check the order of deletions.
 */
#include "gameexplorer/gameRegistration.h"
#include "gameexplorer/guidText.h"
#include "gameexplorer/limits.h"
#include "gameexplorer/winshell/cGameExplorer.h"
#include "gameexplorer/winshell/cRegistryKey.h"
#include "gameexplorer/winshell/com.h"
#include "gameexplorer/winshell/tempStore.h"
#include "storeFiles.h"

#include <gtest/gtest.h>

using namespace winshell;
namespace fs = std::filesystem;

namespace {

const wchar_t* const kBinary = L"Z:\\games\\Ovenrush\\hearthkey.so";
const wchar_t* const kInstall = L"Z:\\games\\Ovenrush\\";
// Scope 3 lands in this machine list and scope 2 in the per-user list below, as the upgrade-list
// test shows.
const char* const kMachineList =
    "registry/HKEY_LOCAL_MACHINE/Software/Microsoft/Windows/CurrentVersion/GameUX/GamesToFindOnWindowsUpgrade";
const char* const kUserList = "registry/HKEY_CURRENT_USER/Software/Classes/Software/Microsoft/Windows/CurrentVersion/"
                              "GameUX/GamesToFindOnWindowsUpgrade";

// writeGuidText fills a wide buffer of kGuidTextChars. Going through fs::path narrows it so it
// compares with file and key names on disk.
std::string textOf(const cGuid& guid)
{
    wchar_t text[kGuidTextChars];
    writeGuidText(guid, text, kGuidTextChars);
    return fs::path(text).string();
}

} // namespace

TEST(RegisterGame, AddsToTheGameListAndFindsTheGameAgain)
{
    cTempStore store;
    cGuid guid;
    ASSERT_EQ(registerGame(store.opened(), kBinary, kInstall, 3, &guid), kOk);
    ASSERT_FALSE(isZeroGuid(guid));
    const auto record = readPairs(store.root() / "gameexplorer" / (textOf(guid) + ".game"));
    EXPECT_EQ(record.at("GDFBinaryPath"), "Z:\\games\\Ovenrush\\hearthkey.so");
    EXPECT_EQ(record.at("InstallScope"), "3");

    cGuid found;
    EXPECT_EQ(findGameInstanceId(store.opened(), kBinary, &found), kOk);
    EXPECT_TRUE(isEqualGuid(found, guid));
    // A binary path that no record names gives kFail.
    EXPECT_EQ(findGameInstanceId(store.opened(), L"Z:\\games\\Other\\hearthkey.so", &found), kFail);
    // None of the calls leaves COM initialized once it returns.
    EXPECT_FALSE(comIsInitialized());

    // A second add keeps the one registration (the first may have been cut short) and hands its GUID back.
    cGuid second;
    EXPECT_EQ(registerGame(store.opened(), kBinary, kInstall, 3, &second), kOk);
    EXPECT_TRUE(isEqualGuid(second, guid));
    // The second add writes no second record: the list still holds one game.
    EXPECT_EQ(cGameExplorer::games(store.opened()).size(), 1u);

    EXPECT_EQ(unregisterGame(store.opened(), &guid), kOk);
    EXPECT_FALSE(fs::exists(store.root() / "gameexplorer" / (textOf(guid) + ".game")));
    EXPECT_EQ(findGameInstanceId(store.opened(), kBinary, &found), kFail);
}

TEST(RegisterGame, WithoutAGameListWritesTheUpgradeList)
{
    cTempStore store;
    setenv("HEARTHKEY_GAME_EXPLORER", "absent", 1);
    cGuid fresh;
    // Success is the count of GUID characters written, terminator included.
    ASSERT_EQ(registerGame(store.opened(), kBinary, kInstall, 3, &fresh), 39);
    ASSERT_FALSE(isZeroGuid(fresh));
    const fs::path key = store.root() / kMachineList / textOf(fresh);
    EXPECT_EQ(readBytes(key / "GDFBinaryPath.REG_SZ"), utf16Bytes("Z:\\games\\Ovenrush\\hearthkey.so"));
    // kInstall has 18 characters, so its UTF-16 value holds 2 * 18 + 2 = 38 bytes, terminator
    // included.
    EXPECT_EQ(fs::file_size(key / "GameInstallPath.REG_SZ"), 2 * std::wcslen(kInstall) + 2);
    EXPECT_FALSE(fs::exists(store.root() / "gameexplorer"));

    cGuid kept;
    ASSERT_EQ(parseGuidString(L"{11111111-2222-3333-4444-555555555555}", kept), kOk);
    // A GUID handed in that is not zero is kept as the key's name, and scope 2 puts it in the
    // per-user list. 39 is the 38 characters of the braced text plus the terminator.
    ASSERT_EQ(registerGame(store.opened(), L"Z:\\b.so", kInstall, 2, &kept), 39);
    EXPECT_EQ(textOf(kept), "{11111111-2222-3333-4444-555555555555}");
    EXPECT_TRUE(fs::exists(store.root() / kUserList / textOf(kept) / "GDFBinaryPath.REG_SZ"));

    cGuid found;
    EXPECT_EQ(findGameInstanceId(store.opened(), kBinary, &found), kOk);
    EXPECT_TRUE(isEqualGuid(found, fresh));
    EXPECT_EQ(unregisterGame(store.opened(), &fresh), kOk);
    EXPECT_FALSE(fs::exists(key));
}

TEST(RegisterGame, RefusedAccessFailedAddAndFailedWritesAreFailures)
{
    struct Case {
        const char* gameExplorer;
        const char* registry;
        Status status;
    };
    const Case cases[] = {
        {"deny", nullptr, kAccessDenied},
        {"fail-add", nullptr, kFail},
        {"absent", "fail-writes", statusFromError(kErrorAccessDenied)},
    };
    for (const Case& c : cases) {
        cTempStore store;
        setenv("HEARTHKEY_GAME_EXPLORER", c.gameExplorer, 1);
        if (c.registry)
            setenv("HEARTHKEY_REGISTRY", c.registry, 1);
        cGuid guid;
        EXPECT_EQ(registerGame(store.opened(), kBinary, kInstall, 3, &guid), c.status) << c.gameExplorer;
        EXPECT_TRUE(filesBelow(store.root() / "gameexplorer").empty());
        // Only the game-list cases require the GUID to stay zero; the failing registry case makes
        // no demand on it.
        if (!c.registry) {
            EXPECT_TRUE(isZeroGuid(guid));
        }
        EXPECT_FALSE(comIsInitialized());
    }
}

TEST(RegisterGame, RefusesMissingAndOverlongArguments)
{
    cTempStore store;
    cGuid guid;
    EXPECT_EQ(registerGame(store.opened(), nullptr, kInstall, 3, &guid), kInvalidArg);
    EXPECT_EQ(registerGame(store.opened(), kBinary, nullptr, 3, &guid), kInvalidArg);
    EXPECT_EQ(registerGame(store.opened(), kBinary, kInstall, 3, nullptr), kInvalidArg);
    // The path is 3 + kPathChars characters long. registerGame reports kInsufficientBuffer,
    // findGameInstanceId just kFail, and the root folder is never made.
    const std::wstring longPath = L"Z:\\" + std::wstring(kPathChars, L'a');
    EXPECT_EQ(registerGame(store.opened(), longPath.c_str(), kInstall, 3, &guid), kInsufficientBuffer);
    EXPECT_EQ(findGameInstanceId(store.opened(), longPath.c_str(), &guid), kFail);
    EXPECT_FALSE(fs::exists(store.root()));
}

TEST(RemoveGame, DeletesBothHivesAndBothTaskFoldersButNeverTheZeroGuid)
{
    cTempStore store;
    setenv("HEARTHKEY_GAME_EXPLORER", "absent", 1);
    cGuid guid;
    ASSERT_EQ(parseGuidString(L"{0A0B0C0D-1111-2222-3333-444455556666}", guid), kOk);
    const std::string id = textOf(guid);
    const std::string zero = textOf(cGuid{});
    // Each file is planted twice, under the game's GUID and under the zero GUID, so the checks
    // below show removal touching only the named game.
    for (const std::string& name : {id, zero}) {
        writeText(store.root() / kUserList / name / "GDFBinaryPath.REG_SZ", "x");
        writeText(store.root() / kMachineList / name / "GDFBinaryPath.REG_SZ", "x");
        writeText(store.root() / "drive_c/Users/player/AppData/Local/Microsoft/Windows/GameExplorer" / name /
                      "PlayTasks/0/Play.lnk",
                  "x");
        writeText(store.root() / "drive_c/ProgramData/Microsoft/Windows/GameExplorer" / name / "PlayTasks/0/Play.lnk",
                  "x");
    }
    store.reopen();
    EXPECT_EQ(unregisterGame(store.opened(), &guid), kOk);
    EXPECT_EQ(removeGameTaskFolders(store.opened(), guid), kOk);
    // A null pointer and a default cGuid are both refused with kInvalidArg.
    EXPECT_EQ(unregisterGame(store.opened(), nullptr), kInvalidArg);
    const cGuid none;
    EXPECT_EQ(unregisterGame(store.opened(), &none), kInvalidArg);
    EXPECT_EQ(removeGameTaskFolders(store.opened(), none), kInvalidArg);

    const std::vector<std::string> left = filesBelow(store.root() / "drive_c");
    // Only the two Play.lnk files under the zero GUID remain: the per-user one and the shared one.
    EXPECT_EQ(left.size(), 2u);
    for (const std::string& file : left)
        EXPECT_NE(file.find(zero), std::string::npos) << file;
    EXPECT_FALSE(fs::exists(store.root() / kUserList / id));
    EXPECT_FALSE(fs::exists(store.root() / kMachineList / id));
    EXPECT_TRUE(fs::exists(store.root() / kUserList / zero));
    EXPECT_TRUE(fs::exists(store.root() / kMachineList / zero));

    // The local folder goes first; the shared one is tried even when the local one was not there.
    EXPECT_EQ(removeGameTaskFolders(store.opened(), guid), kOk);
    // Four "shell delete" lines are expected. The first removeGameTaskFolders logged the per-user
    // folder, then the shared one. The second found the per-user folder gone, logged "(nothing
    // there)", and still went on to the shared one.
    std::vector<std::string> deletes;
    for (const std::string& line : readLines(store.root() / "journal.txt")) {
        if (line.rfind("shell delete ", 0) == 0)
            deletes.push_back(line);
    }
    ASSERT_EQ(deletes.size(), 4u);
    EXPECT_NE(deletes[0].find("C:\\Users\\player\\AppData\\Local\\"), std::string::npos);
    EXPECT_NE(deletes[1].find("C:\\ProgramData\\"), std::string::npos);
    EXPECT_NE(deletes[2].find("(nothing there)"), std::string::npos);
    EXPECT_NE(deletes[3].find("C:\\ProgramData\\"), std::string::npos);
}
