// The whole game started in this process on the sample data.
#include "gameScenario.h"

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

} // namespace
