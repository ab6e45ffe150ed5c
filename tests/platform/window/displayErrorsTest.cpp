// Before Xlib's headers, whose macros (None, Bool) would rename GoogleTest's.
#include <gtest/gtest.h>

#include "platform/window/cWindow.h"
#include "platform/window/displayErrors.h"
#include "platform/window/messages.h"
#include "privateDisplay.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::DisplayErrorOutcome;

TEST(DisplayErrorOutcome, ErrorsOnWhatIsGoneAreSurvivedAndTheRestEndTheGame)
{
    const struct {
        uint8_t code;
        DisplayErrorOutcome outcome;
    } cases[] = {
        {BadWindow, DisplayErrorOutcome::carryOn},  {BadDrawable, DisplayErrorOutcome::carryOn},
        {BadPixmap, DisplayErrorOutcome::carryOn},  {BadMatch, DisplayErrorOutcome::carryOn},
        {BadCursor, DisplayErrorOutcome::carryOn},  {BadGC, DisplayErrorOutcome::carryOn},
        {BadAlloc, DisplayErrorOutcome::shutDown},  {BadValue, DisplayErrorOutcome::shutDown},
        {BadLength, DisplayErrorOutcome::shutDown}, {BadImplementation, DisplayErrorOutcome::shutDown},
        {BadAccess, DisplayErrorOutcome::shutDown}, {200, DisplayErrorOutcome::shutDown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::displayErrorOutcome(c.code), c.outcome) << int(c.code);
}

std::vector<std::string> g_reports;

// The game's window on a display of the test's own, its errors reported into g_reports.
class DisplayErrors : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_display = std::make_unique<cPrivateDisplay>();
        if (m_display->name().empty() || !m_display->client())
            GTEST_SKIP() << "no virtual display server to test on";
        keepEnv("SDL_VIDEODRIVER", m_driver);
        keepEnv("DISPLAY", m_displayName);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("DISPLAY", m_display->name().c_str(), 1);
        g_reports.clear();
        platform::setDisplayErrorReport([](const std::string& text) { g_reports.push_back(text); });
        m_window = std::make_unique<platform::cWindow>("Errors", 320, 200);
        platform::discardMessages();
    }
    void TearDown() override
    {
        m_window.reset();
        platform::setDisplayErrorReport(nullptr);
        restoreEnv("SDL_VIDEODRIVER", m_driver);
        restoreEnv("DISPLAY", m_displayName);
        m_display.reset();
    }

    Display* gameDisplay() const
    {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        EXPECT_TRUE(SDL_GetWindowWMInfo(m_window->sdlWindow(), &info));
        return info.info.x11.display;
    }
    Window gameWindow() const
    {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        SDL_GetWindowWMInfo(m_window->sdlWindow(), &info);
        return info.info.x11.window;
    }

    static size_t destroyMessages()
    {
        size_t count = 0;
        platform::Message message;
        while (platform::peekMessage(message))
            count += message.message == platform::msgDestroy;
        return count;
    }

    std::unique_ptr<cPrivateDisplay> m_display;
    std::unique_ptr<platform::cWindow> m_window;

private:
    static void keepEnv(const char* name, std::optional<std::string>& into)
    {
        if (const char* value = std::getenv(name))
            into = value;
    }
    static void restoreEnv(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::optional<std::string> m_driver;
    std::optional<std::string> m_displayName;
};

TEST_F(DisplayErrors, ARequestOnAWindowAnotherClientDestroyedIsToldOnceAndTheGameGoesOn)
{
    // As a window manager does with a frame between two of the game's requests.
    Display* other = m_display->client();
    const Window frame = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(other, frame);
    XSync(other, False);
    Display* game = gameDisplay();
    int x = 0, y = 0;
    Window child = 0;
    for (int i = 0; i < 3; ++i) {
        XTranslateCoordinates(game, frame, DefaultRootWindow(game), 0, 0, &x, &y, &child);
        XSync(game, False);
    }
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_NE(g_reports[0].find("BadWindow"), std::string::npos) << g_reports[0];
    EXPECT_NE(g_reports[0].find("goes on"), std::string::npos) << g_reports[0];
    EXPECT_EQ(destroyMessages(), 0u);
    EXPECT_TRUE(m_window->isOnScreen());
}

// The same error the display refused a frame's copy with (a value out of range): raised by a
// present's requests it is counted and told, and ends nothing; raised after them it still ends
// the game.
TEST_F(DisplayErrors, AnErrorOnAPresentsRequestsIsCountedAndEndsNothing)
{
    Display* game = gameDisplay();
    const uint32_t refusedBefore = platform::refusedPresents();
    // A window without a width: the server refuses the value.
    const auto refusedValue = [&] { XResizeWindow(game, gameWindow(), 0, 10); };
    for (int i = 0; i < 2; ++i) {
        platform::beginPresentRequests();
        refusedValue();
        platform::endPresentRequests();
        XSync(game, False);
    }
    EXPECT_EQ(platform::refusedPresents(), refusedBefore + 2);
    ASSERT_EQ(g_reports.size(), 1u) << "told once";
    EXPECT_NE(g_reports[0].find("BadValue"), std::string::npos) << g_reports[0];
    EXPECT_NE(g_reports[0].find("whole picture"), std::string::npos) << g_reports[0];
    EXPECT_EQ(destroyMessages(), 0u);
    // Two presents later the serials are no present's.
    for (int i = 0; i < 2; ++i) {
        platform::beginPresentRequests();
        platform::endPresentRequests();
    }
    refusedValue();
    XSync(game, False);
    EXPECT_EQ(platform::refusedPresents(), refusedBefore + 2);
    EXPECT_EQ(destroyMessages(), 1u);
}

TEST_F(DisplayErrors, AnErrorItCannotSurviveClosesTheWindowInOrderOnce)
{
    Display* game = gameDisplay();
    // A pixmap without a width: the server refuses the value.
    for (int i = 0; i < 2; ++i)
        XFreePixmap(game, XCreatePixmap(game, DefaultRootWindow(game), 0, 1, 24));
    XSync(game, False);
    ASSERT_FALSE(g_reports.empty());
    EXPECT_NE(g_reports[0].find("ends and keeps its saves"), std::string::npos) << g_reports[0];
    EXPECT_EQ(destroyMessages(), 1u);
}

// Its own suite, so its own process: the video system stays on the lost display.
using DisplayLoss = DisplayErrors;

TEST_F(DisplayLoss, ClosesTheWindowInOrderInsteadOfEndingTheProcess)
{
    Display* other = m_display->client();
    XKillClient(other, gameWindow());
    XSync(other, False);
    XSync(gameDisplay(), False);
    ASSERT_FALSE(g_reports.empty());
    EXPECT_NE(g_reports.back().find("connection to the display was lost"), std::string::npos) << g_reports.back();
    EXPECT_EQ(destroyMessages(), 1u);
}

// Its own suite, so its own process: the video system stays on with the windows left as they are.
using WindowGone = DisplayErrors;

// Destroyed by another program, by itself or with the frame a window manager
// put around it: the window is left as it is when it goes, without waiting
// on the display, and asking after it is no error to tell.
TEST_F(WindowGone, AWindowDestroyedByItselfOrWithItsFrameIsLeftAsItIs)
{
    Display* other = m_display->client();
    for (const bool inFrame : {false, true}) {
        SCOPED_TRACE(inFrame ? "frame" : "window");
        if (!m_window)
            m_window = std::make_unique<platform::cWindow>("Errors", 320, 200);
        XSync(gameDisplay(), False);
        EXPECT_FALSE(platform::displayWindowGone());
        Window gone = gameWindow();
        if (inFrame) {
            gone = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 340, 230, 0, 0, 0);
            XReparentWindow(other, gameWindow(), gone, 10, 20);
            XMapWindow(other, gone);
            XSync(other, False);
        }
        XDestroyWindow(other, gone);
        XSync(other, False);
        // Told by the destroy event, taken with the events as the game takes them each frame:
        // no question to the display.
        for (int i = 0; i < 200 && !platform::displayWindowGone(); ++i) {
            SDL_PumpEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(platform::displayWindowGone());
        m_window.reset();
        // The video library's own requests on the gone window, as the game's would be told.
        for (const std::string& report : g_reports)
            EXPECT_NE(report.find("the game goes on"), std::string::npos) << report;
        EXPECT_EQ(destroyMessages(), 0u);
        g_reports.clear();
    }
}

} // namespace
