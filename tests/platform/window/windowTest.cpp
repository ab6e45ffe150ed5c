/*
 * Runs the SDL-backed window layer through its checks. It covers the window's size, title and
 * full-screen switch, and how a fixed-size picture is fitted into a surface and how surface points
 * map back to it. It also covers how SDL events become Windows-style messages with virtual key
 * codes and packed lParam bits. The WindowMessages fixture makes one window, empties the queue,
 * and pushes synthetic SDL events that name that window's id. drain then takes every message
 * peekMessage yields, which shows that pending events are turned into messages as they are peeked.
 * The dialog tests expect the offscreen video driver.
 */
#include "platform/input/inputEvents.h"
#include "platform/window/cWindow.h"
#include "platform/window/dialogs.h"
#include "platform/window/messages.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using platform::Message;

// Each test starts and ends with an empty queue, so messages from creating the window, or from a
// check that failed, never reach the next test.
class WindowMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = std::make_unique<platform::cWindow>("Messages", 320, 200);
        platform::discardMessages();
    }
    void TearDown() override
    {
        platform::discardMessages();
        m_window.reset();
    }

    // Sets the scancode from the key code as well, so the pushed event carries both, as a real key
    // press would.
    void key(SDL_Keycode sym, bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = m_window->id();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        SDL_PushEvent(&e);
    }
    void text(const char* utf8) { inputtest::pushText(utf8, m_window->id()); }
    void windowEvent(SDL_WindowEventID id)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = m_window->id();
        e.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&e);
    }
    // Stops at the first peek that finds nothing. peekMessage does not block on an empty queue, as
    // PostedMessagesQuitAndDefaultHandling checks.
    std::vector<Message> drain()
    {
        std::vector<Message> out;
        Message m;
        while (platform::peekMessage(m))
            out.push_back(m);
        return out;
    }

    std::unique_ptr<platform::cWindow> m_window;
};

TEST(Window, ClientAreaTitleAndFullscreenSwitch)
{
    platform::cWindow window("Quenmoor test", 640, 480);
    EXPECT_EQ(window.clientWidth(), 640u);
    EXPECT_EQ(window.clientHeight(), 480u);
    EXPECT_EQ(window.title(), "Quenmoor test");
    // Creating a window makes it the current one.
    EXPECT_EQ(platform::cWindow::current(), &window);
    EXPECT_FALSE(window.isFullscreen());

    // Asks for an 800 x 600 picture in full screen. The client area takes the desktop's size and
    // the picture is fitted into it.
    ASSERT_TRUE(window.setFullscreen(true, 800, 600));
    EXPECT_TRUE(window.isFullscreen());
    // The desktop keeps its mode (the headless display's is 1024 x 768); the picture is scaled to it.
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    EXPECT_EQ(window.clientWidth(), uint32_t(desktop.w));
    EXPECT_EQ(window.clientHeight(), uint32_t(desktop.h));
    const platform::cPictureArea area = window.pictureArea();
    const platform::cPictureArea expected = platform::cPictureArea::fit(800, 600, desktop.w, desktop.h);
    EXPECT_EQ(area.left(), expected.left());
    EXPECT_EQ(area.width(), expected.width());
    // The desktop's last pixel maps to the picture's last pixel, 799, 599, whatever the scale.
    int x = desktop.w - 1, y = desktop.h - 1;
    window.windowToPicture(x, y);
    EXPECT_EQ(x, 799);
    EXPECT_EQ(y, 599);

    ASSERT_TRUE(window.setFullscreen(false, 640, 480));
    EXPECT_FALSE(window.isFullscreen());
    EXPECT_EQ(window.clientWidth(), 640u);
    EXPECT_EQ(window.clientHeight(), 480u);
    x = 321;
    y = 123;
    window.windowToPicture(x, y);
    EXPECT_EQ(x, 321) << "a window shows the picture unscaled";
    EXPECT_EQ(y, 123);
}

// With LP_NUM_THREADS unset, creating a window sets it to 0. A value the user set, including 0, is
// left alone. The variable is put back at the end because setenv changes it for the whole process.
TEST(Window, SoftwareGlDrawsOnTheDrawingThreadUnlessTheUserChoseOtherwise)
{
    const char* before = std::getenv("LP_NUM_THREADS");
    // Copied into a string, because the setenv and unsetenv calls below may leave getenv's pointer
    // invalid.
    const std::string kept = before ? before : "";
    const struct {
        const char* set; // nullptr: not set
        const char* seen;
    } cases[] = {{nullptr, "0"}, {"4", "4"}, {"0", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set ? c.set : "unset");
        c.set ? ::setenv("LP_NUM_THREADS", c.set, 1) : ::unsetenv("LP_NUM_THREADS");
        platform::cWindow window("Threads", 64, 64);
        const char* seen = std::getenv("LP_NUM_THREADS");
        EXPECT_STREQ(seen ? seen : "(unset)", c.seen);
    }
    before ? ::setenv("LP_NUM_THREADS", kept.c_str(), 1) : ::unsetenv("LP_NUM_THREADS");
}

TEST(PictureArea, ScaledToFitAndCentredWithBarsOnTheSidesLeftOver)
{
    struct Case {
        uint32_t surfaceWidth, surfaceHeight;
        int32_t left, top, width, height;
    };
    // The scale is the smaller of the two ratios. For 1280 x 1024 that is min(1.6, 1.71) = 1.6,
    // giving 1280 x 960 with (1024 - 960) / 2 = 32 above. For 1920 x 1080 it is min(2.4, 1.8) =
    // 1.8, giving 1440 x 1080 with (1920 - 1440) / 2 = 240 at the left. A 0 x 0 surface keeps the
    // picture at 800 x 600.
    const Case cases[] = {
        {1280, 1024, 0, 32, 1280, 960}, // bars above and below
        {1920, 1080, 240, 0, 1440, 1080}, // bars left and right
        {1024, 768, 0, 0, 1024, 768},     {800, 600, 0, 0, 800, 600},
        {640, 480, 0, 0, 640, 480}, // smaller: scaled down
        {0, 0, 0, 0, 800, 600}, // no surface: unscaled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.surfaceWidth) + " x " + std::to_string(c.surfaceHeight));
        const platform::cPictureArea area = platform::cPictureArea::fit(800, 600, c.surfaceWidth, c.surfaceHeight);
        EXPECT_EQ(area.left(), c.left);
        EXPECT_EQ(area.top(), c.top);
        EXPECT_EQ(area.width(), c.width);
        EXPECT_EQ(area.height(), c.height);
    }
}

TEST(PictureArea, SurfacePointsBecomePicturePixelsAndTheBarsTheNearestEdge)
{
    const platform::cPictureArea area = platform::cPictureArea::fit(800, 600, 1280, 1024);
    struct Case {
        int32_t x, y, pictureX, pictureY;
    };
    // With a scale of 1.6 and a top of 32, a point becomes x / 1.6 and (y - 32) / 1.6, rounded
    // down. For example, 641 gives 400.6, which becomes 400, and 642 gives 401.25, which becomes
    // 401. A point on a bar or outside the area is clamped into 0 to 799 and 0 to 599: 988 / 1.6 =
    // 617.5 becomes 599, and -40 becomes 0.
    const Case cases[] = {
        {0, 32, 0, 0}, // the picture's top left corner
        {1279, 991, 799, 599}, // its bottom right pixel
        {640, 512, 400, 300},  {641, 513, 400, 300}, // 1.6 surface pixels to a picture pixel
        {642, 514, 401, 301},  {100, 5, 62, 0}, // on the top bar
        {100, 1020, 62, 599}, // on the bottom bar
        {-40, 31, 0, 0}, // outside, as a grabbed pointer may be
    };
    for (const Case& c : cases) {
        int32_t x = c.x, y = c.y;
        area.toPicture(x, y);
        EXPECT_EQ(x, c.pictureX) << c.x << ", " << c.y;
        EXPECT_EQ(y, c.pictureY) << c.x << ", " << c.y;
    }
}

TEST_F(WindowMessages, KeysBecomeVirtualKeyCodes)
{
    struct Case {
        SDL_Keycode sym;
        uint64_t vk;
    };
    // Letters and digits map to their upper-case ASCII codes. The other keys map to the Windows
    // virtual key values, such as 0x70 to 0x7B for F1 to F12.
    const Case cases[] = {
        {SDLK_a, 'A'},       {SDLK_z, 'Z'},       {SDLK_0, '0'},      {SDLK_9, '9'},
        {SDLK_RETURN, 0x0D}, {SDLK_ESCAPE, 0x1B}, {SDLK_F1, 0x70},    {SDLK_F12, 0x7B},
        {SDLK_HOME, 0x24},   {SDLK_INSERT, 0x2D}, {SDLK_PAUSE, 0x13}, {SDLK_SPACE, 0x20},
    };
    for (const Case& c : cases) {
        key(c.sym, true);
        key(c.sym, false);
        const auto got = drain();
        ASSERT_EQ(got.size(), 2u) << c.sym;
        EXPECT_EQ(got[0].message, platform::msgKeyDown) << c.sym;
        EXPECT_EQ(got[0].wParam, c.vk) << c.sym;
        EXPECT_EQ(got[0].window, m_window.get());
        EXPECT_EQ(got[1].message, platform::msgKeyUp) << c.sym;
        EXPECT_EQ(got[1].wParam, c.vk) << c.sym;
        // Bit 31 of lParam is set on a release and clear on a press.
        EXPECT_NE(got[1].lParam & (int64_t(1) << 31), 0) << "release carries the transition bit";
    }
}

TEST_F(WindowMessages, AltMakesSystemKeysAndSystemCharacters)
{
    // While Alt is held, keys become system keys and text becomes system characters. The Return
    // release still counts as a system key because Alt is released only after it. Alt itself is
    // key 18.
    key(SDLK_LALT, true);
    key(SDLK_RETURN, true);
    text("x");
    key(SDLK_RETURN, false);
    key(SDLK_LALT, false);
    key(SDLK_RETURN, true);
    const auto got = drain();
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0].message, platform::msgSysKeyDown);
    EXPECT_EQ(got[0].wParam, 18u);
    EXPECT_EQ(got[1].message, platform::msgSysKeyDown);
    EXPECT_EQ(got[1].wParam, 0x0Du);
    // Bit 29 of lParam marks a key pressed with Alt held.
    EXPECT_NE(got[1].lParam & (int64_t(1) << 29), 0);
    EXPECT_EQ(got[2].message, platform::msgSysChar);
    EXPECT_EQ(got[2].wParam, uint64_t('x'));
    EXPECT_EQ(got[3].message, platform::msgSysKeyUp);
    EXPECT_EQ(got[4].message, platform::msgSysKeyUp);
    EXPECT_EQ(got[4].wParam, 18u);
    EXPECT_EQ(got[5].message, platform::msgKeyDown) << "Alt released: plain keys again";
}

TEST_F(WindowMessages, TypedTextArrivesAsUtf16Units)
{
    // Four characters give five units: the one outside the basic plane becomes a surrogate pair,
    // 0xD83D then 0xDE00.
    text("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"); // a, e acute, euro, an emoji outside the BMP
    const auto got = drain();
    const std::vector<uint64_t> expected = {'a', 0xE9, 0x20AC, 0xD83D, 0xDE00};
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].message, platform::msgChar);
        EXPECT_EQ(got[i].wParam, expected[i]) << i;
    }
}

TEST_F(WindowMessages, FocusCloseAndMouseMotion)
{
    // Gaining focus gives ActivateApp(1) and then Activate. Losing it gives the two in reverse
    // order, Activate(inactive) and then ActivateApp(0).
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = m_window->id();
    motion.motion.x = 12;
    motion.motion.y = 34;
    motion.motion.state = SDL_BUTTON_LMASK;
    SDL_PushEvent(&motion);
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A quit after a close yields no message of its own, which is why six messages are expected
    // from seven events.
    SDL_PushEvent(&quit);

    const auto got = drain();
    ASSERT_EQ(got.size(), 6u) << "the quit after a close adds no second destroy";
    EXPECT_EQ(got[0].message, platform::msgActivateApp);
    EXPECT_EQ(got[0].wParam, 1u);
    EXPECT_EQ(got[1].message, platform::msgActivate);
    EXPECT_EQ(got[1].wParam, platform::activeActive);
    EXPECT_EQ(got[2].message, platform::msgActivate);
    EXPECT_EQ(got[2].wParam, platform::activeInactive);
    EXPECT_EQ(got[3].message, platform::msgActivateApp);
    EXPECT_EQ(got[3].wParam, 0u);
    EXPECT_EQ(got[4].message, platform::msgMouseMove);
    // y goes in the high 16 bits and x in the low 16 bits: 34 * 65536 + 12 = 2228236. wParam 1 is
    // the left button held.
    EXPECT_EQ(got[4].lParam, (34 << 16) | 12);
    EXPECT_EQ(got[4].wParam, 1u);
    EXPECT_EQ(got[5].message, platform::msgDestroy);
}

TEST_F(WindowMessages, PostedMessagesQuitAndDefaultHandling)
{
    Message m;
    EXPECT_FALSE(platform::peekMessage(m)) << "an empty queue never blocks";

    // Posted messages come out in the order they were posted. The quit carries its exit code, 3,
    // in wParam.
    platform::postMessage(m_window.get(), platform::msgDestroy, 0, 0);
    platform::postQuitMessage(3);
    ASSERT_TRUE(platform::peekMessage(m));
    EXPECT_EQ(m.message, platform::msgDestroy);
    ASSERT_TRUE(platform::peekMessage(m));
    EXPECT_EQ(m.message, platform::msgQuit);
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_FALSE(platform::peekMessage(m));

    // Default handling of the close system command posts a destroy for the window.
    platform::defaultHandling(Message{m_window.get(), platform::msgSysCommand, platform::sysCommandClose, 0});
    ASSERT_TRUE(platform::peekMessage(m));
    EXPECT_EQ(m.message, platform::msgDestroy);

    m_window->minimize();
    // Default handling of the restore system command brings the minimized window back.
    platform::defaultHandling(Message{m_window.get(), platform::msgSysCommand, platform::sysCommandRestore, 0});
    EXPECT_FALSE(m_window->isMinimized());
}

TEST(Dialogs, HeadlessMessageBoxGoesToStandardError)
{
    ASSERT_TRUE(platform::dialogsAreHeadless()) << "tests run with the offscreen driver";
    ::testing::internal::CaptureStderr();
    // With no screen, the box's title and text are written to standard error instead, and the
    // captured output is searched for both.
    platform::showMessageBox("Error call stack:", "Something failed\nvoid cRerode::process()");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error call stack:"), std::string::npos);
    EXPECT_NE(err.find("void cRerode::process()"), std::string::npos);
}

TEST(Dialogs, CursorCanBeHiddenAndShown)
{
    platform::cWindow window("Cursor", 64, 64);
    // The cursor is changed only once a window is open, and the change can be read back at once.
    platform::setCursorVisible(false);
    EXPECT_FALSE(platform::isCursorVisible());
    platform::setCursorVisible(true);
    EXPECT_TRUE(platform::isCursorVisible());
}

} // namespace
