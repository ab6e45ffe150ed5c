// Levels of both worlds as the headless game draws them: the room with its
// stations, the status bar and the start panel, plain and with every
// interior piece bought, and the pause panel over a level.
#include "levelScenario.h"

#include "game/cUpgradeInfo.h"
#include "screens/cEscPanel.h"

namespace {

using scenario::LevelScenario;

struct cWorldShot {
    int32_t level;
    // Every interior piece of the level's world bought.
    bool furnished;
    const char* golden;
};

void PrintTo(const cWorldShot& shot, std::ostream* out)
{
    *out << shot.golden;
}

class LevelGolden : public LevelScenario, public ::testing::WithParamInterface<cWorldShot> {};

TEST_P(LevelGolden, TheRoomOfTheLevelsWorldMatchesItsPicture)
{
    ASSERT_NO_FATAL_FAILURE(startAtMenu());
    cPlayerProfile* profile = getPlayerProfile();
    profile->setLevel(GetParam().level);
    if (GetParam().furnished) {
        const bool first = profile->getWorldSet() == 1;
        for (int field = first ? cPlayerProfile::world1FloorLevel : cPlayerProfile::world2FloorLevel;
             field <= (first ? cPlayerProfile::world1LampsLevel : cPlayerProfile::world2PillarLevel); ++field)
            profile->setUpgrade(field, cUpgradeInfo::get(field).maxValue);
    }
    // The start panel has dropped in over the room; the logic waits for it,
    // so nothing moves that the order of the updates could change.
    ASSERT_TRUE(enterLevel());
    ASSERT_TRUE(runUntil([&] { return state()->getStatusPanel()->getUpdateCallback() == nullptr; }, 600));
    frame();
    EXPECT_TRUE(uitest::matchesGolden(screenshot(), GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(Worlds, LevelGolden,
                         ::testing::Values(cWorldShot{5, false, "level_world_1"}, cWorldShot{30, false, "level_world_2"},
                                           cWorldShot{5, true, "level_world_1_furnished"},
                                           cWorldShot{30, true, "level_world_2_furnished"}));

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
