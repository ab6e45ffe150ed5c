// Full screen as a player meets it on a display of another size than the
// game's 800 x 600 (the headless display is 1024 x 768): the picture is
// scaled to the desktop, and a click where a button shows on the screen
// reaches that button; switching the display during a level leaves the
// level's picture as it was.
#include "levelScenario.h"

#include "engine/settings/cSettingsManager.h"
#include "game/forEachWidget.h"
#include "platform/window/cWindow.h"
#include "screens/cEscPanel.h"
#include "screens/cMainMenu.h"
#include "screens/cMainScreen.h"
#include "screens/cOptionsScreen.h"
#include "ui/cCheckButton.h"
#include "ui/cExpandingButton.h"

namespace {

class FullscreenScenario : public scenario::LevelScenario {
protected:
    template <class T>
    T* page(cMainMenu::ePage id)
    {
        cMainMenu* menu = nullptr;
        forEachWidget(m_game.get(), [&](cWidget* widget) {
            if (!menu)
                menu = dynamic_cast<cMainMenu*>(widget);
        });
        return menu ? dynamic_cast<T*>(menu->getScreen(id)) : nullptr;
    }
    platform::cWindow& window() const { return *getGraphics()->getWindow(); }

    // The window point where a picture point shows.
    void toWindow(const cPoint& picture, int& x, int& y) const
    {
        const platform::cPictureArea area = window().pictureArea();
        x = area.left() + static_cast<int>((picture.x + 0.5f) * static_cast<float>(area.width()) / 800.0f);
        y = area.top() + static_cast<int>((picture.y + 0.5f) * static_cast<float>(area.height()) / 600.0f);
    }
    // The pointer goes where the control shows on the screen and clicks there.
    void clickOn(const cSprite& control) override
    {
        int x = 0, y = 0;
        toWindow(control.getPosition(), x, y);
        inputtest::pushMotion(x, y, 1, 1);
        frame();
        inputtest::pushButton(SDL_BUTTON_LEFT, true, x, y);
        frame();
        inputtest::pushButton(SDL_BUTTON_LEFT, false, x, y);
        frame();
    }
    bool settingSaysFullscreen() const
    {
        bool on = false;
        getSettingsManager()->getBool(L"Graphics", L"fullscreen", on);
        return on;
    }
    void windowEvent(uint8_t event)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = window().id();
        SDL_PushEvent(&e);
    }
    // Minimised for a while, then restored, as the desktop reports it (the headless
    // driver has no taskbar: the events are what the game sees).
    void minimiseAndRestore()
    {
        window().minimize();
        windowEvent(SDL_WINDOWEVENT_MINIMIZED);
        frame(20);
        window().restore();
        windowEvent(SDL_WINDOWEVENT_RESTORED);
        windowEvent(SDL_WINDOWEVENT_EXPOSED);
    }
    void unmapAndMap()
    {
        SDL_HideWindow(window().sdlWindow());
        frame(20);
        SDL_ShowWindow(window().sdlWindow());
    }
};

TEST_F(FullscreenScenario, ButtonsTakeClicksWhereTheScaledPictureShowsThem)
{
    placeSave(scenario::savedAtLevel(1, 0));
    placeFullscreenSettings();
    ASSERT_TRUE(start());
    ASSERT_TRUE(runUntil([&] { return page<cMainScreen>(cMainMenu::ePage::main) != nullptr; }, 600));
    ASSERT_TRUE(window().isFullscreen());
    ASSERT_NE(window().clientWidth(), 800u) << "the desktop keeps its own mode";
    EXPECT_EQ(getGraphics()->getWidth(), 800u) << "the picture keeps its size";

    // Options takes a click at its place on the screen.
    const auto options = [&]() -> cSprite* {
        cMainScreen* main = page<cMainScreen>(cMainMenu::ePage::main);
        return main ? &main->element(cMainScreen::options) : nullptr;
    };
    ASSERT_TRUE(press(options, [&] { return page<cOptionsScreen>(cMainMenu::ePage::options) != nullptr; }));
    const cPoint at = options()->getPosition();
    const cPoint cursor = getInputManager()->getCursorPos();
    EXPECT_NEAR(cursor.x, at.x, 1.0f) << "the pointer is mapped through the picture's scale";
    EXPECT_NEAR(cursor.y, at.y, 1.0f);

    // Full screen off on the options page: a window of the picture's size.
    cOptionsScreen* optionsPage = nullptr;
    const auto checkBox = [&]() -> cSprite* {
        optionsPage = page<cOptionsScreen>(cMainMenu::ePage::options);
        return optionsPage && optionsPage->isActive() ? optionsPage->getFullscreenButton() : nullptr;
    };
    ASSERT_TRUE(press(checkBox, [&] { return !optionsPage->getFullscreenButton()->isChecked(); }));
    ASSERT_TRUE(
        press([&]() -> cSprite* { return optionsPage->getOkButton(); }, [&] { return !window().isFullscreen(); }));
    EXPECT_FALSE(settingSaysFullscreen());
    EXPECT_EQ(window().clientWidth(), 800u);
    EXPECT_EQ(window().clientHeight(), 600u);

    // Alt+Enter goes back the same way.
    altEnter();
    ASSERT_TRUE(runUntil([&] { return window().isFullscreen(); }, 10));
    EXPECT_TRUE(settingSaysFullscreen());
    frame(5);
    // The picture is still drawn whole in full screen.
    const uitest::cScreenShot shot = screenshot();
    size_t lit = 0;
    for (uint32_t p : shot.pixels)
        lit += (p & 0x00FFFFFFu) != 0;
    EXPECT_GT(lit, shot.pixels.size() / 4);
}

// The picture of a paused level read back after each switch, with the window
// minimised and unmapped between: the same pixels as before in a window, and as
// at the first switch in full screen (drawn at its own size before it is scaled),
// so the floor, the status bar and the panels are where they were, nothing is
// dimmed and no page shows another picture.
TEST_F(FullscreenScenario, APausedLevelLooksTheSameThroughDisplaySwitches)
{
    ASSERT_NO_FATAL_FAILURE(startAtMenu());
    cEscPanel* pause = pauseLevel(6);
    ASSERT_NE(pause, nullptr);
    frame(30);
    const uitest::cScreenShot before = screenshot();
    const cPoint pointer = getInputManager()->getCursorPos();
    uitest::cScreenShot fullscreenBefore;

    const struct {
        const char* name;
        std::function<void()> step;
        bool fullscreen;
    } steps[] = {
        {"Alt+Enter to full screen", [&] { altEnter(); }, true},
        {"minimised and restored in full screen", [&] { minimiseAndRestore(); }, true},
        {"Alt+Enter to a window", [&] { altEnter(); }, false},
        {"unmapped and mapped in a window", [&] { unmapAndMap(); }, false},
        {"minimised and restored in a window", [&] { minimiseAndRestore(); }, false},
        {"Alt+Enter to full screen again", [&] { altEnter(); }, true},
        {"unmapped and mapped in full screen", [&] { unmapAndMap(); }, true},
        {"Alt+Enter twice in a row", [&] { altEnter(), altEnter(); }, true},
        {"Alt+Enter back to a window", [&] { altEnter(); }, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.step();
        // Past the switch's still clock and whatever fade could follow it; the pointer
        // back where it was on the picture (the same desktop point is elsewhere on a
        // scaled picture).
        frame(60);
        int x = 0, y = 0;
        toWindow(pointer, x, y);
        inputtest::pushMotion(x, y, 1, 1);
        frame(5);
        EXPECT_TRUE(pointEquals(getInputManager()->getCursorPos(), pointer));
        EXPECT_EQ(window().isFullscreen(), s.fullscreen);
        EXPECT_TRUE(pause->isVisible()) << "the level stays paused";
        EXPECT_EQ(getGraphics()->getFade(), 255.0f) << "nothing dims the picture";
        // Each mode against its own first picture: a few glyphs of the status bar's
        // text land a pixel apart in full screen.
        const uitest::cScreenShot after = screenshot();
        if (s.fullscreen && fullscreenBefore.pixels.empty())
            fullscreenBefore = after;
        const uitest::cScreenShot& expected = s.fullscreen ? fullscreenBefore : before;
        ASSERT_EQ(after.width, expected.width);
        ASSERT_EQ(after.height, expected.height);
        size_t differing = 0;
        for (size_t i = 0; i < after.pixels.size(); ++i)
            differing += after.pixels[i] != expected.pixels[i];
        EXPECT_EQ(differing, 0u) << "pixels that changed";
    }
}

} // namespace
