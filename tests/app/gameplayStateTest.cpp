// The in-level state on the whole game: what follows each level, the fades
// and the thresholds at which the status bar and the start panel come and
// go, the pause panel, and leaving for the menu.
#include "levelScenario.h"

#include "engine/graphics/cGraphics.h"
#include "engine/resources/cResourceManager.h"
#include "engine/timer/cTimer.h"
#include "screens/cEscPanel.h"
#include "ui/cText.h"
#include "ui/cTextButton.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using scenario::LevelScenario;

float fade()
{
    return getGraphics()->getFade();
}

struct cAdvanceCase {
    int32_t level;
    bool skipShop;
    eLevelResult result;
    int32_t nextLevel;
    int32_t nextWorld;
    int32_t nextLevelInWorld;
};

void PrintTo(const cAdvanceCase& c, std::ostream* out)
{
    *out << "level" << c.level << (c.skipShop ? "SkippingTheShop" : "");
}

class AdvanceScenario : public LevelScenario, public ::testing::WithParamInterface<cAdvanceCase> {};

// A won level (cash at the goal exactly) moves the profile on and names what follows.
TEST_P(AdvanceScenario, AWonLevelChoosesWhatFollows)
{
    const cAdvanceCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startAtMenu());
    getPlayerProfile()->setLevel(c.level);
    ASSERT_TRUE(enterLevel());
    EXPECT_EQ(state()->getWorld(), c.level <= 25 ? 1 : 2);
    // The status bar counts the levels of each world from 1.
    EXPECT_EQ(state()->getStatusPanel()->getText(cStatusPanel::level)->getString().str(),
              std::to_wstring(c.level <= 25 ? c.level : c.level - 25));
    if (c.skipShop)
        state()->setSkipShop();
    state()->setScoreToGoal();
    ASSERT_EQ(getPlayerProfile()->getCash(), level()->getGoal());
    state()->advanceLevel();
    EXPECT_EQ(state()->getResult(), c.result);
    EXPECT_FALSE(state()->isSkippingShop());
    cPlayerProfile* profile = getPlayerProfile();
    EXPECT_EQ(profile->getLevel(), c.nextLevel);
    EXPECT_EQ(profile->getWorld(), c.nextWorld);
    EXPECT_EQ(profile->getLevelInWorld(), c.nextLevelInWorld);
    const cPlayerRecord* player = profile->getPlayer(profile->getCurrentPlayerIndex());
    EXPECT_EQ(player->currentLevel, c.nextLevel);
    EXPECT_EQ(player->level(c.level)->values[cLevelRecord::bestScore], level()->getGoal());
    // The advance was saved at once.
    EXPECT_FALSE(saveBytes().empty());
    // A second advance while the level fades out does not skip a level.
    state()->advanceLevel();
    EXPECT_EQ(profile->getLevel(), c.nextLevel);
    // The screen fades out; a rebuild stays in it, any other result ends it.
    const cGameplayState* screen = state();
    ASSERT_TRUE(runUntil([&] { return screen->isFinished() || screen->getLevelNumber() != c.level; }, 300));
    EXPECT_EQ(screen->isFinished(), c.result != eLevelResult::rebuild);
}

INSTANTIATE_TEST_SUITE_P(Levels, AdvanceScenario,
                         ::testing::Values(cAdvanceCase{1, false, eLevelResult::rebuild, 2, 1, 2},
                                           cAdvanceCase{3, false, eLevelResult::rebuild, 4, 1, 4},
                                           cAdvanceCase{4, false, eLevelResult::shop, 5, 1, 5},
                                           cAdvanceCase{5, true, eLevelResult::rebuild, 6, 1, 6},
                                           cAdvanceCase{9, false, eLevelResult::miniGame1, 10, 1, 10},
                                           cAdvanceCase{25, false, eLevelResult::comics2, 26, 2, 1},
                                           cAdvanceCase{35, false, eLevelResult::miniGame2, 36, 2, 11},
                                           cAdvanceCase{40, false, eLevelResult::shop, 41, 2, 16},
                                           cAdvanceCase{50, false, eLevelResult::comics3, 1, 1, 1}));

// The fade-in: 300 a second from black; the status bar slides in from the
// first frame at 125, the start panel drops in at 255 and the level runs
// once it has gone. The fade-out: 800 a second; the bar leaves from the
// first frame at 200 and the level is built again at 0.
class FadeScenario : public LevelScenario, public ::testing::WithParamInterface<double> {};

TEST_P(FadeScenario, TheFadesCrossTheirThresholdsOnce)
{
    ASSERT_NO_FATAL_FAILURE(startAtMenu());
    getPlayerProfile()->setLevel(5);
    m_game->setState(cGame::stateLevel);
    frame();
    ASSERT_NE(state(), nullptr);
    m_frameMs = GetParam();
    cStatusPanel* bar = state()->getStatusPanel();
    float last = fade();
    bool slid = false;
    int frames = 0;
    while (!state()->getStartPanel()->isVisible()) {
        ASSERT_LT(++frames, 400);
        EXPECT_TRUE(getLogicManager()->isPaused());
        frame();
        const float now = fade();
        // The clock counts whole milliseconds; the timer's step is the truth.
        const float step = getTimer()->getScaledFrameDelta();
        EXPECT_LE(step, 1.0f / 15.0f + 1e-6f);
        EXPECT_NEAR(now, std::min(last + 300.0f * step, 255.0f), 0.01f);
        if (!slid && bar->getUpdateCallback()) {
            EXPECT_GE(now, 125.0f);
            EXPECT_LT(last, 125.0f + 0.01f);
            slid = true;
        }
        EXPECT_EQ(state()->getStartPanel()->isVisible(), now == 255.0f);
        last = now;
    }
    EXPECT_TRUE(slid);
    EXPECT_EQ(fade(), 255.0f);
    ASSERT_TRUE(runUntil([&] { return state()->getStartPanel()->getStep() == nullptr; }, 600));
    EXPECT_TRUE(getLogicManager()->isPaused());
    pressPanelButton(state()->getStartPanel()->getButton());
    ASSERT_TRUE(runUntil([&] { return !getLogicManager()->isPaused(); }, 600));
    ASSERT_TRUE(runUntil([&] { return bar->getUpdateCallback() == nullptr; }, 600));

    // Leave through the pause panel's RESET.
    pressKey(SDL_SCANCODE_ESCAPE);
    cEscPanel* pause = bar->getEscPanel();
    ASSERT_TRUE(runUntil([&] { return pause->isVisible() && pause->getStep() == nullptr; }, 600));
    pressPanelButton(pause->getResetButton());
    ASSERT_TRUE(runUntil([&] { return state()->getFrameHandler() == &cGameplayState::onLevelEnd; }, 600));
    // The panel that started the leave does not let the level run on.
    EXPECT_TRUE(getLogicManager()->isPaused());
    last = fade();
    slid = false;
    frames = 0;
    while (state()->getFrameHandler() == &cGameplayState::onLevelEnd) {
        ASSERT_LT(++frames, 400);
        cStatusPanel* leaving = state()->getStatusPanel();
        frame();
        const float now = fade();
        EXPECT_EQ(getLogicManager()->isPaused(), now > 0.0f);
        EXPECT_NEAR(now, std::max(last - 800.0f * getTimer()->getScaledFrameDelta(), 0.0f), 0.01f);
        if (!slid && leaving && state()->getStatusPanel() == leaving && leaving->getUpdateCallback()) {
            EXPECT_LE(now, 200.0f);
            EXPECT_GT(last, 200.0f - 0.01f);
            slid = true;
        }
        last = now;
    }
    EXPECT_TRUE(slid);
    EXPECT_EQ(fade(), 0.0f);
    // The same level again, its statistics written once, with the restart's mark.
    EXPECT_EQ(state()->getResult(), eLevelResult::rebuild);
    ASSERT_TRUE(runUntil([&] { return state()->getLevel() != nullptr; }, 10));
    EXPECT_EQ(state()->getLevelNumber(), 5);
    EXPECT_EQ(state()->getFrameHandler(), &cGameplayState::fadeIn);
    size_t folders = 0;
    for (const auto& entry : fs::directory_iterator(common("Statistics")))
        folders += entry.is_directory();
    EXPECT_EQ(folders, 1u);
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, FadeScenario, ::testing::Values(1000.0 / 60.0, 1000.0 / 15.0, 250.0));

// The level's end judged on the cash: the goal exactly wins, the expert
// score exactly adds the star and the player's expert mark.
struct cEndCase {
    int32_t aboveGoal; // cash relative to the goal; 1000 stands for the expert score
    bool won;
    bool star;
};

void PrintTo(const cEndCase& c, std::ostream* out)
{
    *out << (c.aboveGoal == 1000 ? "atTheExpertScore" : c.aboveGoal < 0 ? "belowTheGoal" : "atTheGoal");
}

class EndScenario : public LevelScenario, public ::testing::WithParamInterface<cEndCase> {};

TEST_P(EndScenario, TheResultPanelFollowsTheCash)
{
    const cEndCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startAtMenu());
    getPlayerProfile()->setLevel(5);
    ASSERT_TRUE(enterLevel());
    pressPanelButton(state()->getStartPanel()->getButton());
    ASSERT_TRUE(runUntil([&] { return !getLogicManager()->isPaused(); }, 600));
    const int32_t cash = c.aboveGoal == 1000 ? level()->getExpert() : level()->getGoal() + c.aboveGoal;
    getPlayerProfile()->setCash(cash);
    state()->expireTime();
    ASSERT_TRUE(runUntil([&] { return state()->isLevelOver(); }, 600));
    cContinuePanel* won = state()->getContinuePanel();
    EXPECT_EQ(won->isVisible(), c.won);
    EXPECT_EQ(state()->getTryAgainPanel()->isVisible(), !c.won);
    EXPECT_EQ(won->getStar()->isVisible(), c.star);
    const cPlayerRecord* player = getPlayerProfile()->getPlayer(0);
    EXPECT_EQ(player->level(5)->values[cLevelRecord::expert], c.star ? 1 : 0);
    const cResultPanel* panel = c.won ? static_cast<const cResultPanel*>(won) : state()->getTryAgainPanel();
    EXPECT_EQ(panel->getLevelScoreText()->getString().str(), std::to_wstring(cash));
    if (c.won) {
        // Nothing was won before: the total is this level's cash, and so is the money.
        EXPECT_EQ(won->getTotalScoreText()->getString().str(), std::to_wstring(cash));
        EXPECT_EQ(won->getCashText()->getString().str(), std::to_wstring(cash));
    }
    // Still nothing saved: only the continue button moves the player on.
    EXPECT_EQ(getPlayerProfile()->getLevel(), 5);
}

INSTANTIATE_TEST_SUITE_P(Cash, EndScenario,
                         ::testing::Values(cEndCase{-1, false, false}, cEndCase{0, true, false},
                                           cEndCase{1000, true, true}));

// The developer's interior steps: up raises the first piece still at its
// lowest, down lowers the last one at its highest; each rebuilds the level.
TEST_F(LevelScenario, InteriorStepsWalkTheWorldsPiecesInOrder)
{
    ASSERT_NO_FATAL_FAILURE(startAtMenu());
    getPlayerProfile()->setLevel(5);
    ASSERT_TRUE(enterLevel());
    cPlayerProfile* profile = getPlayerProfile();
    state()->stepInteriorUpgrades(1);
    state()->stepInteriorUpgrades(1);
    EXPECT_EQ(profile->getUpgrade(cPlayerProfile::world1FloorLevel), 2);
    EXPECT_EQ(profile->getUpgrade(cPlayerProfile::world1WallLevel), 2);
    profile->setUpgrade(cPlayerProfile::world1KnightsLevel, 1);
    state()->stepInteriorUpgrades(-1);
    EXPECT_EQ(profile->getUpgrade(cPlayerProfile::world1KnightsLevel), 0);
    state()->stepInteriorUpgrades(-1);
    EXPECT_EQ(profile->getUpgrade(cPlayerProfile::world1WallLevel), 1);
    EXPECT_EQ(profile->getUpgrade(cPlayerProfile::world1FloorLevel), 2);
    EXPECT_EQ(profile->getUpgrade(cPlayerProfile::world2FloorLevel), 1);
    EXPECT_EQ(state()->getFrameHandler(), &cGameplayState::onLevelEnd);
    ASSERT_TRUE(runUntil([&] { return level() && state()->getFrameHandler() == &cGameplayState::fadeIn; }, 600));
}

// A developer step of the stations rebuilds the level in place; the world's
// list then loads only what changed and drops what is no longer wanted.
TEST_F(LevelScenario, AStationStepRebuildsTheLevelWithOnlyTheChangedTextures)
{
    ASSERT_NO_FATAL_FAILURE(startAtMenu());
    getPlayerProfile()->setLevel(5);
    ASSERT_TRUE(enterLevel());
    cResourceManager* resources = getResourceManager();
    const cNarrowString oldFridge("Game/Worlds/1/refrigerator/refrigerator01.dds");
    const cNarrowString newFridge("Game/Worlds/1/refrigerator/refrigerator02.dds");
    ASSERT_TRUE(resources->isLoaded(oldFridge));
    EXPECT_FALSE(resources->isLoaded(newFridge));
    state()->stepStationUpgrades(1);
    ASSERT_EQ(state()->getFrameHandler(), &cGameplayState::onLevelEnd);
    // The new level may well take the old one's place in memory: wait for its fade-in.
    ASSERT_TRUE(runUntil([&] { return level() && state()->getFrameHandler() == &cGameplayState::fadeIn; }, 600));
    EXPECT_EQ(getPlayerProfile()->getUpgrade(cPlayerProfile::refrigeratorLevel), 2);
    EXPECT_FALSE(resources->isLoaded(oldFridge));
    EXPECT_TRUE(resources->isLoaded(newFridge));
    // Shared textures stay: the common items and the interface.
    EXPECT_TRUE(resources->isLoaded(cNarrowString("Game/Worlds/Common/Items/money_gold.dds")));
    EXPECT_TRUE(resources->isLoaded(cNarrowString("Game/Worlds/1/trash/trash01.dds")));
    ASSERT_TRUE(runUntil([&] { return state()->getStartPanel()->isVisible(); }, 600));
    frame(60);
}

TEST_F(LevelScenario, LosingTheFocusOpensThePausePanelOnceAndMenuLeavesForTheMainMenu)
{
    ASSERT_NO_FATAL_FAILURE(startAtMenu());
    getPlayerProfile()->setLevel(5);
    // The focus lost while the level is still black opens nothing.
    m_game->setState(cGame::stateLevel);
    frame();
    loseFocus();
    EXPECT_FALSE(state()->getStatusPanel()->getEscPanel()->isVisible());
    ASSERT_TRUE(runUntil(
        [&] { return state()->getStartPanel()->isVisible() && state()->getStartPanel()->getStep() == nullptr; }, 600));
    pressPanelButton(state()->getStartPanel()->getButton());
    ASSERT_TRUE(runUntil([&] { return !getLogicManager()->isPaused(); }, 600));
    frame(30);

    cStatusPanel* bar = state()->getStatusPanel();
    cEscPanel* pause = bar->getEscPanel();
    // Two focus messages in one frame: the second leaves the panel it opened.
    inputtest::pushFocusLost();
    loseFocus();
    EXPECT_TRUE(pause->isVisible());
    EXPECT_FALSE(pause->isLeaving());
    ASSERT_TRUE(runUntil([&] { return pause->getStep() == nullptr; }, 600));
    EXPECT_TRUE(getLogicManager()->isPaused());
    EXPECT_FALSE(bar->getPauseButton()->isActive());
    // A second loss finds the PAUSE button inactive: the panel stays.
    loseFocus();
    frame(5);
    EXPECT_TRUE(pause->isVisible());
    EXPECT_EQ(pause->getStep(), nullptr);

    pressPanelButton(pause->getMenuButton());
    ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateMainMenu && m_game->getMainMenu(); }, 600));
    EXPECT_TRUE(fs::exists(common("Statistics/01_level_05_c/level.log")));
    EXPECT_EQ(getPlayerProfile()->getLevel(), 5);
}

} // namespace
