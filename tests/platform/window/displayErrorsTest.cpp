// Before Xlib's headers, whose macros (None, Bool) would rename GoogleTest's.
#include <gtest/gtest.h>

#include "platform/window/cWindow.h"
#include "platform/window/displayErrors.h"
#include "platform/window/messages.h"
#include "privateDisplay.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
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
        EXPECT_TRUE(platform::displayWindowGone());
        m_window.reset();
        EXPECT_TRUE(g_reports.empty()) << g_reports.front();
    }
}

} // namespace
