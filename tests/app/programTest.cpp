// The program run as a user runs it: started headless on the sample data,
// closed from outside, its logs read afterwards.
#include <gtest/gtest.h>

#include "privateDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The texts of a log file, without the time stamps and the header.
std::vector<std::string> logTexts(const fs::path& path)
{
    std::vector<std::string> texts;
    std::istringstream in(readFile(path));
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find(">\t");
        if (line.rfind("<", 0) == 0 && tab != std::string::npos)
            texts.push_back(line.substr(tab + 2));
    }
    return texts;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("ovenrush-program-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        m_commonDir = m_root / "common";
        fs::create_directories(m_root / "run");
        fs::permissions(m_root / "run", fs::perms::owner_all, fs::perm_options::replace);
    }
    void TearDown() override { fs::remove_all(m_root); }

    // An empty video driver leaves SDL_VIDEODRIVER unset (no display is passed on either way).
    pid_t start(const std::string& videoDriver = "offscreen")
    {
        std::vector<std::string> env = {
            "OVENRUSH_COMMON_DIR=" + m_commonDir.string(),
            "OVENRUSH_USER_DIR=" + (m_root / "user").string(),
            "XDG_RUNTIME_DIR=" + (m_root / m_runDir).string(),
            "ALSOFT_DRIVERS=" + m_audioDrivers,
        };
        if (!m_dialogs)
            env.push_back("OVENRUSH_NO_DIALOGS=1");
        if (!videoDriver.empty())
            env.push_back("SDL_VIDEODRIVER=" + videoDriver);
        if (!m_display.empty())
            env.push_back("DISPLAY=" + m_display);
        if (!m_dataDir.empty())
            env.push_back("OVENRUSH_DATA_DIR=" + m_dataDir.string());
        env.insert(env.end(), m_environment.begin(), m_environment.end());
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("PATH=", 0) == 0 || entry.rfind("HOME=", 0) == 0 || entry.rfind("ASAN_", 0) == 0 ||
                entry.rfind("UBSAN_", 0) == 0 || entry.rfind("LSAN_", 0) == 0)
                env.push_back(entry);
        }
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = OVENRUSH_PROGRAM;
        std::vector<char*> argv = {program.data()};
        if (!m_argument.empty())
            argv.push_back(m_argument.data());
        argv.push_back(nullptr);
        const std::string errorFile = (m_root / "stderr.txt").string();
        const int errorPipe = m_stderrPipe;
        const pid_t test = ::getpid();
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The game ends with the test, and its output stays off the test runner's pipe, which
            // a game left running would hold open for ever.
            if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != test)
                ::_exit(127);
            const int errors =
                errorPipe >= 0 ? errorPipe : ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
            if (errors < 0 || nothing < 0 || ::dup2(errors, 2) < 0 || ::dup2(nothing, 1) < 0)
                ::_exit(127);
            ::execve(program.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
        EXPECT_GT(pid, 0);
        return pid;
    }

    // Waits for the program to end; -1 when it does not end in time.
    static int waitExit(pid_t pid, std::chrono::seconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid)
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }

    // A fixed pause is not enough on a loaded machine: a SIGTERM that comes
    // before the window library catches it ends the program by the signal.
    static bool waitUntilItCatches(pid_t pid, int signal, std::chrono::seconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        const std::string status = "/proc/" + std::to_string(pid) + "/status";
        while (std::chrono::steady_clock::now() < end) {
            std::ifstream in(status);
            std::string line;
            while (std::getline(in, line))
                if (line.rfind("SigCgt:", 0) == 0 && (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1u))
                    return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    bool waitForLogLine(const std::string& text, std::chrono::seconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            const auto texts = logTexts(m_root / "common/game.log");
            if (std::find(texts.begin(), texts.end(), text) != texts.end())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    std::string errorOutput() const { return readFile(m_root / "stderr.txt"); }

    fs::path m_root;
    fs::path m_commonDir;
    std::string m_runDir = "run";
    std::string m_argument;
    // The sample data unless set.
    fs::path m_dataDir;
    // Standard error into this pipe's end instead of a file (a file may be what fails).
    int m_stderrPipe = -1;
    std::string m_audioDrivers = "null";
    // An X display to show the window on (with the video driver "x11").
    std::string m_display;
    // Message boxes shown on that display, instead of written to standard error.
    bool m_dialogs = false;
    // Further variables of the program's environment ("NAME=value").
    std::vector<std::string> m_environment;
};

size_t countOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Only the engine's own step lines; the managers' sub-steps stand between them.
std::vector<std::string> stepLines(const std::vector<std::string>& texts)
{
    std::vector<std::string> steps;
    for (const std::string& t : texts)
        if (t.rfind("  ", 0) != 0 || t == "  complete." || t == "  DirectX 8 or better has been found.")
            steps.push_back(t);
    return steps;
}

TEST_F(ProgramTest, StartsRunsFramesAndShutsDownInOrder)
{
    const pid_t pid = start();
    ASSERT_TRUE(waitForLogLine("Initializing logic...", std::chrono::seconds(60)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(pid, SIGTERM);
    ASSERT_EQ(waitExit(pid, std::chrono::seconds(60)), 0);

    const std::vector<std::string> expected = {
        "Check DirectX version...",
        "  DirectX 8 or better has been found.",
        "Initializing resource manager...",
        "  complete.",
        "Initializing settings manager...",
        "  complete.",
        "Initializing graphics...",
        "  complete.",
        "Initializing sound...",
        "  complete.",
        "Initializing input...",
        "  complete.",
        "Initializing timer...",
        "  complete.",
        "Initializing logic...",
        "  complete.",
        "Release logic...",
        "  complete.",
        "Release timer...",
        "  complete.",
        "Release input...",
        "  complete.",
        "Release sound...",
        "  complete.",
        "Release graphics...",
        "  complete.",
        "Release settings manager...",
        "  complete.",
        "Release resource manager...",
        "  complete.",
        "Release file manager...",
        "  complete.",
    };
    EXPECT_EQ(stepLines(logTexts(m_root / "common/game.log")), expected);
    EXPECT_TRUE(fs::exists(m_root / "common/config.ini"));
    EXPECT_FALSE(fs::exists(m_root / "common/call_stack.log"));
    // The player profile is saved at exit: no players yet, two empty score tables.
    EXPECT_EQ(fs::file_size(m_root / "common/data.ssp"), 1340u);
}

TEST_F(ProgramTest, ASecondCopyEndsAtOnceAndTheFirstRunsOn)
{
    const pid_t first = start();
    ASSERT_TRUE(waitForLogLine("Initializing logic...", std::chrono::seconds(60)));
    const std::string logBefore = readFile(m_root / "common/game.log");
    const pid_t second = start();
    EXPECT_EQ(waitExit(second, std::chrono::seconds(30)), 0);
    EXPECT_NE(readFile(m_root / "stderr.txt").find("already running: its window was brought to the front"),
              std::string::npos)
        << "the player is told why no second window opens";
    EXPECT_EQ(readFile(m_root / "common/game.log"), logBefore) << "the second copy made no engine";
    EXPECT_EQ(::waitpid(first, nullptr, WNOHANG), 0) << "the first copy still runs";
    ::kill(first, SIGTERM);
    EXPECT_EQ(waitExit(first, std::chrono::seconds(60)), 0);
}

TEST_F(ProgramTest, ASecondCopyWithAnotherPrivateFolderStillFindsTheFirstBesideTheData)
{
    const pid_t first = start();
    ASSERT_TRUE(waitForLogLine("Initializing logic...", std::chrono::seconds(60)));
    const std::string logBefore = readFile(m_root / "common/game.log");
    m_runDir = "run2";
    fs::create_directories(m_root / m_runDir);
    fs::permissions(m_root / m_runDir, fs::perms::owner_all, fs::perm_options::replace);
    const pid_t second = start();
    EXPECT_EQ(waitExit(second, std::chrono::seconds(30)), 0);
    EXPECT_EQ(readFile(m_root / "common/game.log"), logBefore) << "the second copy made no engine";
    EXPECT_EQ(::waitpid(first, nullptr, WNOHANG), 0) << "the first copy still runs";
    ::kill(first, SIGTERM);
    EXPECT_EQ(waitExit(first, std::chrono::seconds(60)), 0);
}

// A level document named at start by its full path, with capitals and a space in it.
TEST_F(ProgramTest, ALevelDocumentGivenByItsFullPathIsPlayed)
{
    const fs::path folder = m_root / "My Levels";
    fs::create_directories(folder);
    fs::copy_file(OVENRUSH_BINARY_DIR "/app/Data/Packs/2/pack.orp", folder / "World Two.orp");
    m_argument = (folder / "World Two.orp").string();
    const pid_t pid = start();
    ASSERT_TRUE(waitForLogLine("Initializing logic...", std::chrono::seconds(60)));
    ASSERT_TRUE(waitUntilItCatches(pid, SIGTERM, std::chrono::seconds(60)));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::kill(pid, SIGTERM);
    ASSERT_EQ(waitExit(pid, std::chrono::seconds(60)), 0);
    const std::string log = readFile(m_root / "common/game.log");
    EXPECT_EQ(log.find("cannot be read"), std::string::npos) << log;
    EXPECT_EQ(log.find("has not found"), std::string::npos) << log;
}

// Another account reads nothing of the player's: a fresh start under the usual umask makes the
// game's folders 0700 and its files (settings, save, logs) 0600.
TEST_F(ProgramTest, AFreshStartKeepsItsFoldersAndFilesToItsOwner)
{
    const mode_t usual = ::umask(022);
    const pid_t pid = start();
    ::umask(usual);
    ASSERT_TRUE(waitForLogLine("Initializing logic...", std::chrono::seconds(60)));
    ASSERT_TRUE(waitUntilItCatches(pid, SIGTERM, std::chrono::seconds(60)));
    ::kill(pid, SIGTERM);
    ASSERT_EQ(waitExit(pid, std::chrono::seconds(60)), 0);
    const auto modeOf = [](const fs::path& path) {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 07777;
    };
    std::set<std::string> files;
    for (const fs::path& root : {m_commonDir, m_root / "user"}) {
        if (!fs::exists(root))
            continue;
        EXPECT_EQ(modeOf(root), 0700u) << root;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            EXPECT_EQ(modeOf(entry.path()), entry.is_directory() ? 0700u : 0600u) << entry.path();
            if (entry.is_regular_file())
                files.insert(entry.path().filename().string());
        }
    }
    for (const char* file : {"config.ini", "data.ssp", "game.log"})
        EXPECT_EQ(files.count(file), 1u) << file;
}

TEST_F(ProgramTest, AMissingGraphicsDeviceShowsTheErrorCallStackAndEnds)
{
    // The dummy video driver has no GL: the device probe fails.
    const pid_t pid = start("dummy");
    ASSERT_EQ(waitExit(pid, std::chrono::seconds(60)), EXIT_FAILURE) << "a launcher tells it from a quit";
    const std::string stack = readFile(m_root / "common/call_stack.log");
    // The player's text says what is missing and what to do on this system.
    EXPECT_NE(stack.find("The game needs an OpenGL 2.1 driver, and none could be started on this display.\n"
                         "Install your system's Mesa drivers"),
              std::string::npos)
        << stack;
    EXPECT_EQ(stack.find("DirectX"), std::string::npos) << stack;
    EXPECT_NE(stack.find("\ncRerode::cRerode(void *hInstance, void *hwnd)\n"), std::string::npos) << stack;
    const auto steps = stepLines(logTexts(m_root / "common/game.log"));
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "Initializing graphics..."), 0);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), "  complete.");
}

TEST_F(ProgramTest, WithNoDisplayAtAllItEndsWithTheErrorText)
{
    const pid_t pid = start("");
    ASSERT_EQ(waitExit(pid, std::chrono::seconds(60)), EXIT_FAILURE) << "it must not run unseen";
    const std::string errors = errorOutput();
    EXPECT_NE(errors.find("Error call stack:"), std::string::npos) << errors;
    EXPECT_NE(errors.find("No display was found"), std::string::npos) << errors;
}

// A GL driver that cannot be loaded has the display refuse its first context with an X error:
// the game ends as on a display without GL, with the player's words, not by Xlib's own exit.
TEST_F(ProgramTest, ADisplayThatRefusesTheGlContextEndsWithThePlayersText)
{
    cPrivateDisplay display;
    if (display.name().empty())
        GTEST_SKIP() << "no virtual display server to test on";
    m_display = display.name();
    fs::create_directories(m_root / "noDrivers");
    m_environment.push_back("LIBGL_DRIVERS_PATH=" + (m_root / "noDrivers").string());
    const pid_t pid = start("x11");
    ASSERT_EQ(waitExit(pid, std::chrono::seconds(60)), EXIT_FAILURE) << errorOutput();
    const std::string errors = errorOutput();
    EXPECT_NE(errors.find("Error call stack:"), std::string::npos) << errors;
    EXPECT_NE(errors.find("The game needs an OpenGL 2.1 driver, and none could be started on this display."),
              std::string::npos)
        << errors;
    EXPECT_EQ(errors.find("X Error of failed request"), std::string::npos) << errors;
}

// A record whose size the pack cannot hold (4 bytes edited) ends the start at
// once with the pack's error, before any reader sizes a buffer by it.
TEST_F(ProgramTest, APackRecordOfAlmostFourGigabytesEndsTheStartWithThePacksError)
{
    m_dataDir = m_root / "Data";
    fs::copy(OVENRUSH_BINARY_DIR "/app/Data", m_dataDir, fs::copy_options::recursive);
    const fs::path pack = m_dataDir / "sample.qrf";
    std::string bytes = readFile(pack);
    ASSERT_GT(bytes.size(), 16u);
    const auto le32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
    };
    // The first record follows the names: each a length byte and its text.
    size_t at = 16;
    for (uint32_t n = le32(4); n > 0; --n)
        at += 1 + static_cast<uint8_t>(bytes[at]);
    for (size_t k = 0; k < 4; ++k)
        bytes[at + 8 + k] = k == 0 ? '\xF0' : '\xFF';
    std::ofstream(pack, std::ios::binary | std::ios::trunc) << bytes;

    const pid_t pid = start();
    ASSERT_EQ(waitExit(pid, std::chrono::seconds(60)), EXIT_FAILURE);
    const std::string errors = errorOutput();
    EXPECT_NE(errors.find("Error call stack:"), std::string::npos) << errors;
    EXPECT_NE(errors.find("sample.qrf\" is damaged: the entry \""), std::string::npos) << errors;
    EXPECT_NE(errors.find("past the end of the file"), std::string::npos) << errors;
}

TEST_F(ProgramTest, AnUnwritableSharedFolderLeavesTheGameRunningWithoutItsFilesAndIsToldOnce)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool needsOrdinaryUser;
    };
    const fs::path readOnly = m_root / "read-only";
    const Case cases[] = {
        // A file where a folder should be: no user, root included, can write below it.
        {"cannot be created",
         [&] {
             std::ofstream(m_root / "file") << "x";
             m_commonDir = m_root / "file/common";
         },
         false},
        // What a player saved before stays as it was.
        {"read-only",
         [&] {
             fs::create_directories(readOnly);
             std::ofstream(readOnly / "data.ssp") << "saved";
             std::ofstream(readOnly / "config.ini") << "settings";
             fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
             m_commonDir = readOnly;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsOrdinaryUser && ::geteuid() == 0)
            continue; // permissions do not bind the superuser
        c.prepare();
        const pid_t pid = start();
        const bool running = waitUntilItCatches(pid, SIGTERM, std::chrono::seconds(60));
        if (!running || ::waitpid(pid, nullptr, WNOHANG) == pid) {
            ADD_FAILURE() << "it ended:\n" << errorOutput();
            continue;
        }
        ::kill(pid, SIGTERM);
        ASSERT_EQ(waitExit(pid, std::chrono::seconds(60)), 0);
        const std::string errors = errorOutput();
        EXPECT_EQ(countOf(errors, "cannot be written: the game runs without its log, statistics and saves."), 1u)
            << errors;
        EXPECT_EQ(errors.find("could not be saved"), std::string::npos) << "said at the start already:\n" << errors;
        EXPECT_EQ(errors.find("Error call stack:"), std::string::npos) << errors;
        if (c.needsOrdinaryUser) {
            EXPECT_EQ(readFile(readOnly / "data.ssp"), "saved");
            EXPECT_EQ(readFile(readOnly / "config.ini"), "settings");
            EXPECT_EQ(std::distance(fs::directory_iterator(readOnly), fs::directory_iterator()), 2);
            fs::permissions(readOnly, fs::perms::owner_all, fs::perm_options::replace);
        }
    }
}

TEST_F(ProgramTest, SigintShutsDownInOrderAsSigtermDoes)
{
    const pid_t pid = start();
    ASSERT_TRUE(waitForLogLine("Initializing logic...", std::chrono::seconds(60)));
    ::kill(pid, SIGINT);
    ASSERT_EQ(waitExit(pid, std::chrono::seconds(60)), 0);
    const auto steps = stepLines(logTexts(m_root / "common/game.log"));
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[steps.size() - 2], "Release file manager...");
}

// On a real display: a window manager destroys a window between two of the
// game's requests (here the game's own), and the display answers with errors.
// The game tells them and plays on; a close then ends it in order.
TEST_F(ProgramTest, AWindowDestroyedUnderItIsToldAndTheGamePlaysOn)
{
    cPrivateDisplay display;
    if (display.name().empty() || !display.client())
        GTEST_SKIP() << "no virtual display server to test on";
    m_display = display.name();
    const pid_t pid = start("x11");
    ASSERT_TRUE(waitUntilItCatches(pid, SIGTERM, std::chrono::seconds(60)));
    ASSERT_TRUE(waitForLogLine("Initializing logic...", std::chrono::seconds(60)));
    const Window window = display.firstTopLevel();
    ASSERT_NE(window, 0u);
    XDestroyWindow(display.client(), window);
    XSync(display.client(), False);
    bool told = false;
    for (int i = 0; i < 3000 && !told; ++i) {
        for (const std::string& text : logTexts(m_root / "common/game.log"))
            told = told || text.find("the game goes on") != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(told);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(::waitpid(pid, nullptr, WNOHANG), 0) << "it still runs";
    ::kill(pid, SIGTERM);
    ASSERT_EQ(waitExit(pid, std::chrono::seconds(60)), 0);
    const auto steps = stepLines(logTexts(m_root / "common/game.log"));
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[steps.size() - 2], "Release file manager...");
    EXPECT_TRUE(fs::exists(m_root / "common/data.ssp")) << "the exit save";
    EXPECT_EQ(errorOutput().find("X Error"), std::string::npos) << errorOutput();
}

// The display goes away under the game (its connection is cut): it ends as a
// close ends it, with its exit save, where Xlib would end the process at once.
TEST_F(ProgramTest, ALostDisplayEndsTheGameThroughItsShutdownWithTheExitSave)
{
    cPrivateDisplay display;
    if (display.name().empty() || !display.client())
        GTEST_SKIP() << "no virtual display server to test on";
    m_display = display.name();
    const pid_t pid = start("x11");
    ASSERT_TRUE(waitForLogLine("Initializing logic...", std::chrono::seconds(60)));
    const Window window = display.firstTopLevel();
    ASSERT_NE(window, 0u);
    XKillClient(display.client(), window);
    XSync(display.client(), False);
    ASSERT_EQ(waitExit(pid, std::chrono::seconds(60)), 0);
    const auto texts = logTexts(m_root / "common/game.log");
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "The connection to the display was lost: the game ends and keeps its saves."),
              texts.end());
    const auto steps = stepLines(texts);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[steps.size() - 2], "Release file manager...");
    EXPECT_TRUE(fs::exists(m_root / "common/data.ssp")) << "the exit save";
}

// A top-level window of the display with the title, 0 while there is none (no window manager frames it).
Window titledWindow(Display* display, const std::string& title)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            if (XFetchName(display, children[i], &name) && name && title == name)
                found = children[i];
            if (name)
                XFree(name);
        }
    if (children)
        XFree(children);
    return found;
}

// The process's first child, 0 while it has none.
pid_t firstChild(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    pid_t child = 0;
    return in >> child ? child : 0;
}

// Gone, or ended and not yet reaped by whoever took it over: it holds nothing any more.
bool processEnded(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat))
        return true;
    const size_t name = stat.rfind(')');
    return name != std::string::npos && name + 2 < stat.size() && stat[name + 2] == 'Z';
}

// What a process holds open past its standard streams, as the system names it.
std::set<std::string> openFiles(pid_t pid)
{
    std::set<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
        if (std::stoi(entry.path().filename().string()) > 2)
            files.insert(fs::read_symlink(entry.path(), error).string());
    return files;
}

// A hexadecimal mask of /proc/PID/status.
unsigned long long statusField(pid_t pid, const std::string& name)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(name, 0) == 0)
            return std::stoull(line.substr(name.size()), nullptr, 16);
    return ~0ull;
}

// A fatal error's box on a display: SIGTERM to the game while the box shows ends the game and
// the box at once (the game through its own end when its window was open and it waits on the
// box), and the next start, the file mended, runs the game.
struct cFatalFile {
    const char* name;
    // Cut to half.
    const char* file;
    bool windowOpen;
};

void PrintTo(const cFatalFile& c, std::ostream* out)
{
    *out << c.name;
}

class ProgramErrorBoxTest : public ProgramTest, public ::testing::WithParamInterface<cFatalFile> {};

#ifdef OVENRUSH_SANITIZED
// The leak check scans the whole memory at the program's exit: a second more on two busy cores.
constexpr auto gameEndsWithin = std::chrono::seconds(4);
#else
constexpr auto gameEndsWithin = std::chrono::seconds(2);
#endif

TEST_P(ProgramErrorBoxTest, SigtermWhileTheBoxShowsEndsTheGameAndTheBoxAndTheNextStartRuns)
{
    const cFatalFile& c = GetParam();
    cPrivateDisplay display;
    if (display.name().empty() || !display.client())
        GTEST_SKIP() << "no virtual display server to test on";
    m_display = display.name();
    m_dialogs = true;
    m_dataDir = m_root / "Data";
    fs::copy(OVENRUSH_BINARY_DIR "/app/Data", m_dataDir, fs::copy_options::recursive);
    Display* other = display.client();
    const std::string whole = readFile(m_dataDir / c.file);
    std::ofstream(m_dataDir / c.file, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);

    const pid_t pid = start("x11");
    // The box, shown by a process of the game's own.
    pid_t boxProcess = 0;
    for (int i = 0; i < 3000 && boxProcess <= 0 && ::waitpid(pid, nullptr, WNOHANG) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (titledWindow(other, "Error call stack:"))
            boxProcess = firstChild(pid);
    }
    if (boxProcess <= 0 || (c.windowOpen && !waitUntilItCatches(pid, SIGTERM, std::chrono::seconds(5)))) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        FAIL() << "no box shown:\n" << errorOutput();
    }
    // A program of its own: one thread, none of the game's descriptors (its own display
    // connection aside), and every signal at its default.
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(boxProcess) + "/exe").filename(), "ovenrush-box");
    EXPECT_EQ(std::distance(fs::directory_iterator("/proc/" + std::to_string(boxProcess) + "/task"),
                            fs::directory_iterator()),
              1);
    const std::set<std::string> games = openFiles(pid);
    for (const std::string& file : openFiles(boxProcess))
        EXPECT_EQ(games.count(file), 0u) << file << " is the game's";
    // The C library keeps its two own signals (32 and 33) to itself, out of any program's reach.
    constexpr unsigned long long libraryOwn = 3ull << 31;
    EXPECT_EQ(statusField(boxProcess, "SigIgn:") & ~libraryOwn, 0u);
    EXPECT_EQ(statusField(boxProcess, "SigBlk:"), 0u);
    ::kill(pid, SIGTERM);
    const auto sent = std::chrono::steady_clock::now();
    // Each end timed as it comes; waited for ten seconds at most.
    std::chrono::steady_clock::duration gameEnded{}, boxEnded{};
    int status = -1;
    for (int ended = 0; ended < 2 && std::chrono::steady_clock::now() - sent < std::chrono::seconds(10);) {
        int got = 0;
        if (gameEnded == gameEnded.zero() && ::waitpid(pid, &got, WNOHANG) == pid) {
            gameEnded = std::chrono::steady_clock::now() - sent;
            status = WIFEXITED(got) ? WEXITSTATUS(got) : 128 + WTERMSIG(got);
            ++ended;
        }
        if (boxEnded == boxEnded.zero() && processEnded(boxProcess)) {
            boxEnded = std::chrono::steady_clock::now() - sent;
            ++ended;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (gameEnded == gameEnded.zero()) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    const auto ms = [](std::chrono::steady_clock::duration d) {
        return static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
    };
    std::printf("after SIGTERM the game ended in %lld ms, its box in %lld ms (0: not in 10 s)\n", ms(gameEnded),
                ms(boxEnded));
    EXPECT_GT(gameEnded, gameEnded.zero()) << "the game ignored SIGTERM";
    EXPECT_LT(gameEnded, gameEndsWithin);
    EXPECT_GT(boxEnded, boxEnded.zero()) << "the box outlived the game";
    EXPECT_LT(boxEnded, std::chrono::seconds(2));
    // The display server takes the window away once it sees the box's connection closed.
    bool boxShown = true;
    for (int i = 0; i < 100 && boxShown; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        boxShown = titledWindow(other, "Error call stack:") != 0;
    }
    EXPECT_FALSE(boxShown);
    if (c.windowOpen) {
        EXPECT_EQ(status, EXIT_FAILURE);
        const auto steps = stepLines(logTexts(m_root / "common/game.log"));
        ASSERT_GE(steps.size(), 2u);
        EXPECT_EQ(steps[steps.size() - 2], "Release file manager...") << "it ended through its shutdown";
    }

    std::ofstream(m_dataDir / c.file, std::ios::binary | std::ios::trunc) << whole;
    fs::remove(m_root / "common/game.log");
    const pid_t again = start("x11");
    const bool runs = waitForLogLine("Initializing logic...", std::chrono::seconds(60)) &&
                      waitUntilItCatches(again, SIGTERM, std::chrono::seconds(60));
    EXPECT_TRUE(runs) << errorOutput();
    ::kill(again, SIGTERM);
    EXPECT_EQ(waitExit(again, std::chrono::seconds(60)), 0) << errorOutput();
    EXPECT_EQ(errorOutput().find("already running"), std::string::npos) << errorOutput();
    if (!processEnded(boxProcess))
        ::kill(boxProcess, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(FatalFile, ProgramErrorBoxTest,
                         ::testing::Values(cFatalFile{"DamagedPack", "sample.qrf", false},
                                           // Read once the window is open: the game waits on the box.
                                           cFatalFile{"UnreadableLevelDocument", "Packs/1/pack.orp", true}),
                         [](const ::testing::TestParamInfo<cFatalFile>& info) { return std::string(info.param.name); });

// The disk fills up while the game runs (a file-size limit: every write that
// would grow a file fails, as on a full disk): it plays on, says so once per
// file with the cause, and a close still ends it with 0. The signal such a
// write raises is left as the shell leaves it; the program ignores it itself.
TEST_F(ProgramTest, ASharedFolderThatFillsUpDuringPlayLeavesTheGameRunningAndIsToldOnce)
{
    // Whatever an earlier test of this process set, the program starts with the default: ending the process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_DFL);
    int errors[2] = {-1, -1};
    ASSERT_EQ(::pipe2(errors, O_CLOEXEC), 0);
    m_stderrPipe = errors[1];
    const pid_t pid = start();
    ::close(errors[1]);
    m_stderrPipe = -1;
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(waitUntilItCatches(pid, SIGTERM, std::chrono::seconds(60)));
    ASSERT_TRUE(waitForLogLine("Initializing logic...", std::chrono::seconds(60)));
    const bool savedBefore = fs::exists(m_commonDir / "data.ssp");
    const std::string saveBefore = readFile(m_commonDir / "data.ssp");
    const rlimit full{0, RLIM_INFINITY};
    ASSERT_EQ(::prlimit(pid, RLIMIT_FSIZE, &full, nullptr), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), 0) << "it still runs";
    ::kill(pid, SIGTERM);
    const int status = waitExit(pid, std::chrono::seconds(60));
    std::string said;
    char chunk[4096];
    for (ssize_t n; (n = ::read(errors[0], chunk, sizeof chunk)) > 0;)
        said.append(chunk, static_cast<size_t>(n));
    ::close(errors[0]);
    ASSERT_EQ(status, 0) << said;
    EXPECT_EQ(countOf(said, "Unable to write to [" + (m_commonDir / "game.log").string() +
                                "] log file (the disk is full or a file-size limit is reached)"),
              1u)
        << said;
    EXPECT_EQ(countOf(said, "The progress could not be saved in \"" + (m_commonDir / "data.ssp").string() +
                                "\": the disk is full or a file-size limit is reached. " +
                                (savedBefore ? "The earlier save is kept." : "There is no earlier save.")),
              1u)
        << said;
    EXPECT_EQ(countOf(said, "The settings could not be stored"), 1u) << said;
    EXPECT_EQ(said.find("Error call stack:"), std::string::npos) << said;
    EXPECT_EQ(readFile(m_commonDir / "data.ssp"), saveBefore);
}

// A link or a FIFO at either log's name: no byte outside the shared folder
// changes, the start does not block, and the game runs.
TEST_F(ProgramTest, ALinkOrFifoAtALogsNameIsNeitherFollowedNorWaitedOn)
{
    const fs::path outside = m_root / "outside.txt";
    for (const char* log : {"game.log", "call_stack.log"}) {
        for (const bool fifo : {false, true}) {
            SCOPED_TRACE(std::string(log) + (fifo ? " as a FIFO" : " as a link"));
            fs::remove_all(m_commonDir);
            fs::create_directories(m_commonDir);
            std::ofstream(outside) << "user bytes";
            if (fifo)
                ASSERT_EQ(::mkfifo((m_commonDir / log).c_str(), 0600), 0);
            else
                fs::create_symlink(outside, m_commonDir / log);
            const pid_t pid = start();
            // Reading a FIFO would block this test: the game's own log comes first.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!fs::is_regular_file(fs::symlink_status(m_commonDir / "game.log")) &&
                   std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const bool running = waitForLogLine("Initializing logic...", std::chrono::seconds(60)) &&
                                 waitUntilItCatches(pid, SIGTERM, std::chrono::seconds(60));
            ::kill(pid, SIGTERM);
            EXPECT_TRUE(running);
            EXPECT_EQ(waitExit(pid, std::chrono::seconds(60)), 0);
            EXPECT_EQ(readFile(outside), "user bytes");
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_commonDir / "game.log")));
        }
    }
}

TEST_F(ProgramTest, WithoutASoundDeviceItSaysSoOnceAndKeepsTheLibraryQuiet)
{
    m_audioDrivers = "no-such-driver";
    const pid_t pid = start();
    ASSERT_TRUE(waitForLogLine("  no sound device; sound is off", std::chrono::seconds(60)));
    ASSERT_TRUE(waitForLogLine("Initializing logic...", std::chrono::seconds(60)));
    ::kill(pid, SIGTERM);
    ASSERT_EQ(waitExit(pid, std::chrono::seconds(60)), 0);
    const std::string errors = errorOutput();
    EXPECT_EQ(countOf(errors, "No sound device was found"), 1u) << errors;
    EXPECT_EQ(errors.find("AL lib"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("ALSA lib"), std::string::npos) << errors;
}

bool onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((fs::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    return false;
}

// The window the process shows, wherever a window manager put it; 0 while there is none.
Window windowOf(Display* display, Window under, pid_t pid)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool named = XGetWindowProperty(display, under, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                                          &after, &data) == Success &&
                       data && count == 1 && *reinterpret_cast<unsigned long*>(data) == unsigned(pid);
    if (data)
        XFree(data);
    if (named)
        return under;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &n))
        for (unsigned i = 0; i < n && !found; ++i)
            found = windowOf(display, children[i], pid);
    if (children)
        XFree(children);
    return found;
}

// Alt+Enter, typed on the display's keyboard with the window in focus.
void pressAltEnter(Display* display, Window window)
{
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    const KeyCode alt = XKeysymToKeycode(display, XK_Alt_L), enter = XKeysymToKeycode(display, XK_Return);
    XTestFakeKeyEvent(display, alt, True, CurrentTime);
    XTestFakeKeyEvent(display, enter, True, CurrentTime);
    XTestFakeKeyEvent(display, enter, False, CurrentTime);
    XTestFakeKeyEvent(display, alt, False, CurrentTime);
    XSync(display, False);
}

struct cShownSize {
    int width = 0, height = 0;
    bool operator==(const cShownSize&) const = default;
};

cShownSize sizeOf(Display* display, Window window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return {};
    return {attributes.width, attributes.height};
}

// How many colours the screen shows where the window is (a blank window shows one); read from
// the screen, as a window reaching past its edges cannot be read itself.
size_t coloursShown(Display* display, Window window)
{
    const cShownSize size = sizeOf(display, window);
    const Window root = DefaultRootWindow(display);
    int x = 0, y = 0;
    Window child = 0;
    if (size.width <= 0 || !XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child))
        return 0;
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + size.width, DisplayWidth(display, DefaultScreen(display)));
    const int bottom = std::min(y + size.height, DisplayHeight(display, DefaultScreen(display)));
    XImage* image = right > left && bottom > top ? XGetImage(display, root, left, top, unsigned(right - left),
                                                             unsigned(bottom - top), AllPlanes, ZPixmap)
                                                 : nullptr;
    if (!image)
        return 0;
    std::set<unsigned long> colours;
    for (int row = 0; row < bottom - top; row += 3)
        for (int column = 0; column < right - left; column += 3)
            colours.insert(XGetPixel(image, column, row));
    XDestroyImage(image);
    return colours.size();
}

// Full screen switched on, off and on by Alt+Enter on the main menu, and a start on the full
// screen so saved: the game runs on through each, shows its picture (scaled and letterboxed on
// the screen, plain in a window) and the display reports no error. With a window manager on a
// screen larger than the window, and without one (the window covers the screen itself) on a
// screen smaller than it.
class ProgramFullscreenTest : public ProgramTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ProgramFullscreenTest, AltEnterOnOffOnAndASavedFullScreenStartKeepTheGameShowing)
{
    const bool managed = GetParam();
    if (managed && !onPath("openbox"))
        GTEST_SKIP() << "openbox, the window manager this case runs under, is not installed";
    const cShownSize screen = managed ? cShownSize{1024, 768} : cShownSize{640, 480};
    const std::string screenName = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    cPrivateDisplay display(screenName.c_str());
    if (display.name().empty() || !display.client())
        GTEST_SKIP() << "no virtual display server to test on";
    std::unique_ptr<cWindowManager> manager;
    if (managed) {
        manager = std::make_unique<cWindowManager>(display);
        ASSERT_TRUE(manager->running()) << "openbox did not take the screen";
    }
    m_display = display.name();
    Display* other = display.client();
    const cShownSize windowed{800, 600};
    // With a window manager or without, full screen covers the screen.
    const cShownSize full = screen;
    // The game's window at the size asked, still running, showing a picture (the logo fades in
    // from black).
    const auto expectShown = [&](pid_t pid, const cShownSize& size, const std::string& when) {
        Window window = 0;
        cShownSize now;
        size_t colours = 0;
        for (int i = 0; i < 150 && !(window && now == size && colours > 8); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            window = windowOf(other, DefaultRootWindow(other), pid);
            now = window ? sizeOf(other, window) : cShownSize{};
            colours = now == size ? coloursShown(other, window) : 0;
        }
        EXPECT_EQ(now, size) << when;
        EXPECT_GT(colours, 8u) << when << ": a picture, not a blank window";
        if (size == screen) {
            int x = -1, y = -1;
            Window child = 0;
            XTranslateCoordinates(other, window, DefaultRootWindow(other), 0, 0, &x, &y, &child);
            EXPECT_EQ(x, 0) << when << ": the window covers the screen";
            EXPECT_EQ(y, 0) << when << ": the window covers the screen";
        }
        // A few frames more at that size.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), 0) << when << ": the game runs on";
        return window;
    };
    const pid_t pid = start("x11");
    ASSERT_TRUE(waitUntilItCatches(pid, SIGTERM, std::chrono::seconds(60)));
    ASSERT_TRUE(waitForLogLine("Initializing logic...", std::chrono::seconds(60)));
    Window window = expectShown(pid, windowed, "started in a window");
    ASSERT_NE(window, 0u);
    for (const bool on : {true, false, true}) {
        pressAltEnter(other, window);
        window = expectShown(pid, on ? full : windowed, on ? "full screen" : "back in a window");
        ASSERT_NE(window, 0u);
    }
    ::kill(pid, SIGTERM);
    ASSERT_EQ(waitExit(pid, std::chrono::seconds(60)), 0);
    const auto noDisplayError = [&] {
        for (const std::string& text : logTexts(m_root / "common/game.log"))
            EXPECT_EQ(text.find("Display error"), std::string::npos) << text;
    };
    noDisplayError();
    // Its text is in two bytes a character.
    const auto wide = [](const std::string& text) {
        std::string out;
        for (const char c : text)
            out += std::string{c, '\0'};
        return out;
    };
    const std::string settings = readFile(m_root / "common/config.ini");
    ASSERT_NE(settings.find(wide("fullscreen=\"1\"")), std::string::npos);
    fs::remove(m_root / "common/game.log");

    const pid_t again = start("x11");
    ASSERT_TRUE(waitUntilItCatches(again, SIGTERM, std::chrono::seconds(60)));
    ASSERT_TRUE(waitForLogLine("Initializing logic...", std::chrono::seconds(60)));
    expectShown(again, full, "started on the saved full screen");
    ::kill(again, SIGTERM);
    ASSERT_EQ(waitExit(again, std::chrono::seconds(60)), 0);
    noDisplayError();
}

INSTANTIATE_TEST_SUITE_P(WindowManager, ProgramFullscreenTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Openbox") : std::string("None");
                         });

TEST(Program, CarriesTheGameIconAsItsIconResource)
{
    const std::string icon = readFile(OVENRUSH_BINARY_DIR "/app/ovenrush.ico");
    ASSERT_GT(icon.size(), 6u);
    const std::string program = readFile(OVENRUSH_PROGRAM);
    EXPECT_NE(program.find(icon), std::string::npos);
    EXPECT_NE(program.find("__ICON_101"), std::string::npos) << "the section that names the resource";
}

} // namespace
