#include "engine/log/cLogManager.h"
#include "game/cObjectRegistry.h"
#include "mgSceneFixture.h"
#include "minigame/cMgGameOverPanel.h"
#include "minigame/cMgMessage.h"
#include "minigame/cMgScoreText.h"
#include "minigame/cMgStartPanel.h"
#include "ui/cExpandingButton.h"

#include <cmath>
#include <filesystem>

using namespace mgscenetest;

namespace {

// A two-second timed game: one item into the refuse bin (dropped inside its
// own release handler), one onto its place, then the time-out, the end panel,
// the profile and the save. The panel's cash is the next day's money with
// the run, less what its shop took, a debt as it is.
TEST_F(MgSceneTest, TimedGameScoresSavesAndLeadsToTheShop)
{
    patch("Packs/MiniGame/levels.ini", "time=60", "time=2");
    startScene(cMgLoop::modeTimed, 1);
    m_profile->setShopSpent(40, 0);
    ASSERT_TRUE(runUntil([&] { return playing() && m_scene->getConveyor().itemCount() >= 2; }));
    EXPECT_EQ(m_ui->shown[cMgSceneUi::panelStart], 1);

    // The newest item goes into the refuse bin: the conveyor penalty, from 0 stays 0.
    cMgConveyor& belt = m_scene->getConveyor();
    pointerTo(belt.itemAt(belt.itemCount() - 1)->getPosition());
    button(true);
    ASSERT_NE(belt.getHeld(), nullptr);
    pointerTo({400, 580});
    button(false);
    EXPECT_EQ(belt.getHeld(), nullptr);
    EXPECT_EQ(m_scene->getScore(), 0);

    // The oldest one onto a free slot of its kind: the best points.
    cMgItem* item = belt.itemAt(0);
    const int32_t kind = item->getKind();
    pointerTo(item->getPosition());
    button(true);
    cPoint slot;
    ASSERT_TRUE(findFreeSlot(kind, slot));
    pointerTo(slot);
    takeSounds();
    button(false);
    EXPECT_EQ(m_scene->getScore(), 15);
    const std::vector<std::string> played = takeSounds();
    EXPECT_NE(std::find(played.begin(), played.end(), "sounds/mini_game/pizza_item_put.ogg"), played.end());

    ASSERT_TRUE(runUntil([&] { return m_scene->isFinished(); }));
    EXPECT_TRUE(m_scene->isTimeUp());
    EXPECT_EQ(m_scene->getTimeLeft(), 0.0f);
    EXPECT_EQ(m_ui->shown[cMgSceneUi::panelGameOver], 1);
    EXPECT_EQ(m_scene->getResult(), eMiniGameResult::shop);
    EXPECT_EQ(m_ui->getLevelScore(), 15);
    EXPECT_EQ(m_ui->getShownCash(), 15 - 40);
    EXPECT_EQ(m_profile->getLevelScore(-1), 15);
    EXPECT_EQ(m_profile->getLevelStartMoney(0), 15);
    bool saved = false;
    const std::filesystem::path common = std::filesystem::path(data("x")).parent_path().parent_path() / "common";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(common))
        saved = saved || entry.path().filename() == "data.ssp";
    EXPECT_TRUE(saved);
}

TEST_F(MgSceneTest, EndlessGameLeftThroughTheMenuKeepsItsBestScore)
{
    patch("Config/mg_loop.ini", "score_on_begin=0", "score_on_begin=120");
    startScene(cMgLoop::modeEndless, 3);
    m_ui->setPauseChoice(ePauseChoice::menu);
    ASSERT_TRUE(runUntil([&] { return playing(); }));
    EXPECT_EQ(m_scene->getScore(), 120);
    pressEscape();
    ASSERT_TRUE(runUntil([&] { return m_scene->isFinished(); }));
    EXPECT_EQ(m_ui->shown[cMgSceneUi::panelEsc], 1);
    EXPECT_EQ(m_scene->getResult(), eMiniGameResult::menu);
    EXPECT_EQ(m_profile->getBestEndlessScore(), 120);
}

// Between the time-out and the end panel neither Escape nor a focus loss
// brings the pause panel over the finished game.
TEST_F(MgSceneTest, EscapeAfterTheTimeOutWaitsForTheEndPanel)
{
    patch("Packs/MiniGame/levels.ini", "time=60", "time=1");
    startScene(cMgLoop::modeTimed, 1);
    ASSERT_TRUE(runUntil([&] { return playing(); }));
    m_ui->popupsHeld = true;
    ASSERT_TRUE(runUntil([&] { return m_scene->isTimeUp(); }));
    pressEscape();
    m_scene->pauseOnDeactivate();
    pressEscape();
    for (int i = 0; i < 10; ++i)
        frame60();
    EXPECT_EQ(m_ui->shown[cMgSceneUi::panelEsc], 0);
    EXPECT_EQ(m_ui->shown[cMgSceneUi::panelGameOver], 0);
    EXPECT_EQ(m_scene->getCurrentPanel(), cMgSceneUi::panelGameOver);
    m_ui->popupsHeld = false;
    ASSERT_TRUE(runUntil([&] { return m_scene->isFinished(); }));
    EXPECT_EQ(m_ui->shown[cMgSceneUi::panelGameOver], 1);
    EXPECT_EQ(m_scene->getResult(), eMiniGameResult::shop);
}

// The first four items come at fivefold pace, then the belt lays them at its
// spacing; a finished order waits 0.8 s, slides out and back in over 0.6 s each.
TEST_F(MgSceneTest, BeltSpacingAndTheTableChangeTimeline)
{
    startScene(cMgLoop::modeTimed, 2);
    ASSERT_TRUE(runUntil([&] { return playing(); }));
    int frames = 0;
    ASSERT_TRUE(runUntil([&] { return ++frames && m_scene->getConveyor().getBelt()->spawned() >= 4; }));
    EXPECT_LE(frames, 70); // 4 items 90 px apart at 300 px/s
    ASSERT_TRUE(runUntil([&] { return m_scene->getConveyor().getBelt()->spawned() >= 6; }));
    const cMgConveyor& belt = m_scene->getConveyor();
    for (size_t i = 1; i < belt.itemCount(); ++i)
        EXPECT_NEAR(belt.itemAt(i - 1)->getPosition().y - belt.itemAt(i)->getPosition().y, 90.0f, 1.0f) << i;

    cMgTable& table = m_scene->getTable(1);
    const cMgOrderPizza* first = table.getOrderPizza();
    const float homeX = first->getPosition().x;
    takeSounds();
    m_scene->releaseTableItems();
    frame60();
    EXPECT_TRUE(table.isChanging());
    struct Step {
        int frames;
        int32_t state;
        float awayX; // of the table's place, -350 when fully out
    } steps[] = {{44, 1, 0.0f}, {22, 1, -175.0f}, {24, -1, 0.0f}, {40, 0, 0.0f}};
    int total = 0;
    for (const Step& step : steps) {
        for (int i = 0; i < step.frames; ++i)
            frame60();
        total += step.frames;
        SCOPED_TRACE(total);
        EXPECT_EQ(table.getChangeState(), step.state);
        if (step.state == 1) {
            EXPECT_NEAR(table.getCurrentPosition().x, step.awayX, 20.0f);
        }
    }
    EXPECT_NE(table.getOrderPizza(), first);
    EXPECT_EQ(table.getOrderPizza()->getPosition().x, homeX);
    int appear = 0;
    for (const std::string& s : takeSounds())
        appear += s == "sounds/mini_game/pizza_appear.ogg";
    EXPECT_EQ(appear, 2); // both tables changed

    // Items ride off the end while the belt walks them: each costs its
    // penalty (a popup) and its picture goes with it.
    const int before = m_ui->scoreTexts;
    ASSERT_TRUE(runUntil([&] { return m_ui->scoreTexts > before; }, 1200));
    EXPECT_EQ(belt.itemCount(), belt.getBelt()->items().size());
}

TEST_F(MgSceneTest, ABeltThatCannotRunIsRefusedWithItsReason)
{
    patch("Config/mg_conveyor.ini", "move_speed=60", "move_speed=0");
    EXPECT_THROW(
        {
            try {
                startScene(cMgLoop::modeTimed, 1);
            } catch (const std::string& error) {
                EXPECT_EQ(error, "The conveyor's move_speed must be positive.");
                throw;
            }
        },
        std::string);
    EXPECT_FALSE(m_logic->isPaused());
}

TEST_F(MgSceneTest, ANegativeSlideTimeIsLoggedOnceForEachTable)
{
    patch("Config/mg_tables.ini", "time_change=0.6", "time_change=-3");
    std::unique_ptr<cLogManager> logs;
    if (!getLogManager())
        logs = std::make_unique<cLogManager>();
    startScene(cMgLoop::modeTimed, 1);
    const std::string log = filetest::readBytes(m_folder / "common/game.log");
    for (const char* table : {"TABLE_1", "TABLE_2"}) {
        const std::string line =
            "Out of range: key \"time_change\" of config/mg_tables.ini [" + std::string(table) + "]: \"-3\"; 0 is used";
        const size_t first = log.find(line);
        EXPECT_NE(first, std::string::npos) << log;
        EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
    }
}

// Positions far past the screen are kept to the field around it and said
// once each; the belt still carries its items and the tables stand.
TEST_F(MgSceneTest, PositionsFarPastTheScreenAreKeptToTheFieldAndSaid)
{
    patchConfig("Config/mg_conveyor.ini", {{"position_start=400,20", "position_start=3e38,20"},
                                           {"position_finish=400,590", "position_finish=400,-9e37"}});
    patchConfig("Config/mg_tables.ini", {{"offset_pizza_work=-5,275", "offset_pizza_work=-5,-3e38"}});
    patchConfig("Packs/MiniGame/mg_pizza.mgp", {{"<position_X>135</position_X>", "<position_X>3e38</position_X>"}});
    std::unique_ptr<cLogManager> logs;
    if (!getLogManager())
        logs = std::make_unique<cLogManager>();
    startScene(cMgLoop::modeTimed, 1);
    ASSERT_TRUE(runUntil([&] { return playing() && m_scene->getConveyor().getBelt()->spawned() >= 2; }));
    const cMgConveyor& belt = m_scene->getConveyor();
    for (size_t i = 0; i < belt.itemCount(); ++i) {
        const cPoint at = belt.itemAt(i)->getPosition();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << i;
    }
    const cPoint work = m_scene->getTable(1).getCurrentPosition();
    EXPECT_TRUE(std::isfinite(work.x) && std::isfinite(work.y));

    const std::string log = filetest::readBytes(m_folder / "common/game.log");
    const std::string conveyor = "\" of config/mg_conveyor.ini [COMMON]: \"";
    for (const std::string& line :
         {"key \"position_start" + conveyor + "3e38,20\"; 1600,20 is used",
          "key \"position_finish" + conveyor + "400,-9e37\"; 400,-600 is used",
          std::string("key \"offset_pizza_work\" of config/mg_tables.ini [TABLE_1]: \"-5,-3e38\"; -5,-600 is used"),
          std::string("key \"position_X\" of mg_pizza/PIZZA_1/Item_1: \"3e38\"; 1600 is used")}) {
        const size_t first = log.find("Out of range: " + line);
        EXPECT_NE(first, std::string::npos) << line << "\n" << log;
        EXPECT_EQ(log.find("Out of range: " + line, first + 1), std::string::npos) << line;
    }
}

// The popups still alive when the scene goes are deleted with it.
TEST_F(MgSceneTest, LivePopupsGoWithTheScene)
{
    startScene(cMgLoop::modeTimed, 1, true);
    m_scene->getUi().addCompleteMessage({400, 300});
    m_scene->getUi().addScoreText(cWideString(L"30"), {400, 300}, 0xFFFFFF);
    frame60();
    EXPECT_TRUE(m_scene->getUi().isMessageAlive());
    EXPECT_FALSE(m_scene->isSettled());
    m_scene.reset();
    EXPECT_TRUE(cObjectRegistry<cMgMessage>::instances().empty());
    EXPECT_TRUE(cObjectRegistry<cMgScoreText>::instances().empty());
    frame60();
}

// With the drawn panels: Escape (both the scene's key and the bar's) after
// the time-out, while the tables still change, brings no pause panel; the
// end panel follows once they are done, and its button leads to the shop.
TEST_F(MgSceneTest, DrawnPanelsKeepThePausePanelAwayAfterTheTimeOut)
{
    patch("Packs/MiniGame/levels.ini", "time=60", "time=1");
    startScene(cMgLoop::modeTimed, 1, true);
    auto& ui = static_cast<cMgPanelUi&>(m_scene->getUi());
    ASSERT_TRUE(
        clickWhenResting(cMgSceneUi::panelStart,
                         static_cast<cMgStartPanel*>(ui.getPanel(cMgSceneUi::panelStart))->getButton()->getPosition()));
    ASSERT_TRUE(runUntil([&] { return playing(); }));
    m_scene->releaseTableItems();
    ASSERT_TRUE(runUntil([&] { return m_scene->isTimeUp(); }));
    ASSERT_TRUE(m_scene->getTable(1).isChanging());
    pressEscape();
    m_scene->pauseOnDeactivate();
    for (int i = 0; i < 10; ++i)
        frame60();
    EXPECT_FALSE(ui.isPanelVisible(cMgSceneUi::panelEsc));
    EXPECT_FALSE(ui.isPanelVisible(cMgSceneUi::panelGameOver));
    auto* end = static_cast<cMgGameOverPanel*>(ui.getPanel(cMgSceneUi::panelGameOver));
    ASSERT_TRUE(clickWhenResting(cMgSceneUi::panelGameOver, end->getButton()->getPosition()));
    EXPECT_FALSE(m_scene->getTable(1).isChanging());
    ASSERT_TRUE(runUntil([&] { return m_scene->isFinished(); }));
    EXPECT_FALSE(ui.isPanelVisible(cMgSceneUi::panelEsc));
    EXPECT_EQ(m_scene->getResult(), eMiniGameResult::shop);
}

// Two of one kind in a row: the combo popup names the item and the run on
// one line and the points on the next, outlined so it reads on the pizza.
TEST_F(MgSceneTest, TheComboPopupShowsItsTwoLines)
{
    startScene(cMgLoop::modeTimed, 1, true);
    auto& ui = static_cast<cMgPanelUi&>(m_scene->getUi());
    ASSERT_TRUE(
        clickWhenResting(cMgSceneUi::panelStart,
                         static_cast<cMgStartPanel*>(ui.getPanel(cMgSceneUi::panelStart))->getButton()->getPosition()));
    ASSERT_TRUE(runUntil([&] { return playing() && m_scene->getConveyor().getBelt()->spawned() >= 5; }));
    pointerTo({2, 598});
    const cMgItem* item = m_scene->getConveyor().itemAt(0);
    m_scene->addItemScore(30, item);
    m_scene->addItemScore(30, item);
    cMgScoreText* combo = nullptr;
    for (cMgScoreText* text : cObjectRegistry<cMgScoreText>::instances())
        if (text->getString().str().find(L" x2") != std::wstring::npos)
            combo = text;
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->getString().str(), item->getName().str() + L" x2/n60");
    EXPECT_FLOAT_EQ(combo->getHeight(), 2 * 20.0f) << "two lines of the popup's spacing";
    ASSERT_TRUE(runUntil([&] { return !combo->isWaiting() && combo->getAlpha() >= 255.0f; }, 120));
    EXPECT_TRUE(uitest::matchesGolden(shoot(), "minigame_combo_popup"));
}

TEST_F(MgSceneTest, GameInProgressLooksRight)
{
    startScene(cMgLoop::modeTimed, 1, true);
    auto& ui = static_cast<cMgPanelUi&>(m_scene->getUi());
    ASSERT_TRUE(
        clickWhenResting(cMgSceneUi::panelStart,
                         static_cast<cMgStartPanel*>(ui.getPanel(cMgSceneUi::panelStart))->getButton()->getPosition()));
    ASSERT_TRUE(runUntil([&] { return playing() && m_scene->getConveyor().getBelt()->spawned() >= 5; }));
    pointerTo({2, 598});
    EXPECT_TRUE(uitest::matchesGolden(shoot(), "minigame_in_progress"));
}

} // namespace
