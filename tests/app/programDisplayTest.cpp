// The program on a display of its own, acted on as another client: windows destroyed, a display
// lost, a fatal error's box, full screen switched.
// Before the display's header: Xlib's None macro would break the test library's.
#include "programFixture.h"

#include "privateDisplay.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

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
// close ends it, with its exit save, where Xlib would end the process at once; yet a
// launcher tells it from a quit by its status and reads why on standard error.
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
    ASSERT_EQ(waitExit(pid, std::chrono::seconds(60)), EXIT_FAILURE) << errorOutput();
    const std::string words = "The connection to the display was lost: the game ends and keeps its saves.";
    const auto texts = logTexts(m_root / "common/game.log");
    EXPECT_NE(std::find(texts.begin(), texts.end(), words), texts.end());
    EXPECT_NE(errorOutput().find(words), std::string::npos) << errorOutput();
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

bool onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((fs::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    return false;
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
            window = findShownWindow(other, DefaultRootWindow(other),
                                     [&](Window shown) { return namesProcess(other, shown, pid); });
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

} // namespace
