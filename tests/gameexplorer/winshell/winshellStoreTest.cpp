/*
 * Tests the winshell layer the game explorer code writes through: registry keys kept as folders
 * and value files, the game list and its query, shell folders, shortcut records, GUIDs, and the
 * checks on the store's root. Each test builds a cTempStore, which points HEARTHKEY_ROOT at a
 * fresh root and clears the switch variables. Objects that need comInitialize first are checked
 * without it and then with it, and the tests pair it with comUninitialize. The later tests plant
 * links, open permissions or other owners at or above the root, and expect every read and write to
 * be refused with the reason on standard error.
 */
#include "gameexplorer/winshell/cGameExplorer.h"
#include "gameexplorer/winshell/cRegistrationStore.h"
#include "gameexplorer/winshell/cRegistryKey.h"
#include "gameexplorer/winshell/cShellLink.h"
#include "gameexplorer/winshell/cWmiConnection.h"
#include "gameexplorer/winshell/com.h"
#include "gameexplorer/winshell/guid.h"
#include "gameexplorer/winshell/recordFile.h"
#include "gameexplorer/winshell/shellFolders.h"
#include "gameexplorer/winshell/status.h"
#include "otherAccount.h"
#include "tempStore.h"

#include <gtest/gtest.h>

#include <cstring>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

using namespace winshell;
namespace fs = std::filesystem;

namespace {
// The whole file as raw bytes, so values stored as UTF-16 can be compared byte for byte.
std::string fileBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// Counts every entry below folder. With the iterator's default options, a linked folder counts as
// one entry and is not entered.
size_t filesBelowCount(const fs::path& folder)
{
    size_t count = 0;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it)
        ++count;
    return count;
}
} // namespace

TEST(WinshellRegistry, KeysAreFoldersAndTextValuesKeepTheirByteSize)
{
    cTempStore store;
    cRegistryKey key;
    ASSERT_EQ(cRegistryKey::create(store.opened(), eHive::localMachine, L"Software\\Test", key), 0u);
    cRegistryKey sub;
    ASSERT_EQ(key.createSubKey(L"{A}", sub), 0u);
    // setString takes a size in bytes. Six bytes of u"ab" keep both units and the terminator, and
    // two bytes keep only 'a'. Eight bytes, more than the text holds, are refused.
    EXPECT_EQ(sub.setString(L"Value", u"ab", 6), 0u);
    EXPECT_EQ(sub.setString(L"Short", u"abc", 2), 0u);
    EXPECT_NE(sub.setString(L"TooLong", u"ab", 8), 0u);
    const fs::path folder = store.root() / "registry/HKEY_LOCAL_MACHINE/Software/Test/{A}";
    // Each value is a file named after it with .REG_SZ. It holds exactly the bytes given, as
    // little-endian UTF-16.
    EXPECT_EQ(fileBytes(folder / "Value.REG_SZ"), std::string("a\0b\0\0\0", 6));
    EXPECT_EQ(fileBytes(folder / "Short.REG_SZ"), std::string("a\0", 2));
    std::u16string text;
    EXPECT_TRUE(cRegistryKey::readString(store.opened(), eHive::localMachine, L"Software\\Test\\{A}", L"Value", text));
    EXPECT_EQ(text, u"ab");
    EXPECT_EQ(cRegistryKey::subKeyNames(store.opened(), eHive::localMachine, L"Software\\Test"),
              std::vector<std::wstring>{L"{A}"});

    // deleteTree removes the key folder and everything below it. A second delete reports
    // kErrorFileNotFound.
    EXPECT_EQ(cRegistryKey::deleteTree(store.opened(), eHive::localMachine, L"Software\\Test"), 0u);
    EXPECT_FALSE(fs::exists(store.root() / "registry/HKEY_LOCAL_MACHINE/Software/Test"));
    EXPECT_EQ(cRegistryKey::deleteTree(store.opened(), eHive::localMachine, L"Software\\Test"), kErrorFileNotFound);
}

TEST(WinshellRegistry, RefusesNamesThatLeaveTheirKey)
{
    cTempStore store;
    cRegistryKey key;
    // A name with '..' or '.', a forward slash, an empty component or no text at all is refused.
    for (const wchar_t* bad : {L"Software\\..\\..\\x", L"Software\\.", L"a/b", L"a\\\\b", L""})
        EXPECT_NE(cRegistryKey::create(store.opened(), eHive::currentUser, bad, key), 0u);
    ASSERT_EQ(cRegistryKey::create(store.opened(), eHive::currentUser, L"Software", key), 0u);
    EXPECT_NE(key.setString(L"../x", u"a", 4), 0u);
    // '..' is refused for value names and deletes as well, and HKEY_CURRENT_USER/Software is still
    // there afterwards.
    EXPECT_NE(cRegistryKey::deleteTree(store.opened(), eHive::currentUser, L".."), 0u);
    EXPECT_TRUE(fs::exists(store.root() / "registry/HKEY_CURRENT_USER/Software"));
}

TEST(WinshellRegistry, WritesFailWhenSwitchedSo)
{
    cTempStore store;
    // The switch is set after the store was opened. It still makes setString fail with access
    // denied while create goes through.
    setenv("HEARTHKEY_REGISTRY", "fail-writes", 1);
    cRegistryKey key;
    ASSERT_EQ(cRegistryKey::create(store.opened(), eHive::currentUser, L"Software", key), 0u);
    EXPECT_EQ(key.setString(L"Value", u"a", 4), kErrorAccessDenied);
}

TEST(WinshellGames, AddFindsAndRemovesRecords)
{
    cTempStore store;
    std::unique_ptr<cGameExplorer> explorer;
    // Without comInitialize, create reports kNotInitialized. A second initialize returns kFalse,
    // and one uninitialize after it leaves COM initialized, so the next create succeeds.
    EXPECT_EQ(cGameExplorer::create(store.opened(), explorer), kNotInitialized);
    ASSERT_EQ(comInitialize(), kOk);
    EXPECT_EQ(comInitialize(), kFalse);
    comUninitialize();
    ASSERT_EQ(cGameExplorer::create(store.opened(), explorer), kOk);

    cGuid guid;
    ASSERT_EQ(explorer->addGame(L"Z:\\g\\lib.so", L"Z:\\g\\", 3, guid), kOk);
    EXPECT_NE(guid.data1 | guid.data2 | guid.data3, 0u);
    cGuid again;
    // Adding the same binary again returns the standing record's GUID. The same install folder
    // with another binary is refused with kInvalidArg, and the list still holds one game.
    EXPECT_EQ(explorer->addGame(L"Z:\\g\\lib.so", L"Z:\\g\\", 3, again), kOk);
    EXPECT_EQ(std::memcmp(&again, &guid, sizeof guid), 0) << "the standing record's id";
    EXPECT_EQ(explorer->addGame(L"Z:\\g\\other.so", L"Z:\\g\\", 7, again), kInvalidArg);
    ASSERT_EQ(cGameExplorer::games(store.opened()).size(), 1u);
    EXPECT_EQ(cGameExplorer::games(store.opened())[0].installPath, L"Z:\\g\\");

    EXPECT_EQ(explorer->removeGame(guid), kOk);
    // Removing the same GUID a second time fails with a negative status.
    EXPECT_LT(explorer->removeGame(guid), 0);
    EXPECT_TRUE(cGameExplorer::games(store.opened()).empty());

    // HEARTHKEY_GAME_EXPLORER selects a failure: absent makes create fail as not registered, deny
    // makes verifyAccess report no access, and fail-add makes addGame fail.
    setenv("HEARTHKEY_GAME_EXPLORER", "absent", 1);
    EXPECT_EQ(cGameExplorer::create(store.opened(), explorer), kClassNotRegistered);
    setenv("HEARTHKEY_GAME_EXPLORER", "deny", 1);
    ASSERT_EQ(cGameExplorer::create(store.opened(), explorer), kOk);
    bool access = true;
    EXPECT_EQ(explorer->verifyAccess(L"Z:\\g\\lib.so", access), kOk);
    EXPECT_FALSE(access);
    setenv("HEARTHKEY_GAME_EXPLORER", "fail-add", 1);
    EXPECT_LT(explorer->addGame(L"Z:\\g\\lib.so", L"Z:\\g\\", 3, guid), 0);
    comUninitialize();
}

TEST(WinshellQuery, ReadsTheOneGameQuery)
{
    struct Case {
        const wchar_t* query;
        bool valid;
        const wchar_t* path;
    };
    // Keywords ignore case and spacing, and single or double quotes are both accepted. Inside the
    // quotes a backslash must escape a backslash or a quote, so a lone \a is refused. A trailing
    // clause, an unclosed quote and another table are refused too.
    const Case cases[] = {
        {L"SELECT * FROM GAME WHERE GDFBinaryPath = \"Z:\\\\a\\\\b.so\"", true, L"Z:\\a\\b.so"},
        {L"select *  from Game where gdfbinarypath=\"q\\\"x\"", true, L"q\"x"},
        {L"SELECT * FROM GAME WHERE GDFBinaryPath = 'a'", true, L"a"},
        {L"SELECT * FROM GAME WHERE GDFBinaryPath = \"Z:\\a\"", false, nullptr},
        {L"SELECT * FROM GAME WHERE GDFBinaryPath = \"a\" OR 1=1", false, nullptr},
        {L"SELECT * FROM GAME WHERE GDFBinaryPath = \"a", false, nullptr},
        {L"SELECT * FROM USERS", false, nullptr},
    };
    for (const Case& c : cases) {
        std::wstring path;
        EXPECT_EQ(cWmiConnection::parseGameQuery(c.query, path), c.valid) << fs::path(c.query).string();
        if (c.valid) {
            EXPECT_EQ(path, c.path);
        }
    }
}

TEST(WinshellQuery, FindsGamesOfTheListAndOfTheUpgradeLists)
{
    cTempStore store;
    ASSERT_EQ(comInitialize(), kOk);
    std::unique_ptr<cWmiConnection> wmi;
    // Only the Games namespace connects; the bare cimv2 namespace is kInvalidNamespace.
    EXPECT_EQ(cWmiConnection::connect(store.opened(), L"\\\\.\\root\\cimv2", wmi), kInvalidNamespace);
    ASSERT_EQ(cWmiConnection::connect(store.opened(), L"\\\\.\\root\\cimv2\\Applications\\Games", wmi), kOk);
    std::unique_ptr<cGameExplorer> explorer;
    ASSERT_EQ(cGameExplorer::create(store.opened(), explorer), kOk);
    cGuid guid;
    ASSERT_EQ(explorer->addGame(L"Z:\\a\\lib.so", L"Z:\\a\\", 3, guid), kOk);
    cRegistryKey key;
    // A key under GamesToFindOnWindowsUpgrade stands for a game that is not in the list. Its
    // GDFBinaryPath value is matched, and its key name becomes the InstanceID. The 24 bytes are
    // the 11 units of the path plus the terminator.
    ASSERT_EQ(cRegistryKey::create(store.opened(), eHive::currentUser,
                                   L"Software\\Classes\\Software\\Microsoft\\Windows\\CurrentVersion\\GameUX\\"
                                   L"GamesToFindOnWindowsUpgrade\\{B}",
                                   key),
              0u);
    ASSERT_EQ(key.setString(L"GDFBinaryPath", u"Z:\\b\\lib.so", 24), 0u);

    std::vector<cWmiObject> found;
    ASSERT_EQ(wmi->execQuery(L"WQL", L"SELECT * FROM GAME WHERE GDFBinaryPath = \"Z:\\\\a\\\\lib.so\"", found), kOk);
    ASSERT_EQ(found.size(), 1u);
    wchar_t text[64];
    guidToText(guid, text, 64);
    // A listed game's InstanceID is the text of its GUID.
    EXPECT_EQ(found[0][L"InstanceID"], text);
    ASSERT_EQ(wmi->execQuery(L"WQL", L"SELECT * FROM GAME WHERE GDFBinaryPath = \"Z:\\\\b\\\\lib.so\"", found), kOk);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0][L"InstanceID"], L"{B}");
    // An unescaped backslash makes the query kInvalidQuery.
    EXPECT_EQ(wmi->execQuery(L"WQL", L"SELECT * FROM GAME WHERE GDFBinaryPath = \"Z:\\a\"", found), kInvalidQuery);
    comUninitialize();
}

TEST(WinshellShell, FoldersLinksAndDeletesStayInTheStore)
{
    cTempStore store;
    std::wstring shared;
    std::wstring local;
    ASSERT_EQ(shellFolderPath(kFolderCommonAppData, shared), kOk);
    ASSERT_EQ(shellFolderPath(kFolderLocalAppData, local), kOk);
    EXPECT_EQ(shared, L"C:\\ProgramData");
    // An id other than the two known folders is kInvalidArg.
    EXPECT_EQ(shellFolderPath(5, shared), kInvalidArg);

    const std::wstring folder = L"C:\\ProgramData\\G\\PlayTasks\\0";
    EXPECT_EQ(shellCreateDirectory(store.opened(), folder), 0u);
    // Making an existing folder gives kErrorAlreadyExists. A Z: folder is refused, and nothing
    // appears on the host.
    EXPECT_EQ(shellCreateDirectory(store.opened(), folder), kErrorAlreadyExists);
    EXPECT_EQ(shellCreateDirectory(store.opened(), L"Z:\\tmp\\hearthkey-never"), kErrorAccessDenied);
    EXPECT_FALSE(fs::exists("/tmp/hearthkey-never"));

    std::unique_ptr<cShellLink> link;
    EXPECT_EQ(cShellLink::create(store.opened(), link), kNotInitialized);
    ASSERT_EQ(comInitialize(), kOk);
    ASSERT_EQ(cShellLink::create(store.opened(), link), kOk);
    // The description carries a newline and a percent sign, so the record must escape both.
    link->setDescription(L"Play\nnow 100%");
    link->setPath(L"Z:\\game\\Ovenrush.exe");
    link->setWorkingDirectory(L"Z:\\game\\");
    EXPECT_EQ(link->save(folder + L"\\Play.lnk"), kOk);
    // Saving to a Z: path or into a folder that does not exist fails.
    EXPECT_LT(link->save(L"Z:\\tmp\\x.lnk"), 0);
    EXPECT_LT(link->save(L"C:\\ProgramData\\missing\\x.lnk"), 0);
    comUninitialize();

    const fs::path file = store.root() / "drive_c/ProgramData/G/PlayTasks/0/Play.lnk";
    // A record holds one key=value per line, with newline written as %0A and percent as %25, so a
    // value cannot break a line. readRecord decodes them again.
    EXPECT_EQ(fileBytes(file),
              "description=Play%0Anow 100%25\ntarget=Z:\\game\\Ovenrush.exe\narguments=\nworkingFolder=Z:\\game\\\n");
    std::map<std::wstring, std::wstring> values;
    ASSERT_TRUE(readRecord(store.opened(), file, values));
    EXPECT_EQ(values[L"description"], L"Play\nnow 100%");

    EXPECT_EQ(shellDeleteTree(store.opened(), L"C:\\ProgramData\\G"), 0u);
    EXPECT_FALSE(fs::exists(store.root() / "drive_c/ProgramData/G"));
    EXPECT_EQ(shellDeleteTree(store.opened(), L"C:\\ProgramData\\G"), kErrorFileNotFound);
    // '..' climbing above drive_c is refused as a bad pathname, and ProgramData remains.
    EXPECT_EQ(shellDeleteTree(store.opened(), L"C:\\ProgramData\\..\\.."), kErrorBadPathname);
    EXPECT_TRUE(fs::exists(store.root() / "drive_c/ProgramData"));
}

TEST(WinshellGuid, TextFormAndFreshIdentifiers)
{
    cGuid guid;
    guid.data1 = 0x0123ABCD;
    guid.data2 = 0x00EF;
    guid.data3 = 0xA001;
    // data4 goes in order: its first two bytes form the fourth group of the text and the other six
    // the last group.
    const uint8_t tail[8] = {0x80, 0x09, 0xFF, 0x00, 0x10, 0x20, 0x30, 0x4A};
    std::copy(tail, tail + 8, guid.data4);
    wchar_t text[39];
    // guidToText returns the characters written, terminator included, which is 39. It returns 0
    // when the buffer is one character short.
    EXPECT_EQ(guidToText(guid, text, 39), 39);
    EXPECT_EQ(std::wstring(text), L"{0123ABCD-00EF-A001-8009-FF001020304A}");
    EXPECT_EQ(guidToText(guid, text, 38), 0);

    cGuid a;
    cGuid b;
    createGuid(a);
    createGuid(b);
    // The top four bits of data3 hold 4, the version of a random GUID, and two fresh GUIDs differ
    // in their first three fields.
    EXPECT_EQ(a.data3 >> 12, 4);
    EXPECT_FALSE(a.data1 == b.data1 && a.data2 == b.data2 && a.data3 == b.data3);
}

// What the store makes is this user's alone: every folder 0700, whatever the umask.
TEST(WinshellStore, ItsFoldersAreMadeForTheUserAlone)
{
    cTempStore store;
    // With umask 0, the mode the store asks for reaches the folders unchanged. The umask is put
    // back before the checks.
    const mode_t old = ::umask(0);
    cRegistryKey key;
    ASSERT_EQ(cRegistryKey::create(store.opened(), eHive::currentUser, L"Software\\Test", key), 0u);
    EXPECT_EQ(shellCreateDirectory(store.opened(), L"C:\\ProgramData\\G\\PlayTasks"), 0u);
    ::umask(old);
    // The empty name checks the root itself.
    for (const char* folder :
         {"", "registry", "registry/HKEY_CURRENT_USER/Software/Test", "drive_c", "drive_c/ProgramData/G/PlayTasks"}) {
        struct stat info {};
        ASSERT_EQ(::stat((store.root() / folder).c_str(), &info), 0) << folder;
        EXPECT_EQ(info.st_mode & 07777, 0700u) << folder;
    }
}

// Opening the store walks to it and makes nothing; the first write through it makes the
// root and what the write needs.
TEST(WinshellStore, OpeningTheStoreMakesNothingUntilAWrite)
{
    // The folder is made by hand rather than with cTempStore, whose constructor would open a store
    // of its own.
    char pattern[] = "/tmp/hearthkey-test-XXXXXX";
    const fs::path outer = ::mkdtemp(pattern);
    setenv("HEARTHKEY_ROOT", (outer / "root").c_str(), 1);
    cRegistryKey key;
    {
        // The store object is scoped. Right after it is built the root is still absent, and the
        // folders the write made remain after the store object is gone.
        cRegistrationStore opened;
        EXPECT_FALSE(fs::exists(outer / "root"));
        EXPECT_EQ(cRegistryKey::create(opened, eHive::currentUser, L"Software", key), 0u);
    }
    EXPECT_TRUE(fs::exists(outer / "root/registry/HKEY_CURRENT_USER/Software"));
    fs::remove_all(outer);
    unsetenv("HEARTHKEY_ROOT");
}

// A root someone else could have made, or could still change, takes nothing and gives
// nothing: it is not written in, read from or followed.
TEST(WinshellStore, ARootPlantedOrOpenToOthersIsRefused)
{
    // Each plant runs after cTempStore made its outer folder. reopen then makes a store that
    // checks the planted layout.
    const struct {
        const char* name;
        std::function<void(const cTempStore&)> plant;
    } cases[] = {
        {"open to every user",
         [](const cTempStore& store) {
             fs::create_directory(store.root());
             fs::permissions(store.root(), fs::perms::all);
         }},
        {"a link to a folder of the user's",
         [](const cTempStore& store) {
             fs::create_directory(store.outer() / "elsewhere");
             fs::create_directory_symlink(store.outer() / "elsewhere", store.root());
         }},
        {"below a folder open to every user",
         [](const cTempStore& store) { fs::permissions(store.outer(), fs::perms::all); }},
        {"another user's",
         [](const cTempStore& store) {
             fs::create_directory(store.root());
             if (::geteuid() == 0) {
                 // Giving the root away needs the superuser; without it, the loop skips this case.
                 ASSERT_EQ(::chown(store.root().c_str(), 65534, 65534), 0);
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "another user's" && ::geteuid() != 0)
            continue; // only the superuser can give a folder away
        cTempStore store;
        c.plant(store);
        store.reopen();
        // A refused store has an empty location and counts no path as inside it.
        EXPECT_FALSE(store.opened().isInside(store.root() / "registry"));
        EXPECT_TRUE(store.opened().location().empty());
        cRegistryKey key;
        EXPECT_EQ(cRegistryKey::create(store.opened(), eHive::currentUser, L"Software", key), kErrorAccessDenied);
        EXPECT_EQ(shellCreateDirectory(store.opened(), L"C:\\ProgramData\\G"), kErrorAccessDenied);
        std::u16string text;
        EXPECT_FALSE(cRegistryKey::readString(store.opened(), eHive::currentUser, L"Software", L"Value", text));
        EXPECT_TRUE(cGameExplorer::games(store.opened()).empty());
        // For the link case the folder it points to is checked. Whichever folder was reached must
        // be empty if it exists.
        const fs::path reached = fs::is_symlink(store.root()) ? store.outer() / "elsewhere" : store.root();
        if (fs::exists(reached)) {
            EXPECT_TRUE(fs::is_empty(reached)) << "nothing was written in it";
        }
    }
}

// A root closed to this account (another user's 0700 folder) is refused for that reason, not
// as a folder that changed while it was checked. The store is opened as another account.
TEST(WinshellStore, ARootClosedToThisAccountIsRefusedForThatReason)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can act as another account";
    constexpr uid_t kOtherUser = 65534;
    cTempStore store;
    // outer is set to 0755 so the other account can reach root. root itself is 0700 and owned by
    // the test's account, so it is closed to the other account.
    fs::permissions(store.outer(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory(store.root());
    fs::permissions(store.root(), fs::perms::owner_all);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], 2);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        // The child becomes the other account and opens the store. It exits 0 only if the store is
        // refused, and its stderr comes back over the pipe.
        if (!accounttest::becomeAccount(kOtherUser))
            ::_exit(99);
        const cRegistrationStore opened;
        ::_exit(opened.refused() ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, size_t(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << said;
    // The message must name the root and give the ownership reason.
    EXPECT_NE(said.find("the registration store " + store.root().string() +
                        " is refused: it belongs to another user, who keeps it closed to this account"),
              std::string::npos)
        << said;
}

// Without a home folder there is no store: nothing is written below the working folder or /tmp.
TEST(WinshellStore, WithoutAHomeNothingIsWrittenAndTheReasonIsSaid)
{
    // User id 54321 must have no entry in the password database, so the account can name no home.
    if (::geteuid() != 0 || ::getpwuid(54321))
        GTEST_SKIP() << "needs the superuser and a user id the password database lacks";
    cTempStore store;
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(pipeEnds[1], 2);
        ::close(pipeEnds[0]);
        unsetenv("HEARTHKEY_ROOT");
        unsetenv("XDG_DATA_HOME");
        // HOME is relative and the other two variables are unset, so no source gives a full path.
        // With the working folder set to /tmp, a fallback to it would show up under /tmp.
        setenv("HOME", "relative/home", 1);
        if (!accounttest::becomeAccount(54321) || ::chdir("/tmp") != 0)
            ::_exit(2);
        cRegistrationStore opened;
        cRegistryKey key;
        // All four must hold: no location, /tmp's candidate not counted as inside, and both writes
        // denied.
        const bool refused = opened.location().empty() && !opened.isInside("/tmp/.local/share/hearthkey") &&
                             cRegistryKey::create(opened, eHive::currentUser, L"Software", key) == kErrorAccessDenied &&
                             shellCreateDirectory(opened, L"C:\\ProgramData\\G") == kErrorAccessDenied;
        ::_exit(refused ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string said;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, size_t(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The message is said exactly once, word for word, and ends in a newline.
    EXPECT_EQ(said, "hearthkey: no home folder (HOME is not a full path and the account names none): the "
                    "registration store has no place, nothing is registered or removed\n");
    // Neither the fallback under the working folder nor a HOME taken relative to /tmp was made.
    EXPECT_FALSE(fs::exists("/tmp/.local/share/hearthkey"));
    EXPECT_FALSE(fs::exists("/tmp/relative"));
}

// A link of the user's own above the root leads to it (a home reached through a link);
// below the root no link is followed, whoever made it.
TEST(WinshellStore, TheUsersOwnLinkAboveIsFollowedButNoLinkInsideIs)
{
    cTempStore store;
    fs::create_directories(store.outer() / "real");
    // via is a relative link of the user's own to real, and the root given goes through it.
    fs::create_directory_symlink("real", store.outer() / "via");
    setenv("HEARTHKEY_ROOT", (store.outer() / "via/root").c_str(), 1);
    store.reopen();
    cRegistryKey key;
    ASSERT_EQ(cRegistryKey::create(store.opened(), eHive::currentUser, L"Software", key), 0u);
    EXPECT_EQ(key.setString(L"Value", u"a", 4), 0u);
    // The value landed under real/root, so the link above the root was followed.
    EXPECT_EQ(fileBytes(store.outer() / "real/root/registry/HKEY_CURRENT_USER/Software/Value.REG_SZ"),
              std::string("a\0\0\0", 4));

    const fs::path root = store.outer() / "real/root";
    fs::create_directories(store.outer() / "elsewhere/Software");
    fs::create_directories(root / "drive_c");
    // Inside the root, ProgramData and HKEY_LOCAL_MACHINE are both links to elsewhere, which holds
    // one folder, Software.
    fs::create_directory_symlink(store.outer() / "elsewhere", root / "drive_c/ProgramData");
    fs::create_directory_symlink(store.outer() / "elsewhere", root / "registry/HKEY_LOCAL_MACHINE");
    // Each write, listing and delete through these links fails or finds nothing. Deleting the
    // ProgramData link itself is access denied.
    EXPECT_NE(shellCreateDirectory(store.opened(), L"C:\\ProgramData\\G"), 0u);
    EXPECT_NE(cRegistryKey::create(store.opened(), eHive::localMachine, L"Software\\G", key), 0u);
    EXPECT_NE(shellDeleteTree(store.opened(), L"C:\\ProgramData\\Software"), 0u);
    EXPECT_TRUE(cRegistryKey::subKeyNames(store.opened(), eHive::localMachine, L"Software").empty());
    EXPECT_EQ(shellDeleteTree(store.opened(), L"C:\\ProgramData"), kErrorAccessDenied);
    // elsewhere still holds only Software, so nothing was made or removed through either link.
    EXPECT_EQ(filesBelowCount(store.outer() / "elsewhere"), 1u) << "nothing made or removed where the links lead";
}
