// The program started, closed and failing as a user meets it: its steps, its files, its errors.
// Before the display's header: Xlib's None macro would break the test library's.
#include "programFixture.h"

#include "privateDisplay.h"

#include <gtest/gtest.h>

namespace {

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
    // No file of the game is at fault: installing again is no promise here.
    EXPECT_NE(errors.find("Ovenrush has to close."), std::string::npos) << errors;
    EXPECT_EQ(errors.find("named above"), std::string::npos) << errors;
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
    EXPECT_NE(errors.find("Ovenrush has to close. Installing the game again mends the file named above."),
              std::string::npos)
        << errors;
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

TEST(Program, CarriesTheGameIconAsItsIconResource)
{
    const std::string icon = readFile(OVENRUSH_BINARY_DIR "/app/ovenrush.ico");
    ASSERT_GT(icon.size(), 6u);
    const std::string program = readFile(OVENRUSH_PROGRAM);
    EXPECT_NE(program.find(icon), std::string::npos);
    EXPECT_NE(program.find("__ICON_101"), std::string::npos) << "the section that names the resource";
}

} // namespace
