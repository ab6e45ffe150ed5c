// The game's window destroyed under a running level, as a hostile window
// manager or another program may do it, by itself or with the frame around
// it: the game plays on, and a SIGTERM then ends it in moments with both its
// saves written. Taking the window down would wait for an unmapping that
// never comes.
#include "levelScenario.h"
#include "privateDisplay.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Each run a test of its own: five in one took most of the half minute a test may take on two
// cores under the sanitizers. Every other run goes the window manager's way: the window in a
// frame, the frame destroyed.
class WindowGoneExit : public scenario::LevelScenario, public ::testing::WithParamInterface<int> {
protected:
    // In a child process: the game on the display, a player's level started
    // from its panel; 'y' on the pipe once it plays, then frames until the
    // game quits and the shutdown the program runs. Never returns.
    [[noreturn]] void playUntilQuit(int ready)
    {
        bool playing = false;
        try {
            if (start() && runUntil([&] { return m_game->getMainMenu() != nullptr; }, 600)) {
                getPlayerProfile()->addPlayer(cWideString(L"Tester"));
                if (enterLevel()) {
                    pressPanelButton(state()->getStartPanel()->getButton());
                    playing = runUntil([&] { return !getLogicManager()->isPaused(); }, 600);
                }
            }
            const char said = playing ? 'y' : 'n';
            if (::write(ready, &said, 1) != 1)
                std::_Exit(2);
            while (playing && !m_quit)
                frame();
            stop();
        } catch (...) {
            std::_Exit(3);
        }
        std::_Exit(playing ? 0 : 1);
    }

    // Waits up to the limit for the child to end; its exit status, or -1 when
    // it had to be killed.
    static int waitExit(pid_t child, std::chrono::milliseconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child)
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return -1;
    }
};

TEST_P(WindowGoneExit, AWindowOrItsFrameDestroyedUnderALevelThenSigtermEndsTheGameWithItsSaves)
{
    cPrivateDisplay display;
    if (display.name().empty() || !display.client())
        GTEST_SKIP() << "no virtual display server to test on";
    m_env.set("SDL_VIDEODRIVER", "x11");
    m_env.set("DISPLAY", display.name());
    Display* other = display.client();
    placeQuickSettings();
    const int run = GetParam();
    const bool inFrame = run % 2 == 1;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        playUntilQuit(ready[1]);
    }
    ::close(ready[1]);
    // A run left on a failed step takes its child with it.
    struct cChild {
        pid_t pid;
        ~cChild()
        {
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
    } running{child};
    char said = 0;
    const bool told = child > 0 && ::read(ready[0], &said, 1) == 1;
    ::close(ready[0]);
    ASSERT_TRUE(told && said == 'y') << "the level never played";

    const Window window = display.firstTopLevel();
    ASSERT_NE(window, 0u);
    Window gone = window;
    if (inFrame) {
        gone = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 820, 640, 0, 0, 0);
        XReparentWindow(other, window, gone, 10, 30);
        XMapWindow(other, gone);
        XSync(other, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    XDestroyWindow(other, gone);
    XSync(other, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(::waitpid(child, nullptr, WNOHANG), 0) << "the game plays on";

    // Whatever was on disk goes, so what is there after is the exit's.
    std::filesystem::remove(common("config.ini"));
    std::filesystem::remove(common("data.ssp"));
    const auto asked = std::chrono::steady_clock::now();
    ::kill(child, SIGTERM);
    const int status = waitExit(child, std::chrono::seconds(5));
    running.pid = -1;
    ASSERT_EQ(status, 0) << "it ended by itself within 5 s";
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
    EXPECT_TRUE(std::filesystem::exists(common("config.ini"))) << "the settings";
    EXPECT_TRUE(std::filesystem::exists(common("data.ssp"))) << "the exit save";
    cSaveContents saved;
    ASSERT_EQ(cSaveFile::decode(saveBytes(), saved), cSaveFile::Check::valid);
    ASSERT_EQ(saved.players.size(), 1u);
    EXPECT_EQ(saved.players[0].name.toWide().str(), L"Tester");
    std::printf("run %d (%s): ended %lld ms after SIGTERM\n", run, inFrame ? "frame" : "window",
                static_cast<long long>(took.count()));
    std::fflush(stdout);
}

INSTANTIATE_TEST_SUITE_P(Runs, WindowGoneExit, ::testing::Range(0, 5));

} // namespace
