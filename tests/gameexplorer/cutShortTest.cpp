// Calls of hearthkey-run cut short, killed at a chosen system call (strace's fault
// injection), or failing on a damaged store: the next call of the same job finishes it
// and leaves no temporary file; without the game list, a game is registered once.
#include "gameexplorer/winshell/tempStore.h"
#include "gameexplorer/winshell/windowsPath.h"
#include "storeFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

const char* const kTasks = "<GameTasks><PlayTasks>"
                           "<Task><Name>Play Ovenrush</Name><Path>Game\\Ovenrush.exe</Path></Task>"
                           "<Task><Name>Play windowed</Name><Path>Game\\Ovenrush.exe</Path></Task>"
                           "</PlayTasks><SupportTasks>"
                           "<Task><Name>Website</Name><Path>https://ovenrush.example.org/</Path></Task>"
                           "</SupportTasks></GameTasks>";
const std::vector<std::string> kShortcuts = {"PlayTasks/0/Play Ovenrush.lnk", "PlayTasks/1/Play windowed.lnk",
                                             "SupportTasks/0/Website.lnk"};
const char* const kAdd = "/add /gexml tasks.xml /launch Ovenrush.exe";
const char* const kShared = "drive_c/ProgramData/Microsoft/Windows/GameExplorer";
const char* const kMachineList =
    "registry/HKEY_LOCAL_MACHINE/Software/Microsoft/Windows/CurrentVersion/GameUX/GamesToFindOnWindowsUpgrade";
constexpr int kKilled = 128 + SIGKILL;

class CutShort : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In memory where it can be: each call syncs every file it writes, and these tests make many calls.
        char pattern[] = "/dev/shm/hearthkey-test-XXXXXX";
        m_outer = fs::is_directory("/dev/shm") && ::mkdtemp(pattern) ? fs::path(pattern) : m_store.outer();
        m_root = m_outer / "root";
        setenv("HEARTHKEY_ROOT", m_root.c_str(), 1);
        m_install = m_outer / "install";
        writeText(m_install / "tasks.xml", kTasks);
    }
    void TearDown() override
    {
        if (m_outer != m_store.outer())
            fs::remove_all(m_outer);
    }

    // hearthkey-run in the install folder, killed at the when-th call of the kind when one is
    // given; its exit status (kKilled when killed), standard error in m_errors.
    int run(const std::string& arguments, const std::string& kill = "", int when = 0, const std::string& limits = "")
    {
        std::string command = "cd '" + m_install.string() + "' && exec " + limits;
        if (!kill.empty()) {
            // LeakSanitizer cannot run under a tracer: in a sanitized build it would fail every
            // traced call that ends on its own.
            command = "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"; " + command;
            command += "strace -qq -o /dev/null -e inject=" + kill + ":signal=KILL:when=" + std::to_string(when) + " ";
        }
        command += "'" HEARTHKEY_RUN "' " + arguments + " 2>'" + (m_outer / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        m_errors = readBytes(m_outer / "stderr.txt");
        if (WIFSIGNALED(status))
            return 128 + WTERMSIG(status);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static bool canInject()
    {
        return std::system("strace -qq -o /dev/null -e inject=getpid:retval=1 true >/dev/null 2>&1") == 0;
    }

    std::vector<std::string> namesIn(const fs::path& folder) const
    {
        std::vector<std::string> names;
        std::error_code error;
        for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator();
             it.increment(error))
            names.push_back(it->path().stem().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The ids the game is registered under: records of the game list or keys of the upgrade list.
    std::vector<std::string> registrations(bool absent) const
    {
        std::vector<std::string> ids;
        for (const std::string& name : namesIn(m_root / (absent ? kMachineList : "gameexplorer")))
            if (name.find('.') == std::string::npos)
                ids.push_back(name);
        return ids;
    }

    // Every file of the store ending in ".tmp": what a call cut short left.
    std::vector<std::string> temporaries() const
    {
        std::vector<std::string> left;
        for (const std::string& file : filesBelow(m_root))
            if (file.size() > 4 && file.compare(file.size() - 4, 4, ".tmp") == 0)
                left.push_back(file);
        return left;
    }

    // The game registered once, whole: its values, its three shortcuts, no temporary.
    void expectRegisteredWhole(bool absent, const std::string& context)
    {
        SCOPED_TRACE(context);
        const std::vector<std::string> ids = registrations(absent);
        ASSERT_EQ(ids.size(), 1u) << m_errors;
        if (absent) {
            const fs::path key = m_root / kMachineList / ids[0];
            EXPECT_EQ(namesIn(key), (std::vector<std::string>{"GDFBinaryPath", "GameInstallPath"}));
        }
        EXPECT_EQ(filesBelow(m_root / kShared / ids[0]), kShortcuts);
        EXPECT_EQ(temporaries(), std::vector<std::string>{});
    }

    // Nothing of the game left but the journal.
    void expectNothingLeft(const std::string& context)
    {
        SCOPED_TRACE(context);
        EXPECT_EQ(filesBelow(m_root), std::vector<std::string>{"journal.txt"}) << m_errors;
    }

    cTempStore m_store;
    fs::path m_outer;
    fs::path m_root;
    fs::path m_install;
    std::string m_errors;
};

// Killed as each file of an add is put in place (record, registry values, shortcuts) or once
// its first temporary file is whole, with or without the game list: the next add (the
// installer's retry) ends with the game registered once and whole, and no temporary left.
TEST_F(CutShort, AnAddKilledOnTheWayIsFinishedByTheNextAdd)
{
    if (!canInject())
        GTEST_SKIP() << "no strace, or no right to trace here";
    for (const bool absent : {false, true}) {
        if (absent)
            setenv("HEARTHKEY_GAME_EXPLORER", "absent", 1);
        const struct {
            const char* call;
            int most;
        } kills[] = {{"fsync", 1}, {"renameat", 20}};
        for (const auto& kill : kills) {
            for (int when = 1; when <= kill.most; ++when) {
                const std::string context =
                    std::string(absent ? "absent, " : "") + kill.call + " #" + std::to_string(when);
                fs::remove_all(m_root);
                const int status = run(kAdd, kill.call, when);
                if (status != kKilled) {
                    ASSERT_EQ(status, 0) << context << "\n" << m_errors;
                    break;
                }
                ASSERT_EQ(run(kAdd), 0) << context << "\n" << m_errors;
                expectRegisteredWhole(absent, context);
            }
        }
        ASSERT_EQ(run("/remove"), 0) << m_errors;
        expectNothingLeft("removed at last");
    }
}

// Killed as a remove takes its first few entries away and at the last: the next remove takes
// what is left; none says "not registered" while shortcuts stay.
TEST_F(CutShort, ARemoveKilledOnTheWayIsFinishedByTheNextRemove)
{
    if (!canInject())
        GTEST_SKIP() << "no strace, or no right to trace here";
    for (const bool absent : {false, true}) {
        if (absent)
            setenv("HEARTHKEY_GAME_EXPLORER", "absent", 1);
        for (const int when : {1, 2, 4, 40}) {
            const std::string context = std::string(absent ? "absent, " : "") + "unlinkat #" + std::to_string(when);
            fs::remove_all(m_root);
            ASSERT_EQ(run(kAdd), 0) << m_errors;
            if (run("/remove", "unlinkat", when) != kKilled) {
                expectNothingLeft(context);
                continue;
            }
            EXPECT_EQ(run("/remove"), 0) << context << "\n" << m_errors;
            expectNothingLeft(context);
        }
    }
}

// Without the game list the upgrade list holds one key per game: a second add keeps it, one
// remove takes it, and a key that cannot be read blocks an add until a remove clears it with
// its shortcuts.
TEST_F(CutShort, WithoutTheGameListAGameIsRegisteredOnce)
{
    setenv("HEARTHKEY_GAME_EXPLORER", "absent", 1);
    ASSERT_EQ(run(kAdd), 0) << m_errors;
    const std::vector<std::string> first = registrations(true);
    ASSERT_EQ(run(kAdd), 0) << m_errors;
    EXPECT_NE(m_errors.find("the game is already registered ("), std::string::npos) << m_errors;
    EXPECT_EQ(registrations(true), first);
    expectRegisteredWhole(true, "added twice");
    ASSERT_EQ(run("/remove"), 0) << m_errors;
    expectNothingLeft("removed once");
    EXPECT_EQ(run("/remove"), 1);
    EXPECT_NE(m_errors.find("the game is not registered"), std::string::npos) << m_errors;

    // A failed add leaves no key behind.
    setenv("HEARTHKEY_REGISTRY", "fail-writes", 1);
    EXPECT_EQ(run(kAdd), 1);
    unsetenv("HEARTHKEY_REGISTRY");
    EXPECT_EQ(registrations(true), std::vector<std::string>{}) << m_errors;

    // Its path a second name of a file elsewhere: no add over it, and a remove takes the key.
    ASSERT_EQ(run(kAdd), 0) << m_errors;
    const std::string id = registrations(true).at(0);
    const fs::path value = m_root / kMachineList / id / "GDFBinaryPath.REG_SZ";
    const fs::path elsewhere = m_outer / "elsewhere";
    fs::rename(value, elsewhere);
    fs::create_hard_link(elsewhere, value);
    EXPECT_EQ(run(kAdd), 1);
    EXPECT_NE(m_errors.find("the upgrade list's key " + (m_root / kMachineList / id).string() +
                            " cannot be read: its value GDFBinaryPath cannot be read: it has another name"),
              std::string::npos)
        << m_errors;
    EXPECT_NE(m_errors.find("(/remove clears it)"), std::string::npos) << m_errors;
    EXPECT_EQ(run("/remove"), 0) << m_errors;
    EXPECT_NE(m_errors.find("removed the damaged key " + (m_root / kMachineList / id).string()), std::string::npos)
        << m_errors;
    expectNothingLeft("the damaged key removed");
    EXPECT_TRUE(fs::exists(elsewhere));
}

// Temporaries a call cut short left beside what a call writes or removes go with that call.
TEST_F(CutShort, TemporariesOfEarlierCallsAreCleared)
{
    ASSERT_EQ(run(kAdd), 0) << m_errors;
    const std::string id = registrations(false).at(0);
    const fs::path list = m_root / "gameexplorer";
    writeText(list / "{0BADC0DE-0000-4000-8000-000000000001}.game.tmp", "InstanceID=x\n");
    writeText(list / (id + ".game.tmp"), "InstanceID=" + id + "\n");
    const fs::path shortcuts = m_root / kShared / id / "PlayTasks/0";
    writeText(shortcuts / "Play Ovenrush.lnk.tmp", "target=x\n");
    ASSERT_EQ(run(kAdd), 0) << m_errors;
    EXPECT_EQ(filesBelow(shortcuts), std::vector<std::string>{"Play Ovenrush.lnk"});
    ASSERT_EQ(run("/remove"), 0) << m_errors;
    expectNothingLeft("removed");
}

// Under a file-size limit the journal takes a line whole or not at all: the next line never
// lands glued to half of one.
TEST_F(CutShort, TheJournalUnderAFileSizeLimitKeepsWholeLines)
{
    fs::create_directories(m_root);
    fs::permissions(m_root, fs::perms::owner_all);
    const std::string earlier(1000, 'x');
    writeText(m_root / "journal.txt", earlier + "\n");
    EXPECT_EQ(run(kAdd, "", 0, "prlimit --fsize=1100 "), 0) << m_errors;
    EXPECT_NE(m_errors.find("journal.txt cannot be written"), std::string::npos) << m_errors;
    const std::string after = readBytes(m_root / "journal.txt");
    ASSERT_LE(after.size(), 1100u);
    EXPECT_EQ(after.back(), '\n') << after.substr(1001);
    ASSERT_EQ(run("/remove"), 0) << m_errors;
    // Each line the earlier one or one change, its words first.
    for (const std::string& line : readLines(m_root / "journal.txt")) {
        if (line == earlier)
            continue;
        int changes = 0;
        bool first = false;
        for (const char* verb : {"gameexplorer ", "link save ", "shell create ", "shell delete ", "registry "}) {
            for (size_t at = line.find(verb); at != std::string::npos; at = line.find(verb, at + 1)) {
                ++changes;
                first = first || at == 0;
            }
        }
        EXPECT_TRUE(changes == 1 && first) << line;
    }
}

// Without the game list, a link at the registry's hive is refused in words, not a bare status.
TEST_F(CutShort, ALinkAtTheHiveIsNamed)
{
    setenv("HEARTHKEY_GAME_EXPLORER", "absent", 1);
    fs::create_directories(m_root / "registry");
    fs::create_directories(m_outer / "elsewhere");
    fs::permissions(m_root, fs::perms::owner_all);
    fs::create_directory_symlink(m_outer / "elsewhere", m_root / "registry/HKEY_LOCAL_MACHINE");
    EXPECT_EQ(run(kAdd), 1);
    EXPECT_NE(
        m_errors.find("cannot be made: " + (m_root / "registry/HKEY_LOCAL_MACHINE").string() + " is a symbolic link"),
        std::string::npos)
        << m_errors;
    EXPECT_EQ(m_errors.find("an unexpected failure"), std::string::npos) << m_errors;
    EXPECT_TRUE(fs::is_empty(m_outer / "elsewhere"));
}

} // namespace
