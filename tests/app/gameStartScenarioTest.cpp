// The whole game started in this process on the sample data.
#include "gameScenario.h"

#include "platform/window/cWindow.h"

namespace {

using scenario::GameScenario;

TEST_F(GameScenario, StartsHeadlessAndReachesTheMainMenu)
{
    placeQuickSettings();
    ASSERT_TRUE(start());
    ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateMainMenu && m_game->getMainMenu(); }, 600));
    frame(30);
    EXPECT_TRUE(logHas("Initializing logic..."));
    // Something is drawn: the menu is not a black screen.
    const uitest::cScreenShot shot = screenshot();
    ASSERT_EQ(shot.width, 800u);
    size_t lit = 0;
    for (uint32_t p : shot.pixels)
        lit += (p & 0x00FFFFFFu) != 0;
    EXPECT_GT(lit, shot.pixels.size() / 4);
}

TEST_F(GameScenario, AWindowSizeTheDisplayCannotHoldOrTooSmallToSeeFallsBackToTheDefaultAndMends)
{
    // The headless display is 1024 x 768.
    const char* const tooLarge = "does not fit the display of 1024 x 768";
    const char* const tooSmall = "is too small to see (less than 320 x 240)";
    const struct {
        const char* width;
        const char* height;
        const char* problem;
    } cases[] = {{"800", "99999999", tooLarge},
                 {"5000", "4000", tooLarge},
                 {"0", "600", tooSmall},
                 {"1", "1", tooSmall},
                 {"800", "239", tooSmall}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        placeSettings(quickSettings("0", c.width, c.height));
        ASSERT_TRUE(start());
        EXPECT_EQ(getGraphics()->getWindow()->clientWidth(), 800u);
        EXPECT_EQ(getGraphics()->getWindow()->clientHeight(), 600u);
        EXPECT_EQ(getGraphics()->getHeight(), 600u);
        frame(3);
        EXPECT_TRUE(logHas(std::string("  the window of ") + c.width + " x " + c.height + " " + c.problem +
                           "; 800 x 600 is used"));
        stop();
        // The next start opens as it should without the file being edited.
        const std::string stored = filetest::readBytes(common("config.ini"));
        EXPECT_NE(stored.find(filetest::iniBytes("height=\"600\"").substr(2)), std::string::npos);
        EXPECT_NE(stored.find(filetest::iniBytes("width=\"800\"").substr(2)), std::string::npos);
    }
}

} // namespace
