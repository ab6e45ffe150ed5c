// Levels of both worlds as the headless game draws them: the room with its
// stations and the status bar once the start panel has gone, and the pause
// panel over a level.
#include "levelScenario.h"

#include "screens/cEscPanel.h"

namespace {

using scenario::LevelScenario;

struct cWorldShot {
    int32_t level;
    const char* golden;
};

class LevelGolden : public LevelScenario, public ::testing::WithParamInterface<cWorldShot> {};

TEST_P(LevelGolden, TheRoomOfTheLevelsWorldMatchesItsPicture)
{
    ASSERT_NO_FATAL_FAILURE(startAtMenu());
    getPlayerProfile()->setLevel(GetParam().level);
    ASSERT_TRUE(enterLevel());
    pressPanelButton(state()->getStartPanel()->getButton());
    ASSERT_TRUE(runUntil([&] { return !getLogicManager()->isPaused(); }, 600));
    // The bar has landed; the first customers are not in yet.
    ASSERT_TRUE(runUntil([&] { return state()->getStatusPanel()->getUpdateCallback() == nullptr; }, 600));
    frame();
    EXPECT_TRUE(uitest::matchesGolden(screenshot(), GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(Worlds, LevelGolden,
                         ::testing::Values(cWorldShot{5, "level_world_1"}, cWorldShot{30, "level_world_2"}));

TEST_F(LevelScenario, ThePausePanelOverALevelMatchesItsPicture)
{
    ASSERT_NO_FATAL_FAILURE(startAtMenu());
    getPlayerProfile()->setLevel(6);
    ASSERT_TRUE(enterLevel());
    pressPanelButton(state()->getStartPanel()->getButton());
    ASSERT_TRUE(runUntil([&] { return !getLogicManager()->isPaused(); }, 600));
    ASSERT_TRUE(runUntil([&] { return state()->getStatusPanel()->getUpdateCallback() == nullptr; }, 600));
    pressKey(SDL_SCANCODE_ESCAPE);
    cEscPanel* pause = state()->getStatusPanel()->getEscPanel();
    ASSERT_TRUE(runUntil([&] { return pause->isVisible() && pause->getStep() == nullptr; }, 600));
    frame();
    EXPECT_TRUE(uitest::matchesGolden(screenshot(), "level_pause_panel"));
}

} // namespace
