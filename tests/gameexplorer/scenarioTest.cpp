// The library driven as the installer drives it: hearthkey-run hands its own
// command line to the entry point of libhearthkey.so.
#include "gameexplorer/winshell/tempStore.h"
#include "gameexplorer/winshell/windowsPath.h"
#include "storeFiles.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <regex>

namespace fs = std::filesystem;

namespace {

// Two play tasks and one support task. Shortcuts are expected at PlayTasks/0, PlayTasks/1 and
// SupportTasks/0, numbered in document order within each section and named after <Name>. The
// support task's address becomes its shortcut's target as written.
const char* const kTasks = R"(<?xml version="1.0" encoding="utf-8"?>
<GameTasks>
  <PlayTasks>
    <Task><Name>Play Ovenrush</Name><Path>Game\Ovenrush.exe</Path></Task>
    <Task><Name>Play windowed</Name><Path>Game\Ovenrush.exe</Path></Task>
  </PlayTasks>
  <SupportTasks>
    <Task><Name>Website</Name><Path>https://ovenrush.example.org/</Path></Task>
  </SupportTasks>
</GameTasks>)";

// Larger than any task document is allowed to be.
const size_t kBigDocument = 2 << 20;

// The shared and the per-user folders of task shortcuts. The add writes into the shared one, and
// removal deletes the per-user one before the shared one.
const char* const kShared = "drive_c/ProgramData/Microsoft/Windows/GameExplorer";
const char* const kLocal = "drive_c/Users/player/AppData/Local/Microsoft/Windows/GameExplorer";
// An add without the game list writes its key under the machine list; removal clears an entry of
// the same GUID under the per-user list too.
const char* const kMachineList =
    "registry/HKEY_LOCAL_MACHINE/Software/Microsoft/Windows/CurrentVersion/GameUX/GamesToFindOnWindowsUpgrade";
const char* const kUserList = "registry/HKEY_CURRENT_USER/Software/Classes/Software/Microsoft/Windows/CurrentVersion/"
                              "GameUX/GamesToFindOnWindowsUpgrade";
// Record files and registry keys are named by a braced GUID in upper-case hex; guidsIn results are
// matched against this.
const std::regex kGuidPattern("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}");

// Each test gets its own cTempStore. SetUp writes the task document into an install folder in the
// store's outer folder. It then works out the two paths a record must hold: the install folder's
// Windows form (m_here) and the library's (m_library).
class Scenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_install = m_store.outer() / "install";
        writeText(m_install / "tasks.xml", kTasks);
        // currentDirectory reads the process's working folder, so the test steps into the install
        // folder only for that call and steps back, leaving later relative paths as they were.
        const fs::path old = fs::current_path();
        fs::current_path(m_install);
        m_here = fs::path(winshell::currentDirectory(m_store.opened())).string();
        fs::current_path(old);
        // canonical resolves links and relative parts first, so the expected text has none in it.
        m_library = fs::path(winshell::windowsPathOf(m_store.opened(), fs::canonical(HEARTHKEY_LIBRARY))).string();
    }

    // Runs hearthkey-run in the install folder; returns its exit status.
    int run(const std::string& arguments)
    {
        // The shell starts the tool from the install folder with standard error sent to a file in
        // the outer folder; that file is read back whole into m_errors. A run ended by a signal
        // returns -1.
        const std::string command = "cd '" + m_install.string() + "' && '" HEARTHKEY_RUN "' " + arguments + " 2>'" +
                                    (m_store.outer() / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        m_errors = readBytes(m_store.outer() / "stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The same under a file-size limit of 0; standard error comes through a pipe, which the
    // limit does not stop. 128 + the signal when one ended it.
    int runWithoutFileSize(const std::string& arguments)
    {
        // ulimit -f 0 runs in a subshell, so only the tool gets the limit. Both output streams go
        // to the pipe, and the subshell then prints "exit" and the tool's status. The status is
        // parsed after the last "exit ", 5 characters skipped: "...\nexit 1\n" gives 1, and
        // without that line the result is -1.
        const std::string command = "cd '" + m_install.string() + "' && (ulimit -f 0; '" HEARTHKEY_RUN "' " +
                                    arguments + " 2>&1; echo \"exit $?\")";
        FILE* pipe = popen(command.c_str(), "r");
        m_errors.clear();
        char chunk[512];
        while (pipe && std::fgets(chunk, sizeof(chunk), pipe))
            m_errors += chunk;
        if (pipe)
            pclose(pipe);
        const size_t at = m_errors.rfind("exit ");
        return at == std::string::npos ? -1 : std::atoi(m_errors.c_str() + at + 5);
    }

    // Returns each entry's stem, so "{...}.game" records and extensionless registry keys both
    // yield a bare GUID, and tasks.xml yields "tasks". A folder that does not exist gives an empty
    // list.
    std::vector<std::string> guidsIn(const fs::path& folder) const
    {
        std::vector<std::string> names;
        std::error_code error;
        if (!fs::is_directory(folder, error))
            return names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().stem().string());
        return names;
    }

    cTempStore m_store;
    fs::path m_install;
    // The install folder as the tool sees it, without a trailing backslash; records and shortcuts
    // hold it with one appended.
    std::string m_here;
    std::string m_library;
    std::string m_errors;
};

// The sections of a 64-bit little-endian ELF file by name.
std::map<std::string, std::string> elfSections(const std::string& file)
{
    std::map<std::string, std::string> sections;
    // Reads size bytes little-endian at offset at. A range past the end gives 0, so bad offsets in
    // a damaged file become zeros instead of reads outside the string.
    auto read = [&](size_t at, size_t size) -> uint64_t {
        uint64_t value = 0;
        if (at + size > file.size())
            return 0;
        for (size_t i = 0; i < size; ++i)
            value |= static_cast<uint64_t>(static_cast<unsigned char>(file[at + i])) << (8 * i);
        return value;
    };
    // The file needs at least 64 bytes, the ELF magic, class 2 and data 1, the 64-bit
    // little-endian values. Anything else gives an empty map, and every section check then fails.
    if (file.size() < 64 ||
        file.compare(0, 4,
                     "\x7F"
                     "ELF") != 0 ||
        file[4] != 2 || file[5] != 1)
        return sections;
    // Fields of the ELF64 file header: where the section header table starts, the size of one
    // entry, their count and the index of the section holding section names.
    const uint64_t table = read(0x28, 8);
    const uint64_t entrySize = read(0x3A, 2);
    const uint64_t count = read(0x3C, 2);
    const uint64_t namesIndex = read(0x3E, 2);
    auto header = [&](uint64_t i) { return table + i * entrySize; };
    // Byte 24 of a section header holds the file offset of its data; here it is the names table's.
    const uint64_t namesAt = read(header(namesIndex) + 24, 8);
    for (uint64_t i = 0; i < count; ++i) {
        // Each header gives its name as an offset into the names table in its first 4 bytes, its
        // data offset at byte 24 and its size at byte 32.
        const uint64_t nameAt = namesAt + read(header(i), 4);
        const uint64_t at = read(header(i) + 24, 8);
        const uint64_t size = read(header(i) + 32, 8);
        // A section whose name or data lies past the end of the file is left out.
        if (nameAt >= file.size() || at + size > file.size())
            continue;
        sections[std::string(file.c_str() + nameAt)] = file.substr(at, size);
    }
    return sections;
}

// The store's faults, a suite of their own: each runs the tool many times.
class StoreFaults : public Scenario {};

} // namespace

// One add gives one record named by a GUID, holding the library path and the install folder with a
// trailing backslash, and three shortcuts in the shared folder. With the game list present no
// registry folder is made.
TEST_F(Scenario, AddWithTheGameListMakesItsEntryAndTaskShortcuts)
{
    ASSERT_EQ(run("/add /gexml tasks.xml /launch Ovenrush.exe"), 0) << m_errors;
    const std::vector<std::string> games = guidsIn(m_store.root() / "gameexplorer");
    ASSERT_EQ(games.size(), 1u);
    const std::string id = games[0];
    EXPECT_TRUE(std::regex_match(id, kGuidPattern)) << id;
    const auto record = readPairs(m_store.root() / "gameexplorer" / (id + ".game"));
    EXPECT_EQ(record.at("GDFBinaryPath"), m_library);
    EXPECT_EQ(record.at("GameInstallPath"), m_here + "\\");

    const fs::path tasks = m_store.root() / kShared / id;
    EXPECT_EQ(filesBelow(tasks),
              (std::vector<std::string>{"PlayTasks/0/Play Ovenrush.lnk", "PlayTasks/1/Play windowed.lnk",
                                        "SupportTasks/0/Website.lnk"}));
    const auto play = readPairs(tasks / "PlayTasks/1/Play windowed.lnk");
    EXPECT_EQ(play.at("target"), "Ovenrush.exe");
    EXPECT_EQ(play.at("workingFolder"), m_here + "\\");
    EXPECT_EQ(readPairs(tasks / "SupportTasks/0/Website.lnk").at("target"), "https://ovenrush.example.org/");
    EXPECT_FALSE(fs::exists(m_store.root() / "registry"));

    // Already registered: a second add (an installer's retry) keeps the record and makes the shortcuts it misses.
    fs::remove(tasks / "PlayTasks/1/Play windowed.lnk");
    // Two of the three shortcuts are taken away before the second add, which must make exactly
    // those again.
    fs::remove_all(tasks / "SupportTasks");
    EXPECT_EQ(run("/add /gexml tasks.xml /launch Ovenrush.exe"), 0) << m_errors;
    EXPECT_NE(m_errors.find("hearthkey: the game is already registered (" +
                            (m_store.root() / "gameexplorer" / (id + ".game")).string() +
                            "): what its registration misses is made"),
              std::string::npos)
        << m_errors;
    // Still the one GUID: the retry neither adds a second record nor replaces the first.
    EXPECT_EQ(guidsIn(m_store.root() / "gameexplorer"), games);
    EXPECT_EQ(filesBelow(tasks),
              (std::vector<std::string>{"PlayTasks/0/Play Ovenrush.lnk", "PlayTasks/1/Play windowed.lnk",
                                        "SupportTasks/0/Website.lnk"}));
}

TEST_F(Scenario, AddWithoutTheGameListWritesTheUpgradeList)
{
    // With "absent" there is no game list, so the add writes its key under the machine upgrade
    // list. The shortcuts still go to the shared folder under that GUID.
    setenv("HEARTHKEY_GAME_EXPLORER", "absent", 1);
    ASSERT_EQ(run("/add /gexml tasks.xml /launch Ovenrush.exe"), 0) << m_errors;
    const std::vector<std::string> ids = guidsIn(m_store.root() / kMachineList);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_TRUE(std::regex_match(ids[0], kGuidPattern));
    EXPECT_NE(ids[0], "{00000000-0000-0000-0000-000000000000}");
    const fs::path key = m_store.root() / kMachineList / ids[0];
    EXPECT_EQ(readBytes(key / "GDFBinaryPath.REG_SZ"), utf16Bytes(m_library));
    EXPECT_EQ(readBytes(key / "GameInstallPath.REG_SZ"), utf16Bytes(m_here + "\\"));
    // The value file holds UTF-16 text plus its terminator: 2 bytes per character and 2 more.
    EXPECT_EQ(fs::file_size(key / "GDFBinaryPath.REG_SZ"), 2 * m_library.size() + 2);
    EXPECT_EQ(filesBelow(m_store.root() / kShared / ids[0]).size(), 3u);
    EXPECT_FALSE(fs::exists(m_store.root() / "gameexplorer"));
}

TEST_F(Scenario, FailedRegistrationsMakeNoShortcuts)
{
    struct Case {
        const char* gameExplorer;
        const char* registry;
    };
    // Each case ends in exit 1 with a reason after "failed: " but not the words "an unexpected
    // failure", and no drive_c appears. HEARTHKEY_REGISTRY is unset at the end of each pass so it
    // reaches only its own case; HEARTHKEY_GAME_EXPLORER is overwritten every time.
    for (const Case c : {Case{"deny", nullptr}, Case{"fail-add", nullptr}, Case{"absent", "fail-writes"}}) {
        setenv("HEARTHKEY_GAME_EXPLORER", c.gameExplorer, 1);
        if (c.registry)
            setenv("HEARTHKEY_REGISTRY", c.registry, 1);
        EXPECT_EQ(run("/add /gexml tasks.xml /launch Ovenrush.exe"), 1) << c.gameExplorer;
        EXPECT_NE(m_errors.find("failed: "), std::string::npos) << m_errors;
        EXPECT_EQ(m_errors.find("an unexpected failure"), std::string::npos) << m_errors;
        EXPECT_FALSE(fs::exists(m_store.root() / "drive_c")) << c.gameExplorer;
        EXPECT_TRUE(guidsIn(m_store.root() / "gameexplorer").empty());
        unsetenv("HEARTHKEY_REGISTRY");
    }
}

TEST_F(Scenario, RemoveTakesAwayEverythingTheAddLeft)
{
    ASSERT_EQ(run("/add /gexml tasks.xml /launch Ovenrush.exe"), 0) << m_errors;
    const std::string id = guidsIn(m_store.root() / "gameexplorer").at(0);
    // The add never made this shortcut in the per-user folder; /remove still takes the whole
    // folder, not only what the add made.
    writeText(m_store.root() / kLocal / id / "PlayTasks/0/Mine.lnk", "x");
    ASSERT_EQ(run("/remove"), 0) << m_errors;
    EXPECT_TRUE(guidsIn(m_store.root() / "gameexplorer").empty());
    EXPECT_FALSE(fs::exists(m_store.root() / kShared / id));
    EXPECT_FALSE(fs::exists(m_store.root() / kLocal / id));
    const std::vector<std::string> journal = readLines(m_store.root() / "journal.txt");
    // Both deletions are in the journal, the per-user folder's line before the shared one's.
    const auto local = std::find_if(journal.begin(), journal.end(),
                                    [](const std::string& l) { return l.find("shell delete C:\\Users") == 0; });
    const auto shared = std::find_if(journal.begin(), journal.end(),
                                     [](const std::string& l) { return l.find("shell delete C:\\ProgramData") == 0; });
    ASSERT_NE(local, journal.end());
    ASSERT_NE(shared, journal.end());
    EXPECT_LT(local, shared);

    // Nothing registered any more: the remove stops and touches nothing.
    const std::string zero = "{00000000-0000-0000-0000-000000000000}";
    // With the game no longer registered, /remove exits 1 and leaves these planted entries where
    // they are.
    writeText(m_store.root() / kShared / zero / "PlayTasks/0/Other.lnk", "x");
    writeText(m_store.root() / kMachineList / zero / "GDFBinaryPath.REG_SZ", "x");
    EXPECT_EQ(run("/remove"), 1);
    EXPECT_TRUE(fs::exists(m_store.root() / kShared / zero / "PlayTasks/0/Other.lnk"));
    EXPECT_TRUE(fs::exists(m_store.root() / kMachineList / zero));
}

TEST_F(Scenario, RemoveWithoutTheGameListCleansBothHives)
{
    setenv("HEARTHKEY_GAME_EXPLORER", "absent", 1);
    ASSERT_EQ(run("/add /gexml tasks.xml /launch Ovenrush.exe"), 0) << m_errors;
    const std::string id = guidsIn(m_store.root() / kMachineList).at(0);
    // A per-user entry is planted with the same GUID and library path. /remove, given arguments it
    // does not need, clears it as well as the machine entry and the shortcuts.
    writeText(m_store.root() / kUserList / id / "GDFBinaryPath.REG_SZ", utf16Bytes(m_library));
    ASSERT_EQ(run("/remove /gexml ignored.xml /launch ignored.exe"), 0) << m_errors;
    EXPECT_FALSE(fs::exists(m_store.root() / kMachineList / id));
    EXPECT_FALSE(fs::exists(m_store.root() / kUserList / id));
    EXPECT_FALSE(fs::exists(m_store.root() / kShared / id));
}

TEST_F(Scenario, BadCommandLinesShowTheErrorAndChangeNothing)
{
    // These command lines have missing parts, two actions, options before the action, an option
    // without its value, upper-case actions or words without a slash. Each gives exit 1 and the
    // same message, and the store root is never made.
    const char* const commands[] = {
        "",
        "/add",
        "/remove /add",
        "/add /gexml tasks.xml",
        "/add /launch Ovenrush.exe",
        "/gexml /add /launch Ovenrush.exe",
        "/add /gexml tasks.xml /launch",
        "/ADD /gexml tasks.xml /launch Ovenrush.exe",
        "/REMOVE",
        "remove add",
    };
    for (const char* command : commands) {
        EXPECT_EQ(run(command), 1) << command;
        EXPECT_NE(m_errors.find("Error: Not enough parameters to proceed this action!"), std::string::npos) << command;
    }
    EXPECT_FALSE(fs::exists(m_store.root()));
}

TEST_F(Scenario, TheExampleTaskDocumentOfTheReadmeWorks)
{
    // The example document from the sources has one play and one support task. Its shortcuts must
    // come out as named, and the remove must still succeed.
    writeText(m_install / "example.xml", readBytes(OVENRUSH_SOURCE_DIR "/data/hearthkey/tasks.xml"));
    ASSERT_EQ(run("/add /gexml example.xml /launch Ovenrush.exe"), 0) << m_errors;
    const std::string id = guidsIn(m_store.root() / "gameexplorer").at(0);
    EXPECT_EQ(filesBelow(m_store.root() / kShared / id),
              (std::vector<std::string>{"PlayTasks/0/Play Ovenrush.lnk", "SupportTasks/0/Read me.lnk"}));
    EXPECT_EQ(run("/remove"), 0) << m_errors;
}

TEST_F(Scenario, AStoreThatCannotBeWrittenIsToldOnce)
{
    // A file where the store's folder should be: no user, root included, can write below it.
    writeText(m_store.outer() / "file", "x");
    setenv("HEARTHKEY_ROOT", (m_store.outer() / "file/root").c_str(), 1);
    // The store's folder cannot be made below a regular file. All of standard error is compared,
    // so the reason appears only once, the store's failure nested in the list's and the file named
    // last.
    EXPECT_EQ(run("/add /gexml tasks.xml /launch Ovenrush.exe"), 1);
    // The reason once, naming what is in the way, then the runner's code in words.
    EXPECT_EQ(m_errors, "hearthkey: the game list " + (m_store.outer() / "file/root/gameexplorer").string() +
                            " cannot be made: the store " + (m_store.outer() / "file/root").string() +
                            " cannot be made: " + (m_store.outer() / "file").string() +
                            " is a file, not a folder\nhearthkey-run: failed: a file of the store was not written "
                            "(status 0x8007001D)\n");
}

TEST_F(Scenario, AMissingTaskDocumentStillRegisters)
{
    // A task document that does not exist: the game is still registered with one record, but the
    // run exits 2 and makes no drive_c.
    EXPECT_EQ(run("/add /gexml missing.xml /launch Ovenrush.exe"), 2);
    EXPECT_EQ(guidsIn(m_store.root() / "gameexplorer").size(), 1u);
    EXPECT_FALSE(fs::exists(m_store.root() / "drive_c"));
}

TEST_F(StoreFaults, RemoveClearsARecordWhoseIdNamesNothing)
{
    // Each damaged record names this library, so the add refuses with exit 1. /remove clears it,
    // and then an add and a remove succeed again. The "x" gives every id a file name of its own.
    for (const std::string id : {"", "{00000000-0000-0000-0000-000000000000}", "{not a guid}"}) {
        writeText(m_store.root() / "gameexplorer" / (id + "x.game"),
                  "InstanceID=" + id + "\nGDFBinaryPath=" + m_library + "\nGameInstallPath=" + m_here +
                      "\\\nInstallScope=3\n");
        EXPECT_EQ(run("/add /gexml tasks.xml /launch Ovenrush.exe"), 1) << "the damaged record blocks " << id;
        EXPECT_EQ(run("/remove"), 0) << id << m_errors;
        EXPECT_TRUE(guidsIn(m_store.root() / "gameexplorer").empty()) << id;
        EXPECT_EQ(run("/add /gexml tasks.xml /launch Ovenrush.exe"), 0) << id << m_errors;
        EXPECT_EQ(run("/remove"), 0) << id;
    }
    // Another program's damaged record is not ours to clear.
    writeText(m_store.root() / "gameexplorer" / "other.game", "InstanceID=\nGDFBinaryPath=C:\\other.dll\n");
    EXPECT_EQ(run("/remove"), 1);
    EXPECT_TRUE(fs::exists(m_store.root() / "gameexplorer" / "other.game"));
}

// A record of the list that cannot be read, or is no record, may be the game's own: /add
// refuses rather than register the game a second time, and /remove takes the record and its
// shortcuts away.
TEST_F(StoreFaults, AnUnreadableRecordBlocksASecondAddAndRemoveTakesItAndItsShortcuts)
{
    // The file the two link cases point at, a copy of the game's own record.
    const fs::path outside = m_store.outer() / "record.game";
    // The game's own record, kept outside the list while a damaged one stands in its place.
    const fs::path whole = m_store.outer() / "whole.game";
    const struct {
        const char* kind;
        std::function<bool(const fs::path&)> plant;
        const char* why;
    } cases[] = {
        {"empty", [](const fs::path& at) { return std::ofstream(at).good(); }, "it is empty"},
        {"truncated",
         [&](const fs::path& at) {
             const std::string bytes = readBytes(whole);
             // Half the record, stepping back one byte when the byte before the midpoint is a line
             // break, so the cut does not fall just after a line end. A 100-byte record with '\n'
             // at index 49 keeps 49 bytes. Records of 40 bytes or less make the plant return
             // false.
             const size_t cut = bytes.size() / 2 - (bytes[bytes.size() / 2 - 1] == '\n' ? 1 : 0);
             writeText(at, bytes.substr(0, cut));
             return bytes.size() > 40;
         },
         "its last line is cut short"},
        {"garbage",
         [](const fs::path& at) {
             // The length 19 is given so the bytes after the embedded zero byte are written too.
             writeText(at, std::string("\x7F"
                                       "ELF\x02\x01\n\xFF\xFE\x00\x12=\n\x89PNG\r\n",
                                       19));
             return true;
         },
         "a line holds no \"=\""},
        {"nameless",
         [](const fs::path& at) {
             // Lines that parse, but no GDFBinaryPath among them.
             writeText(at, "InstanceID=\nInstallScope=3\n");
             return true;
         },
         "it names no game"},
        {"folder", [](const fs::path& at) { return fs::create_directory(at); }, "it is a folder, not a regular file"},
        {"hard link",
         [&](const fs::path& at) {
             // The record gets a second name: a copy outside the list, hard-linked at the record's
             // place.
             fs::copy_file(whole, outside);
             return ::link(outside.c_str(), at.c_str()) == 0;
         },
         "it has another name (a hard link)"},
        {"FIFO", [](const fs::path& at) { return ::mkfifo(at.c_str(), 0600) == 0; }, "it is a FIFO"},
        {"device", [](const fs::path& at) { return ::mknod(at.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0; },
         "it is a device"},
        {"oversized",
         [](const fs::path& at) {
             writeText(at, "InstanceID=");
             std::error_code error;
             // 3 << 30 is 3 GiB; a file system that refuses the size gives an error and so false.
             fs::resize_file(at, 3ull << 30, error); // sparse: no disk is used
             return !error;
         },
         "it is larger than"},
        {"link",
         [&](const fs::path& at) {
             fs::copy_file(whole, outside);
             return ::symlink(outside.c_str(), at.c_str()) == 0;
         },
         "it is a symbolic link"},
    };
    for (const auto& c : cases) {
        // Each pass registers afresh, moves the real record to whole and plants the damaged one
        // under its name. A plant may fail only for the device, which needs the superuser; the
        // root is then wiped so the next pass starts unregistered.
        ASSERT_EQ(run("/add /gexml tasks.xml /launch Ovenrush.exe"), 0) << c.kind << m_errors;
        const std::string id = guidsIn(m_store.root() / "gameexplorer").at(0);
        const fs::path record = m_store.root() / "gameexplorer" / (id + ".game");
        fs::remove(outside);
        fs::rename(record, whole);
        if (!c.plant(record)) {
            ASSERT_EQ(std::string(c.kind), "device") << "only a device needs the superuser";
            fs::remove_all(m_store.root());
            continue;
        }

        // The damaged record blocks the add: exit 1, its path and reason said, and the list and
        // the shared folder still hold only this GUID.
        EXPECT_EQ(run("/add /gexml tasks.xml /launch Ovenrush.exe"), 1) << c.kind;
        EXPECT_NE(m_errors.find("record " + record.string() + " cannot be read: " + c.why), std::string::npos)
            << m_errors;
        EXPECT_NE(m_errors.find("not added"), std::string::npos) << m_errors;
        EXPECT_NE(m_errors.find("(/remove clears it)"), std::string::npos) << m_errors;
        EXPECT_EQ(guidsIn(m_store.root() / "gameexplorer"), std::vector<std::string>{id}) << c.kind;
        EXPECT_EQ(guidsIn(m_store.root() / kShared), std::vector<std::string>{id}) << c.kind;

        // /remove takes the damaged record and the game's shortcuts away and says both.
        EXPECT_EQ(run("/remove"), 0) << c.kind << m_errors;
        EXPECT_NE(m_errors.find("removed the damaged record " + record.string()), std::string::npos) << m_errors;
        EXPECT_NE(
            m_errors.find("removed the task shortcuts in C:\\ProgramData\\Microsoft\\Windows\\GameExplorer\\" + id),
            std::string::npos)
            << m_errors;
        EXPECT_TRUE(guidsIn(m_store.root() / "gameexplorer").empty()) << c.kind;
        EXPECT_TRUE(guidsIn(m_store.root() / kShared).empty()) << c.kind << ": no shortcut of the game stays";
        // Both "hard link" and "link" contain "link", and for them outside must still start with
        // the record's text, so only the name in the list went. The other cases planted nothing
        // there after it was removed, so their expected text is empty.
        EXPECT_EQ(readBytes(outside).substr(0, 11),
                  std::string(c.kind).find("link") != std::string::npos ? "InstanceID=" : "")
            << "a link is removed, never what it points at";
    }
}

// Every step's result reaches the installer: a shortcut not made is exit 2, a removal that
// leaves something behind fails, and standard error names what and why.
TEST_F(Scenario, ShortcutsThatCannotBeMadeOrRemovedAreSaidAndFailTheCall)
{
    // A regular file at drive_c stops the shortcut folders from being made. The game is still
    // registered, so the run exits 2 and leaves one record.
    writeText(m_store.root() / "drive_c", "x");
    EXPECT_EQ(run("/add /gexml tasks.xml /launch Ovenrush.exe"), 2) << m_errors;
    EXPECT_NE(m_errors.find("was not made: " + (m_store.root() / "drive_c").string() + " is a file"), std::string::npos)
        << m_errors;
    EXPECT_NE(m_errors.find("not every task shortcut was made"), std::string::npos) << m_errors;
    EXPECT_EQ(guidsIn(m_store.root() / "gameexplorer").size(), 1u);
    fs::remove(m_store.root() / "drive_c");
    ASSERT_EQ(run("/remove"), 0) << m_errors;

    // The shortcuts moved behind a link planted at drive_c: not followed, so they stay.
    ASSERT_EQ(run("/add /gexml tasks.xml /launch Ovenrush.exe"), 0) << m_errors;
    const std::string id = guidsIn(m_store.root() / "gameexplorer").at(0);
    // The whole drive_c tree is moved away and a link is planted in its place. /remove does not
    // follow it, exits 1, and the three shortcuts stay behind the link.
    fs::rename(m_store.root() / "drive_c", m_store.outer() / "elsewhere");
    fs::create_directory_symlink(m_store.outer() / "elsewhere", m_store.root() / "drive_c");
    EXPECT_EQ(run("/remove"), 1) << m_errors;
    EXPECT_NE(m_errors.find("the task shortcuts in C:\\ProgramData\\Microsoft\\Windows\\GameExplorer\\" + id +
                            " stay: " + (m_store.root() / "drive_c").string() + " is a symbolic link"),
              std::string::npos)
        << m_errors;
    EXPECT_EQ(m_errors.find("succeeded"), std::string::npos) << m_errors;
    EXPECT_EQ(filesBelow(m_store.outer() / "elsewhere").size(), 3u);
    EXPECT_TRUE(fs::is_symlink(m_store.root() / "drive_c"));
}

// A failure says why in words before its code; a change the journal cannot record is said.
TEST_F(StoreFaults, FailuresAndAnUnwrittenJournalAreSaidInWords)
{
    // Nothing is registered yet: /remove fails, naming the library path it looked for, then the
    // runner's status.
    EXPECT_EQ(run("/remove"), 1);
    EXPECT_NE(m_errors.find("hearthkey: the game is not registered: no record names " + m_library), std::string::npos)
        << m_errors;
    EXPECT_NE(m_errors.find("failed: the game is not registered (status 0x80070490)"), std::string::npos) << m_errors;

    ASSERT_EQ(run("/add /gexml tasks.xml /launch Ovenrush.exe"), 0) << m_errors;

    // The list folder is replaced by a link to its own contents. Both /add and /remove refuse it,
    // and then it is put back.
    fs::rename(m_store.root() / "gameexplorer", m_store.outer() / "list");
    fs::create_directory_symlink(m_store.outer() / "list", m_store.root() / "gameexplorer");
    for (const char* command : {"/add /gexml tasks.xml /launch Ovenrush.exe", "/remove"}) {
        EXPECT_EQ(run(command), 1) << command;
        EXPECT_NE(m_errors.find("the game list " + (m_store.root() / "gameexplorer").string() + " cannot be read: " +
                                (m_store.root() / "gameexplorer").string() + " is a symbolic link"),
                  std::string::npos)
            << command << m_errors;
        EXPECT_NE(m_errors.find("(status 0x80070005)"), std::string::npos) << m_errors;
    }
    fs::remove(m_store.root() / "gameexplorer");
    fs::rename(m_store.outer() / "list", m_store.root() / "gameexplorer");

    // With a FIFO at the journal the removal still succeeds and the record goes, but the journal
    // that could not be written is reported.
    fs::remove(m_store.root() / "journal.txt");
    ASSERT_EQ(::mkfifo((m_store.root() / "journal.txt").c_str(), 0600), 0);
    EXPECT_EQ(run("/remove"), 0) << m_errors;
    EXPECT_NE(
        m_errors.find("the journal " + (m_store.root() / "journal.txt").string() + " cannot be written: it is a FIFO"),
        std::string::npos)
        << m_errors;
    EXPECT_TRUE(guidsIn(m_store.root() / "gameexplorer").empty());
}

TEST_F(Scenario, TaskDocumentsThatAreNoPlainSmallFileAreRefusedQuickly)
{
    // Four documents: 50,000 nested elements never closed, a FIFO, a link to /dev/zero, and 2 <<
    // 20 = 2,097,152 spaces before the real text. Each gives exit 2, registered without shortcuts,
    // and /remove runs between them so the next add starts unregistered.
    std::string deep = "<?xml version=\"1.0\"?>\n";
    for (int i = 0; i < 50000; ++i)
        deep += "<a>";
    writeText(m_install / "deep.xml", deep);
    ASSERT_EQ(::mkfifo((m_install / "fifo.xml").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", m_install / "zero.xml");
    writeText(m_install / "big.xml", std::string(kBigDocument, ' ') + kTasks);
    for (const char* name : {"deep.xml", "fifo.xml", "zero.xml", "big.xml"}) {
        EXPECT_EQ(run(std::string("/add /gexml ") + name + " /launch Ovenrush.exe"), 2) << name << m_errors;
        EXPECT_FALSE(fs::exists(m_store.root() / "drive_c")) << name;
        ASSERT_EQ(run("/remove"), 0) << name;
    }
}

TEST_F(StoreFaults, APlantedLinkAtTheJournalIsNotFollowed)
{
    // elsewhere lies outside the root; the journal's name is made a symbolic or a hard link to it.
    const fs::path elsewhere = m_store.outer() / "elsewhere.txt";
    const fs::path journal = m_store.root() / "journal.txt";
    const struct {
        const char* kind;
        int (*plant)(const char*, const char*);
        const char* why;
    } cases[] = {{"symbolic", ::symlink, "it is a symbolic link"},
                 {"hard", ::link, "it has another name (a hard link)"}};
    for (const auto& c : cases) {
        writeText(elsewhere, "mine\n");
        fs::create_directories(m_store.root());
        fs::remove(journal);
        // symlink and link both take the existing file first and the new name second, so one
        // pointer type serves both cases. The root is made first because the journal's folder may
        // not exist yet, and the last pass's journal is removed.
        ASSERT_EQ(c.plant(elsewhere.c_str(), journal.c_str()), 0) << c.kind;
        EXPECT_EQ(run("/add /gexml tasks.xml /launch Ovenrush.exe"), 0) << m_errors;
        // The add succeeds, elsewhere keeps "mine\n" unchanged, and the refusal to write the
        // journal is reported.
        EXPECT_EQ(readBytes(elsewhere), "mine\n") << c.kind;
        EXPECT_NE(m_errors.find("the journal " + journal.string() + " cannot be written: " + c.why), std::string::npos)
            << m_errors;
        ASSERT_EQ(run("/remove"), 0) << m_errors;
    }
}

// A full disk or a file-size limit while the game's record is written: no record stays,
// the call fails with the folder and the reason, and once there is room the game is
// registered once.
TEST_F(StoreFaults, AFullStoreOrASizeLimitLeavesNoRecordAndSaysWhy)
{
    const fs::path list = m_store.root() / "gameexplorer";
    const fs::path filler = m_store.root() / "filler";
    fs::create_directories(list);
    fs::permissions(m_store.root(), fs::perms::owner_all);
    // A small file system of its own, filled up; without the right to mount one, the
    // size limit alone is tried.
    struct cMount {
        fs::path at;
        // at is declared before mounted, so it is set before the mount call reads it. The 256 KiB
        // tmpfs hides what was below the root, so the list folder is made again on it.
        bool mounted = ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=256k,mode=0700") == 0;
        // The destructor detaches the mount at the end of the test, even while something on it is
        // still open.
        ~cMount()
        {
            if (mounted)
                ::umount2(at.c_str(), MNT_DETACH);
        }
    } const store{m_store.root()};
    const bool mounted = store.mounted;
    if (mounted) {
        fs::create_directory(list);
        const std::string block(4096, 'x');
        std::ofstream fill(filler, std::ios::binary);
        // Up to 256 blocks of 4096 bytes, 1 MiB, go into the 256 KiB file system; the loop stops
        // at the first failed write, once it is full.
        for (int i = 0; i < 256 && fill; ++i)
            fill.write(block.data(), static_cast<std::streamsize>(block.size())).flush();
    }
    const struct {
        const char* kind;
        bool full;
        std::string why;
    } cases[] = {{"full", true, "the disk holding " + list.string() + " is full"},
                 {"size limit", false, "a file-size limit stops writes in " + list.string()}};
    for (const auto& c : cases) {
        // The full case needs the mount; the size-limit case runs either way.
        if (c.full && !mounted)
            continue;
        const int status = c.full ? run("/add /gexml tasks.xml /launch Ovenrush.exe")
                                  : runWithoutFileSize("/add /gexml tasks.xml /launch Ovenrush.exe");
        // Exit 1 is the tool's own failure status; a run ended by the limit's signal would give
        // another number.
        EXPECT_EQ(status, 1) << c.kind << ": not ended by a signal, not success\n" << m_errors;
        EXPECT_NE(m_errors.find("the game's record " + list.string() + "/{"), std::string::npos) << m_errors;
        EXPECT_NE(m_errors.find("was not written, nothing of it stays: " + c.why), std::string::npos) << m_errors;
        EXPECT_NE(m_errors.find("failed: a file of the store was not written"), std::string::npos) << m_errors;
        EXPECT_TRUE(filesBelow(list).empty()) << c.kind << ": no record and no temporary file stay";
        EXPECT_FALSE(fs::exists(m_store.root() / "drive_c")) << c.kind;
    }
    // Without a mount the filler never existed and only the size limit was tried. Either way the
    // add without limits must then succeed once.
    fs::remove(filler);
    EXPECT_EQ(run("/add /gexml tasks.xml /launch Ovenrush.exe"), 0) << m_errors;
    EXPECT_EQ(guidsIn(list).size(), 1u);
    EXPECT_EQ(run("/remove"), 0) << m_errors;
}

// A store folder planted as a link, or left open to other users, is refused with its reason;
// nothing is written through it.
TEST_F(Scenario, APlantedStoreIsRefusedAndSaidSo)
{
    fs::create_directories(m_store.outer() / "elsewhere");
    // The root is a link to a folder outside. The store is refused and nothing is written through
    // the link.
    fs::create_directory_symlink(m_store.outer() / "elsewhere", m_store.root());
    EXPECT_EQ(run("/add /gexml tasks.xml /launch Ovenrush.exe"), 1);
    EXPECT_NE(m_errors.find("hearthkey: the registration store " + m_store.root().string() +
                            " is refused: it is a symbolic link\n"),
              std::string::npos)
        << m_errors;
    EXPECT_TRUE(fs::is_empty(m_store.outer() / "elsewhere"));

    // Now the root is a real folder with all permission bits, 0777, so other users may write in
    // it: refused again, nothing made.
    fs::remove(m_store.root());
    fs::create_directory(m_store.root());
    fs::permissions(m_store.root(), fs::perms::all);
    EXPECT_EQ(run("/add /gexml tasks.xml /launch Ovenrush.exe"), 1);
    EXPECT_NE(m_errors.find("is refused: other users may write in it"), std::string::npos) << m_errors;
    EXPECT_TRUE(fs::is_empty(m_store.root()));
}

// The top of the file system is no store, whichever way it is named; a root given
// relative to the working folder or climbing with ".." is refused before anything is made.
TEST_F(Scenario, ARootAtTheTopOrClimbingOrRelativeIsRefusedAndNothingIsMade)
{
    // These are the names the store would make at the top. Those already there are recorded so
    // only new ones count as made.
    const char* const made[] = {"drive_c", "gameexplorer", "registry", "journal.txt"};
    std::vector<std::string> before;
    for (const char* name : made) {
        if (fs::exists(fs::path("/") / name))
            before.push_back(name);
    }
    // Twelve "/.." follow the outer folder; the path is refused for its ".." alone.
    std::string climb = m_store.outer().string();
    for (size_t depth = 0; depth < 12; ++depth)
        climb += "/..";
    const struct {
        std::string root;
        const char* why;
    } cases[] = {
        {"/", "it is the top of the file system"},
        {"//.", "it is the top of the file system"},
        {climb, "its path climbs with \"..\""},
        {m_store.outer().string() + "/../" + m_store.outer().filename().string() + "/root",
         "its path climbs with \"..\""},
        {"../../../../../../../../../../..", "it is not a full path"},
        {"relative", "it is not a full path"},
    };
    for (const auto& c : cases) {
        setenv("HEARTHKEY_ROOT", c.root.c_str(), 1);
        EXPECT_EQ(run("/add /gexml tasks.xml /launch Ovenrush.exe"), 1) << c.root;
        // "//." is reported as "/", the other roots as given.
        EXPECT_NE(m_errors.find("hearthkey: the registration store " + (c.root == "//." ? std::string("/") : c.root) +
                                " is refused: " + c.why + "\n"),
                  std::string::npos)
            << m_errors;
        // /remove refuses the same roots with the same reason.
        EXPECT_EQ(run("/remove"), 1) << c.root;
        EXPECT_NE(m_errors.find(c.why), std::string::npos) << m_errors;
    }
    for (const char* name : made) {
        if (std::find(before.begin(), before.end(), name) == before.end()) {
            EXPECT_FALSE(fs::exists(fs::path("/") / name)) << name;
        }
    }
    // The install folder still holds only tasks.xml, so the relative roots made nothing in the
    // working folder.
    EXPECT_EQ(guidsIn(m_install), std::vector<std::string>{"tasks"}) << "nothing made in the working folder";
}

// The folders above a root are all checked before any is made: a refused one is left as it was.
TEST_F(Scenario, NothingIsMadeBelowAFolderThatWillBeRefused)
{
    const struct {
        const char* name;
        bool needsSuperuser;
        const char* why;
    } cases[] = {
        {"open", false, "other users may write in the folder"},
        {"theirs", true, "belongs to another user"},
    };
    // The root lies three folders below the refused one. After the refusal the folder is still
    // empty, so a and b were never made.
    for (const auto& c : cases) {
        if (c.needsSuperuser && ::geteuid() != 0)
            continue; // only the superuser can give a folder away
        const fs::path folder = m_store.outer() / c.name;
        fs::create_directories(folder);
        if (c.needsSuperuser) {
            // chown gives the folder to another account, which needs the superuser.
            ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
        } else {
            fs::permissions(folder, fs::perms::all);
        }
        setenv("HEARTHKEY_ROOT", (folder / "a/b/root").c_str(), 1);
        EXPECT_EQ(run("/add /gexml tasks.xml /launch Ovenrush.exe"), 1) << c.name;
        EXPECT_NE(m_errors.find(std::string(c.why)), std::string::npos) << m_errors;
        EXPECT_TRUE(fs::is_empty(folder)) << c.name;
    }
}

// An account whose home folder does not exist has no store: said so, nothing made.
TEST_F(Scenario, WithoutAHomeFolderTheToolSaysSo)
{
    // HOME is kept and put back later. HEARTHKEY_ROOT and XDG_DATA_HOME are removed so the store's
    // place comes from HOME, pointed at a folder that does not exist.
    const char* home = std::getenv("HOME");
    const std::string kept = home ? home : "";
    const fs::path missing = m_store.outer() / "home";
    unsetenv("HEARTHKEY_ROOT");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", missing.c_str(), 1);
    EXPECT_EQ(run("/add /gexml tasks.xml /launch Ovenrush.exe"), 1);
    // HOME is restored right after the run, before any check.
    if (home)
        setenv("HOME", kept.c_str(), 1);
    else
        unsetenv("HOME");
    EXPECT_NE(m_errors.find("hearthkey: no home folder (" + missing.string() +
                            " does not exist): the registration store has no place, nothing is registered or "
                            "removed\n"),
              std::string::npos)
        << m_errors;
    // The missing home is reported as such, not as a write that failed, and it is not created.
    EXPECT_EQ(m_errors.find("cannot be written"), std::string::npos) << m_errors;
    EXPECT_FALSE(fs::exists(missing));
}

TEST(HearthkeyLibrary, ExportsOnlyItsEntryAndCarriesTheDefinitionData)
{
    // nm -D --defined-only lists the defined dynamic symbols, and each line's last word is the
    // name, taken without its newline. In "0000000000001234 T GameExplorer\n" (32 characters) the
    // last space is at 18, so 32 - 18 - 2 = 12 characters, "GameExplorer", are kept.
    FILE* pipe = popen("nm -D --defined-only '" HEARTHKEY_LIBRARY "'", "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> symbols;
    char line[512];
    while (std::fgets(line, sizeof(line), pipe)) {
        std::string text(line);
        symbols.push_back(text.substr(text.rfind(' ') + 1, text.size() - text.rfind(' ') - 2));
    }
    pclose(pipe);
    EXPECT_EQ(symbols, std::vector<std::string>{"GameExplorer"});

    const auto sections = elfSections(readBytes(HEARTHKEY_LIBRARY));
    ASSERT_EQ(sections.count("__GDF_XML"), 1u);
    ASSERT_EQ(sections.count("__GDF_THUMBNAIL"), 1u);

    // The definition document is stored as UTF-16 little-endian after the FF FE byte-order mark.
    // Every second byte must be zero, so keeping the first of each pair gives the same text as
    // ASCII.
    const std::string& xml = sections.at("__GDF_XML");
    ASSERT_GE(xml.size(), 4u);
    EXPECT_EQ(xml.substr(0, 2), "\xFF\xFE");
    std::string narrow;
    for (size_t i = 2; i + 1 < xml.size(); i += 2) {
        ASSERT_EQ(xml[i + 1], '\0') << "the document is plain ASCII";
        narrow.push_back(xml[i]);
    }
    // The text declares utf-16, but the narrowed copy is parsed as UTF-8.
    EXPECT_EQ(narrow.rfind("<?xml version=\"1.0\" encoding=\"utf-16\"?>", 0), 0u);
    TiXmlDocument document;
    document.Parse(narrow.c_str(), nullptr, TIXML_ENCODING_UTF8);
    ASSERT_FALSE(document.Error()) << document.ErrorDesc();
    const TiXmlElement* root = document.RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "GameDefinitionFile");
    EXPECT_STREQ(root->Attribute("xmlns"), "urn:schemas-microsoft-com:GameDescription.v1");
    EXPECT_STREQ(root->Attribute("xmlns:baseTypes"), "urn:schemas-microsoft-com:GamesExplorerBaseTypes.v1");
    const TiXmlElement* definition = root->FirstChildElement("GameDefinition");
    ASSERT_NE(definition, nullptr);
    EXPECT_TRUE(std::regex_match(std::string(definition->Attribute("gameID")), kGuidPattern));
    std::vector<std::string> children;
    for (const TiXmlElement* e = definition->FirstChildElement(); e; e = e->NextSiblingElement())
        children.push_back(e->Value());
    EXPECT_EQ(children, (std::vector<std::string>{"Name", "Version", "WindowsSystemPerformanceRating",
                                                  "GameExecutables", "Genres", "Developers", "Publishers"}));
    EXPECT_STREQ(definition->FirstChildElement("Name")->GetText(), "Ovenrush");
    // The second executable entry, not the first, must carry the path Ovenrush.exe.
    const TiXmlElement* executable = definition->FirstChildElement("GameExecutables")->FirstChildElement();
    ASSERT_NE(executable->NextSiblingElement(), nullptr);
    EXPECT_STREQ(executable->NextSiblingElement()->Attribute("path"), "Ovenrush.exe");
    EXPECT_NE(definition->FirstChildElement("Developers")->FirstChildElement("Developer")->Attribute("URI"), nullptr);

    const std::string& png = sections.at("__GDF_THUMBNAIL");
    ASSERT_GT(png.size(), 33u);
    // A PNG: the 8-byte signature, the first chunk type IHDR at 12 after its 4-byte length, and
    // IEND 8 bytes from the end, before its 4-byte checksum.
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
}

// Reads size bytes little-endian at at. Bytes past the end count as zero, so a short section gives
// small values instead of reads outside.
static uint32_t le(const std::string& bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = 0; i < size && at + i < bytes.size(); ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

TEST(HearthkeyLibrary, CarriesTheIconGroupAndTheVersionBlock)
{
    const auto sections = elfSections(readBytes(HEARTHKEY_LIBRARY));
    ASSERT_EQ(sections.count("__ICON_ID_ICON"), 1u);
    const std::string& icon = sections.at("__ICON_ID_ICON");
    // A 6-byte header and 7 entries of 16 bytes need 6 + 112 = 118 bytes at least.
    ASSERT_GE(icon.size(), 6u + 7 * 16);
    EXPECT_EQ(le(icon, 0, 2), 0u);
    EXPECT_EQ(le(icon, 2, 2), 1u) << "an icon group";
    ASSERT_EQ(le(icon, 4, 2), 7u);
    std::vector<uint32_t> sides;
    for (size_t i = 0; i < 7; ++i) {
        const size_t entry = 6 + 16 * i;
        // An entry's first byte is its width, with 0 standing for 256.
        const uint32_t side = le(icon, entry, 1) == 0 ? 256 : le(icon, entry, 1);
        sides.push_back(side);
        // Bytes 8 to 11 give the image's size and 12 to 15 its offset within this section; the
        // image must end inside it.
        const uint32_t size = le(icon, entry + 8, 4);
        const uint32_t at = le(icon, entry + 12, 4);
        ASSERT_LE(size_t(at) + size, icon.size());
        EXPECT_EQ(icon.substr(at, 8), std::string("\x89PNG\r\n\x1A\n", 8));
        // The PNG width, big-endian at bytes 16 to 19 (8 for the signature, 4 for the chunk
        // length, 4 for "IHDR"), must equal the entry's width.
        EXPECT_EQ(le(icon, at + 16, 1) << 24 | le(icon, at + 17, 1) << 16 | le(icon, at + 18, 1) << 8 |
                      le(icon, at + 19, 1),
                  side)
            << "the image's own width";
    }
    EXPECT_EQ(sides, (std::vector<uint32_t>{16, 24, 32, 48, 64, 128, 256}));

    ASSERT_EQ(sections.count("__VERSION_1"), 1u);
    const std::string& version = sections.at("__VERSION_1");
    // The first 2 bytes hold the block's length, which must equal the section's size, and the next
    // 2 the value's length, 52. The key is UTF-16 from byte 6 up to its zero character. The value
    // is read from byte 40 on, so 40 + 52 = 92 bytes at least.
    ASSERT_GE(version.size(), 92u);
    EXPECT_EQ(le(version, 0, 2), version.size());
    EXPECT_EQ(le(version, 2, 2), 52u);
    std::string key;
    for (size_t i = 6; le(version, i, 2) != 0; i += 2)
        key.push_back(static_cast<char>(le(version, i, 2)));
    EXPECT_EQ(key, "VS_VERSION_INFO");
    EXPECT_EQ(le(version, 40, 4), 0xFEEF04BDu);
    EXPECT_EQ(le(version, 48, 4), 0x00010000u) << "file version 1,0";
    EXPECT_EQ(le(version, 52, 4), 0u) << "file version 0,0";
    EXPECT_EQ(le(version, 56, 4), 0x00010000u) << "product version 1,0";
    EXPECT_EQ(le(version, 60, 4), 0u) << "product version 0,0";
}
