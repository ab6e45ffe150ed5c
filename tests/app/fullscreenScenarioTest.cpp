// Full screen as a player meets it on a display of another size than the
// game's 800 x 600 (the headless display is 1024 x 768): the picture is
// scaled to the desktop, and a click where a button shows on the screen
// reaches that button.
#include "gameScenario.h"

#include "engine/core/cSettingsManager.h"
#include "game/forEachWidget.h"
#include "platform/window/cWindow.h"
#include "screens/cMainMenu.h"
#include "screens/cMainScreen.h"
#include "screens/cOptionsScreen.h"
#include "ui/cCheckButton.h"
#include "ui/cExpandingButton.h"

namespace {

class FullscreenScenario : public scenario::GameScenario {
protected:
    template <class T>
    T* page(int32_t id)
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
    void clickOn(const cDrawable& control) override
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
};

TEST_F(FullscreenScenario, ButtonsTakeClicksWhereTheScaledPictureShowsThem)
{
    placeSave(scenario::savedAtLevel(1, 0));
    placeFullscreenSettings();
    ASSERT_TRUE(start());
    ASSERT_TRUE(runUntil([&] { return page<cMainScreen>(cMainMenu::screenMain) != nullptr; }, 600));
    ASSERT_TRUE(window().isFullscreen());
    ASSERT_NE(window().clientWidth(), 800u) << "the desktop keeps its own mode";
    EXPECT_EQ(getGraphics()->getWidth(), 800u) << "the picture keeps its size";

    // Options takes a click at its place on the screen.
    const auto options = [&]() -> cDrawable* {
        cMainScreen* main = page<cMainScreen>(cMainMenu::screenMain);
        return main ? &main->element(cMainScreen::options) : nullptr;
    };
    ASSERT_TRUE(press(options, [&] { return page<cOptionsScreen>(cMainMenu::screenOptions) != nullptr; }));
    const cPoint at = options()->getPosition();
    const cPoint cursor = getInputManager()->getCursorPos();
    EXPECT_NEAR(cursor.x, at.x, 1.0f) << "the pointer is mapped through the picture's scale";
    EXPECT_NEAR(cursor.y, at.y, 1.0f);

    // Full screen off on the options page: a window of the picture's size.
    cOptionsScreen* optionsPage = nullptr;
    const auto checkBox = [&]() -> cDrawable* {
        optionsPage = page<cOptionsScreen>(cMainMenu::screenOptions);
        return optionsPage && optionsPage->isActive() ? optionsPage->getFullscreenButton() : nullptr;
    };
    ASSERT_TRUE(press(checkBox, [&] { return !optionsPage->getFullscreenButton()->isChecked(); }));
    ASSERT_TRUE(
        press([&]() -> cDrawable* { return optionsPage->getOkButton(); }, [&] { return !window().isFullscreen(); }));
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

} // namespace
