/*
 * Tests the minigame's panels on a started scene: the pause panel, the start panel, the two end
 * panels and the status bar under them. Each case shows a panel as the scene does, runs frames
 * until its drop ends, acts with a click or a key, and runs frames until the close is reported.
 * The pause panel reports through a callback; the start and end panels report through
 * consumeClosed, which answers true once. After each round, putAway hides the panel so that the
 * next round starts from the beginning.
 */
#include "game/cAssetRegistry.h"
#include "mgPanelsFixture.h"
#include "mgSources.h"
#include "minigame/cMgCongratulations.h"
#include "minigame/cMgEscPanel.h"
#include "minigame/cMgGameOverEndlessPanel.h"
#include "minigame/cMgGameOverPanel.h"
#include "minigame/cMgStartPanel.h"
#include "ui/cExpandingButton.h"
#include "ui/cText.h"
#include "ui/cTextButton.h"

#include <limits>
#include <utility>

using namespace mgpaneltest;

namespace {

// Builds a pause panel on the started scene whose callback records every choice it reports.
class MgEscPanelTest : public MgStartedSceneTest {
protected:
    void SetUp() override
    {
        MgStartedSceneTest::SetUp();
        // When the base set-up skips the test there is no scene to build a panel on.
        if (IsSkipped())
            return;
        m_esc = std::make_unique<cMgEscPanel>(m_scene.get(), *m_scene,
                                              [this](ePauseChoice choice) { m_closed.push_back(choice); });
    }
    void TearDown() override
    {
        // The panel goes before the scene that owns it.
        m_esc.reset();
        MgStartedSceneTest::TearDown();
    }
    // A panel with no step set has finished moving and is at rest.
    bool resting() const { return m_esc->isVisible() && m_esc->getStep() == nullptr; }
    std::unique_ptr<cMgEscPanel> m_esc;
    // What the scene heard, in order.
    std::vector<ePauseChoice> m_closed;
};

// Each way out of the resting pause panel: the choice the scene hears, once
// and only as the panel leaves the screen, with one sound each way.
TEST_F(MgEscPanelTest, EachChoiceIsReportedOnceAfterThePanelHasLeft)
{
    // The last case clicks Menu and then presses Escape; the choice already made stays menu.
    enum eHow { clickContinue, clickMenu, escape, menuThenEscape };
    const struct {
        eHow how;
        ePauseChoice choice;
    } cases[] = {{clickContinue, ePauseChoice::resume},
                 {clickMenu, ePauseChoice::menu},
                 {escape, ePauseChoice::resume},
                 {menuThenEscape, ePauseChoice::menu}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        m_closed.clear();
        showPanel(*m_esc);
        // Forty frames are enough for the drop to end; the panel then rests at its target.
        ASSERT_TRUE(runUntil([&] { return resting(); }, 40));
        EXPECT_EQ(m_esc->getPosition().y, m_esc->getTarget().y);
        if (c.how == escape)
            pressEscape();
        else
            clickAt((c.how == clickContinue ? m_esc->getContinueButton() : m_esc->getMenuButton())->getPosition());
        if (c.how == menuThenEscape)
            pressEscape();
        // Right after the click or key, the panel has only begun to leave and nothing is reported
        // yet.
        EXPECT_TRUE(m_esc->isVisible()) << "still rising";
        EXPECT_TRUE(m_closed.empty());
        // Told in the frame the panel leaves the screen.
        ASSERT_TRUE(runUntil([&] { return !m_closed.empty(); }, 40));
        EXPECT_FALSE(m_esc->isVisible());
        EXPECT_EQ(m_esc->getPosition().y, m_esc->getHiddenPoint().y);
        EXPECT_EQ(m_esc->getChoice(), c.choice);
        // Ten more frames show that the callback fires only once.
        frames(10);
        EXPECT_EQ(m_closed, std::vector<ePauseChoice>{c.choice}) << "the closing is told once";
        EXPECT_FALSE(paused()) << "the panel gives the logic back as it leaves";
        // Opening and leaving make exactly one sound each.
        EXPECT_EQ(panelSounds(), (std::vector<std::string>{"panel_appear.ogg", "panel_disappear.ogg"}));
        putAway(*m_esc);
    }
}

// A click during the drop does nothing; a key then is not lost: it goes back
// to the game once the panel has landed.
TEST_F(MgEscPanelTest, AClickDuringTheDropDoesNothingAndAKeyActsOnceItHasLanded)
{
    // Escape and Return are tried in turn; either key pressed during the drop resumes the game
    // after the landing.
    for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN}) {
        SCOPED_TRACE(SDL_GetScancodeName(key));
        m_closed.clear();
        showPanel(*m_esc);
        // Advances partway into the drop; the assertion that follows makes sure the panel is still
        // moving.
        frameOf(17);
        ASSERT_NE(m_esc->getStep(), nullptr);
        clickAt(m_esc->getMenuButton()->getPosition());
        inputtest::pushKey(key, true);
        inputtest::pushKey(key, false);
        frame();
        // Neither the click on Menu nor the key has set a choice or started the leaving during the
        // drop.
        EXPECT_EQ(m_esc->getChoice(), ePauseChoice::none);
        EXPECT_FALSE(m_esc->isLeaving());
        bool landed = false;
        ASSERT_TRUE(runUntil(
            [&] {
                // Records whether the panel reached its target at any frame before the close was
                // reported.
                landed = landed || m_esc->getPosition().y == m_esc->getTarget().y;
                return !m_closed.empty();
            },
            80));
        EXPECT_TRUE(landed);
        EXPECT_EQ(m_closed, std::vector<ePauseChoice>{ePauseChoice::resume});
        putAway(*m_esc);
    }
}

// Only the pause panel replays its drop: its second opening lands as the first.
TEST_F(MgEscPanelTest, ASecondOpeningDropsAgainAndClearsTheOldChoice)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        showPanel(*m_esc);
        // Showing the panel again resets the choice left over from the last round to none.
        EXPECT_EQ(m_esc->getChoice(), ePauseChoice::none);
        ASSERT_TRUE(runUntil([&] { return resting(); }, 40));
        EXPECT_EQ(m_esc->getPosition().y, m_esc->getTarget().y);
        clickAt(m_esc->getMenuButton()->getPosition());
        ASSERT_TRUE(runUntil([&] { return !m_esc->isVisible(); }, 40));
        EXPECT_EQ(m_esc->getChoice(), ePauseChoice::menu);
        putAway(*m_esc);
    }
}

// With thresholds 100, 200 and 300, or with one of them missing: a missing
// threshold is never reached.
TEST(MgCongratulationsTest, TheScoreChoosesTheHighestThresholdReached)
{
    // Score thresholds are set for texts 2 to 4 as k * 100 - 100, so 100, 200 and 300, unless the
    // digit appears in missing. Text 1 has no threshold and is chosen when nothing is reached.
    const struct {
        const char* missing;
        int32_t score;
        int32_t chosen;
    } cases[] = {
        {"", 99, 1},   {"", 100, 2},        {"", 299, 3},           {"", 300, 4},
        {"", -5, 1},   {"", 2147483647, 4}, {"3", 250, 2},          {"4", 5000, 3},
        {"2", 150, 1}, {"2", 200, 3},       {"234", 2147483647, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "missing " << c.missing << ", score " << c.score);
        std::string text = "[COMMON]\r\n";
        for (int k = 1; k <= 4; ++k) {
            const std::string n = std::to_string(k);
            text += "congratulation_" + n + "=\"Text " + n + "\"\r\ntexture_congratulation_" + n + "=\"c" + n +
                    ".dds\"\r\n";
            // n[0] is the digit of k, looked up in the missing list.
            if (k >= 2 && std::string(c.missing).find(n[0]) == std::string::npos)
                text += "score_congratulation_" + n + "=" + std::to_string(k * 100 - 100) + "\r\n";
        }
        const auto ini = mgIni(text);
        cMgCongratulations congratulations;
        congratulations.load(*ini, L"COMMON");
        EXPECT_EQ(congratulations.choose(c.score), c.chosen);
        cPicture picture;
        cText shown;
        // show puts the chosen text's texture and words on the picture and text it is given.
        congratulations.show(c.score, picture, shown);
        // Appended, not prefixed: gcc 12 at -O3 takes a literal put before a temporary string for an overlapping copy.
        EXPECT_EQ(picture.getTexture(0).str(), std::string("c").append(std::to_string(c.chosen)) + ".dds");
        EXPECT_EQ(shown.getString().str(), L"Text " + std::to_wstring(c.chosen));
    }
}

class MgEndPanelTest : public MgPanelsTest {};

// Each end panel reads its own file: its board, its button's word and its
// thresholds choose the congratulation for the score it is given.
TEST_F(MgEndPanelTest, EachEndPanelShowsTheScoreWithTheCongratulationOfItsOwnFile)
{
    startScene();
    // Both end panels are built on one scene so that each can be checked against its own file.
    cMgGameOverPanel timed(m_scene.get(), *m_scene);
    cMgGameOverEndlessPanel endless(m_scene.get(), *m_scene);
    EXPECT_EQ(timed.getTexture(0).str(), "MiniGame/Panels/board_result.dds");
    EXPECT_EQ(endless.getTexture(0).str(), "MiniGame/Panels/board.dds");
    EXPECT_EQ(timed.getButton()->getCaption()->getString().str(), L"Continue");
    EXPECT_EQ(endless.getButton()->getCaption()->getString().str(), L"Main menu");
    // Thresholds 100, 250, 500 on the timed panel; 200, 500, 1000 on the endless one.
    const struct {
        int32_t score;
        int32_t timed;
        int32_t endless;
    } cases[] = {{-5, 1, 1}, {99, 1, 1}, {200, 2, 2}, {260, 3, 2}, {500, 4, 3}, {1000, 4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        timed.setLevelScore(c.score);
        endless.setScore(c.score);
        // Both panels are read through the cMgEndPanel base, so the same checks cover each.
        for (const auto& [panel, k] : {std::pair<cMgEndPanel*, int32_t>{&timed, c.timed}, {&endless, c.endless}}) {
            EXPECT_EQ(panel->getLevelScoreText()->getString().str(), std::to_wstring(c.score));
            EXPECT_EQ(panel->getCongratulationPicture()->getTexture(0).str(),
                      "MiniGame/Panels/congratulation_" + std::to_string(k) + ".dds");
            const wchar_t* const words[] = {L"Keep practising!", L"Nice pizzas!", L"Great work, chef!",
                                            L"Pizza master!"};
            EXPECT_EQ(panel->getCongratulationText()->getString().str(), words[k - 1]);
        }
    }
}

// The money the next shop offers, as it is, a debt too: the panel and the
// shop agree whatever the amount.
TEST_F(MgEndPanelTest, TheTimedPanelShowsAnyCashAsADecimal)
{
    startScene();
    cMgGameOverPanel panel(m_scene.get(), *m_scene);
    // Negative amounts and the smallest int32_t must print as std::to_wstring prints them.
    for (const int32_t cash : {-860, -1, 0, 1730, std::numeric_limits<int32_t>::min()}) {
        panel.setCash(cash);
        EXPECT_EQ(panel.getCashText()->getString().str(), std::to_wstring(cash));
    }
    panel.setTotalScore(12345);
    EXPECT_EQ(panel.getTotalScoreText()->getString().str(), L"12345");
}

// Under either end panel the bar's pause key does nothing; once the panel has
// gone the bar answers again. The button, or Enter, closes the panel, which
// says so once.
TEST_F(MgEndPanelTest, TheBarIsMutedWhileAnEndPanelIsUp)
{
    startScene();
    cMgStatusPanel& bar = makeStatusBar();
    // The bar must be active to begin with, so that muting it later can be seen.
    bar.activate();
    cMgGameOverPanel timed(m_scene.get(), *m_scene);
    cMgGameOverEndlessPanel endless(m_scene.get(), *m_scene);
    for (const bool byKey : {false, true}) {
        for (cMgEndPanel* panel : std::initializer_list<cMgEndPanel*>{&timed, &endless}) {
            SCOPED_TRACE(panel == &timed ? "timed" : "endless");
            // Counted afresh in each round, since every round adds one request at its end.
            const int32_t escapesBefore = m_scene->escRequests;
            showPanel(*panel);
            // Showing an end panel deactivates the bar.
            EXPECT_FALSE(bar.isActive());
            pressEscape();
            // Escape under the panel does not reach the scene's openEscPanel.
            EXPECT_EQ(m_scene->escRequests, escapesBefore);
            // The panel must be at rest before the button or Enter can close it.
            ASSERT_TRUE(runUntil([&] { return panel->getStep() == nullptr; }, 40));
            if (byKey) {
                inputtest::pushKey(SDL_SCANCODE_RETURN, true);
                inputtest::pushKey(SDL_SCANCODE_RETURN, false);
                frame();
            } else
                clickAt(panel->getButton()->getPosition());
            ASSERT_TRUE(runUntil([&] { return panel->consumeClosed(); }, 40));
            // A second consumeClosed finds nothing, so the close is reported once.
            EXPECT_FALSE(panel->consumeClosed()) << "reported once";
            putAway(*panel);
            // Putting the panel away reactivates the bar, and Escape then reaches the scene once.
            EXPECT_TRUE(bar.isActive());
            pressEscape();
            EXPECT_EQ(m_scene->escRequests, escapesBefore + 1);
        }
    }
}

class MgStartPanelTest : public MgPanelsTest {
protected:
    void load(cMgStartPanel& panel, const wchar_t* section)
    {
        // Every start panel reads the same file; only the section chosen differs.
        panel.load(ini("Config/mg_start_panels.ini"), cWideString(section));
    }
};

TEST_F(MgStartPanelTest, EachModeShowsItsTextsAndOnlyTheElementsItHas)
{
    // The patch removes a description_2 line and the endless picture line, so the ENDLESS section
    // shows neither element.
    patchConfig("Config/mg_start_panels.ini",
                {{"description_2=\"How long[^\n]*\n", ""}, {"picture=\"MiniGame/Panels/start_endless.dds\"\n", ""}});
    startScene();
    const struct {
        const wchar_t* section;
        bool second;
        bool picture;
    } cases[] = {{L"TIME", true, true}, {L"ENDLESS", false, false}, {L"NO_SUCH_MODE", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(cWideString(c.section).toNarrow().str());
        cMgStartPanel panel(m_scene.get(), *m_scene);
        load(panel, c.section);
        // Every mode, even an unknown one, sets the same target and starts 700 above it.
        EXPECT_TRUE(samePoint(panel.getTarget(), cPoint(400, 300)));
        EXPECT_EQ(panel.getPosition().y, panel.getTarget().y - 700.0f);
        showPanel(panel);
        // An unknown section shows no description either, but the button is still shown.
        const bool first = std::wstring(c.section) != L"NO_SUCH_MODE";
        EXPECT_EQ(panel.getDescription1()->isVisible(), first);
        EXPECT_EQ(panel.getDescription2()->isVisible(), c.second);
        EXPECT_EQ(panel.getPicture()->isVisible(), c.picture);
        EXPECT_TRUE(panel.getButton()->isVisible());
        ASSERT_TRUE(runUntil([&] { return panel.getStep() == nullptr; }, 40));
        if (first) {
            // The paragraph stands where its section puts it, relative to the panel.
            EXPECT_TRUE(samePoint(panel.getDescription1()->getPosition(), panel.getTarget() + cPoint(0, -115)));
        }
        clickAt(panel.getButton()->getPosition());
        ASSERT_TRUE(runUntil([&] { return panel.consumeClosed(); }, 40));
        putAway(panel);
    }
}

// The start and end panels: a key during the drop closes the panel once it
// has landed, as at rest.
TEST_F(MgStartPanelTest, AKeyDuringTheDropClosesThePanelOnceItHasLanded)
{
    startScene();
    // Case 0 is the start panel in TIME mode; cases 1 and 2 are the timed and endless end panels.
    for (int which = 0; which < 3; ++which)
        for (SDL_Scancode key : {SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE}) {
            static const char* const names[] = {"start, ", "timed end, ", "endless end, "};
            SCOPED_TRACE(std::string(names[which]) + SDL_GetScancodeName(key));
            std::unique_ptr<cMgPanel> panel;
            if (which == 0) {
                auto start = std::make_unique<cMgStartPanel>(m_scene.get(), *m_scene);
                load(*start, L"TIME");
                panel = std::move(start);
            } else if (which == 1) {
                panel = std::make_unique<cMgGameOverPanel>(m_scene.get(), *m_scene);
            } else {
                panel = std::make_unique<cMgGameOverEndlessPanel>(m_scene.get(), *m_scene);
            }
            showPanel(*panel);
            frameOf(17);
            // The key must arrive while the panel is still dropping.
            ASSERT_TRUE(panel->isDropping());
            inputtest::pushKey(key, true);
            inputtest::pushKey(key, false);
            frame();
            // The key does not start the leaving while the panel is still dropping.
            EXPECT_FALSE(panel->isLeaving());
            bool landed = false;
            ASSERT_TRUE(runUntil(
                [&] {
                    landed = landed || panel->getPosition().y == panel->getTarget().y;
                    return panel->consumeClosed();
                },
                80))
                << "the key was lost";
            EXPECT_TRUE(landed);
            putAway(*panel);
        }
}

TEST_F(MgStartPanelTest, AWithdrawnCloseIsNotReported)
{
    startScene();
    cMgStartPanel panel(m_scene.get(), *m_scene);
    load(panel, L"TIME");
    showPanel(panel);
    ASSERT_TRUE(runUntil([&] { return panel.getStep() == nullptr; }, 40));
    // A close that is requested and then withdrawn leaves nothing to report, even after forty
    // frames.
    panel.requestClose(true);
    panel.requestClose(false);
    frames(40);
    EXPECT_FALSE(panel.consumeClosed());
}

// Golden images of the start panel and the timed end panel at rest.
TEST_F(MgStartPanelTest, RestingPanelsLookAsBefore)
{
    startScene();
    {
        cMgStartPanel panel(m_scene.get(), *m_scene);
        load(panel, L"TIME");
        showPanel(panel);
        ASSERT_TRUE(runUntil([&] { return panel.getStep() == nullptr; }, 40));
        // One more frame after coming to rest, so the image is taken of a drawn frame.
        frame();
        EXPECT_TRUE(uitest::matchesGolden(shoot(), "mg_start_panel"));
    }
    {
        cMgGameOverPanel panel(m_scene.get(), *m_scene);
        // Sample values chosen so that the image shows multi-digit figures and a non-first
        // congratulation.
        panel.setLevelScore(260);
        panel.setTotalScore(4210);
        panel.setCash(1730);
        showPanel(panel);
        ASSERT_TRUE(runUntil([&] { return panel.getStep() == nullptr; }, 40));
        frame();
        EXPECT_TRUE(uitest::matchesGolden(shoot(), "mg_game_over_panel"));
    }
}

// Every picture the panels and the bar name comes with the minigame's group:
// nothing else is loaded, and the panels are drawn at rest without a throw.
TEST_F(MgPanelsTest, ThePanelsNeedNothingBeyondTheMinigameGroup)
{
    // Starts the engine directly, not through startScene, so that the MiniGame list is not loaded
    // as a whole.
    uitest::WidgetTest::startEngine(800, 600);
    m_resources->registerExtension("dds", resourceTexture);
    // Registers the texture extension and loads only the Config list, which holds the INI files
    // the panels read.
    m_resources->loadList("Config", false, 1);
    cAssetRegistry registry;
    // The registry's minigame group is the only source of pictures here.
    registry.loadMiniGame();
    m_scene = std::make_unique<cTestScene>();
    // Gives the bar its slide-in step, so that the bar is set up with the update step it uses when
    // shown.
    makeStatusBar().setUpdateCallback(cMgStatusPanel::slideInStep());
    cMgStartPanel start(m_scene.get(), *m_scene);
    start.load(ini("Config/mg_start_panels.ini"), cWideString(L"ENDLESS"));
    // An empty callback, since no choice is made in this case.
    cMgEscPanel esc(m_scene.get(), *m_scene, {});
    cMgGameOverPanel timed(m_scene.get(), *m_scene);
    cMgGameOverEndlessPanel endless(m_scene.get(), *m_scene);
    // A score of 1000 reaches the highest threshold, so the panels name their last congratulation
    // pictures.
    timed.setLevelScore(1000);
    endless.setScore(1000);
    for (cMgPanel* panel : std::initializer_list<cMgPanel*>{&start, &esc, &timed, &endless}) {
        showPanel(*panel);
        EXPECT_TRUE(runUntil([&] { return panel->getStep() == nullptr; }, 40));
        putAway(*panel);
    }
}

} // namespace
