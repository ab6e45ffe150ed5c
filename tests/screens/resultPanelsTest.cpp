/*
 * Exercises the start, continue and try-again panels and the cFxShine sparkle over a level loaded
 * by the PanelsTest fixture. bringIn shows and enables a panel and runs at most 40 frames until
 * getStep is null, meaning its movement has ended. The tests check texts set through each panel's
 * setters, which parts are shown, how the status bar and the logic pause respond, and which calls
 * the level records in m_level->calls. The shine tests patch gm_continue_panel.ini before
 * startLevel and count live shines through cObjectRegistry. Several tests compare a screenshot
 * with a golden picture.
 */
#include "engine/log/cLogManager.h"
#include "engine/scene/cLogicManager.h"
#include "game/cObjectRegistry.h"
#include "panelsFixture.h"
#include "screens/cContinuePanel.h"
#include "screens/cFxShine.h"
#include "screens/cStartPanel.h"
#include "screens/cTryAgainPanel.h"
#include "ui/cExpandingButton.h"
#include "ui/cText.h"
#include "ui/cTextButton.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace paneltest;

namespace {

class ResultPanelsTest : public PanelsTest {
protected:
    void SetUp() override
    {
        PanelsTest::SetUp();
        if (IsSkipped())
            return;
    }
    // A template, so any panel with show, enable and getStep can be brought in the same way.
    template <class Panel>
    void bringIn(Panel& panel)
    {
        panel.show();
        panel.enable();
        ASSERT_TRUE(runUntil([&] { return panel.getStep() == nullptr; }, 40));
    }
};

TEST_F(ResultPanelsTest, TheStartPanelShowsTheLevelsTextsAndLetsTheBarGoWhenItLeaves)
{
    startLevel();
    cStatusPanel& status = makeStatusPanel();
    // The panel takes the level both as its parent and as the owner of its texts and calls.
    cStartPanel panel(m_level.get(), *m_level);
    panel.setGoal(900);
    // A negative expert target is ignored, so the configured "0" stays.
    panel.setExpert(-1);
    EXPECT_EQ(panel.getGoalText()->getString().str(), L"900");
    EXPECT_EQ(panel.getExpertText()->getString().str(), L"0") << "a negative target keeps the configured text";
    // rfind from position 0 returning 0 checks that the description starts with these words.
    EXPECT_EQ(panel.getDescription1()->getString().str().rfind(L"Welcome! Your guests want", 0), 0u);
    // Level 1's picture is used, placed at the panel's reference x position.
    EXPECT_EQ(panel.getPicture()->getTexture(0).str(), "Game/Interface/Surfaces/Levels/1_01.dds");
    EXPECT_EQ(panel.getPicture()->getPosition().x, panel.getReferencePosition().x);
    bringIn(panel);
    EXPECT_TRUE(panel.getDescription1()->isVisible());
    EXPECT_TRUE(panel.getDescription2()->isVisible());
    EXPECT_TRUE(panel.getPicture()->isVisible());
    // While the start panel is up the status bar is inactive; it becomes active, pause button
    // included, once the panel is hidden.
    EXPECT_FALSE(status.isActive());
    EXPECT_TRUE(uitest::matchesGolden(shoot(), "panels_start"));
    clickAt(panel.getButton()->getPosition());
    ASSERT_TRUE(runUntil([&] { return !panel.isVisible(); }, 30));
    EXPECT_TRUE(status.isActive());
    EXPECT_TRUE(status.getPauseButton()->isActive());
    // Leaving the start panel makes no call on the level and leaves the logic running.
    EXPECT_TRUE(m_level->calls.empty());
    EXPECT_FALSE(paused());
}

// The hint of every level of both worlds stands clear of the goal row.
TEST_F(ResultPanelsTest, EveryLevelsHintStaysAboveTheGoalRow)
{
    // The level documents count the worlds' levels.
    copySampleFolders({"Packs"});
    startLevel();
    m_resources->registerExtension("orp", resourceDocument);
    // top starts very large and bottom very small, so the first glyph sets both; a text with no
    // glyphs keeps that inverted box.
    struct cBox {
        float top = 1e9f, bottom = -1e9f;
    };
    const auto box = [](const cText& text) {
        cBox out;
        // A glyph is drawn at its text's position less its own origin.
        for (const cPicture* glyph : text.getGlyphs()) {
            // The glyph's top is its position less its origin's y, and its bottom adds the glyph's
            // height.
            const float top = glyph->getPosition().y - glyph->getTransformOrigin().y;
            out.top = std::min(out.top, top);
            out.bottom = std::max(out.bottom, top + glyph->getSize().y);
        }
        return out;
    };
    // Levels 1 to 25 are world 1 and 26 to 50 world 2, as the assertion below checks.
    for (int32_t level = 1; level <= 50; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        m_profile->locateLevel(level);
        ASSERT_EQ(m_profile->getWorld(), level <= 25 ? 1 : 2);
        cStartPanel panel(m_level.get(), *m_level);
        bringIn(panel);
        frame();
        ASSERT_FALSE(panel.getGoalText()->getGlyphs().empty());
        // The row's top is the higher of the goal and expert texts, that is the smaller y.
        const float goalTop = std::min(box(*panel.getGoalText()).top, box(*panel.getExpertText()).top);
        // Only levels whose second description has text are checked.
        if (!panel.getDescription2()->getString().str().empty()) {
            // Clear of the row's icons too, which stand about ten pixels
            // above its digits.
            EXPECT_LE(box(*panel.getDescription2()).bottom + 12.0f, goalTop);
        }
    }
}

// After a shop visit the panel's small print stands in the clear between the
// goal row and Start, readable whole.
TEST_F(ResultPanelsTest, TheSmallPrintAfterAShopStandsClearOfTheGoalRowAndStart)
{
    copySampleFolders({"Packs"});
    startLevel();
    m_resources->registerExtension("orp", resourceDocument);
    // Level 6 is the level reached after a shop visit.
    m_profile->locateLevel(6);
    cStartPanel panel(m_level.get(), *m_level);
    panel.setGoal(420);
    panel.setExpert(560);
    bringIn(panel);
    frame();
    // The note must be shown before its position is compared with the golden picture.
    ASSERT_TRUE(panel.getNote()->isVisible());
    EXPECT_TRUE(uitest::matchesGolden(shoot(), "panels_start_note"));
}

// A world without its text file still starts: the panel shows no texts.
TEST_F(ResultPanelsTest, AMissingWorldFileLeavesTheStartPanelWithoutTexts)
{
    // The world file is removed before startLevel so the level loads without it.
    std::filesystem::remove(data("Config/world_1.ini"));
    startLevel();
    cStartPanel panel(m_level.get(), *m_level);
    bringIn(panel);
    // With no texts read, the descriptions and picture stay hidden, while the button still shows
    // so the level can start.
    EXPECT_TRUE(panel.getDescription1()->getString().str().empty());
    EXPECT_FALSE(panel.getDescription1()->isVisible());
    EXPECT_FALSE(panel.getDescription2()->isVisible());
    EXPECT_FALSE(panel.getPicture()->isVisible());
    EXPECT_TRUE(panel.getButton()->isVisible());
}

TEST_F(ResultPanelsTest, TheContinuePanelSparklesOnlyOnceItRestsAndMovesThePlayerOn)
{
    startLevel();
    cStatusPanel& status = makeStatusPanel();
    // The bar is active before the panel appears, so its deactivation can be seen.
    status.activate();
    cContinuePanel panel(m_level.get(), *m_level);
    panel.setComingPeoples(24);
    panel.setUnservedPeoples(3);
    panel.setLevelScore(1250);
    // A negative total score leaves the text "0".
    panel.setTotalScore(-1);
    panel.setCash(4250);
    // The second, negative cash is ignored, so 4250 stays.
    panel.setCash(-860);
    panel.show();
    panel.enable();
    // The star is asked for before the panel has stopped moving; its sparkle must wait.
    panel.showStar();
    EXPECT_FALSE(status.isActive());
    EXPECT_EQ(panel.getTotalScoreText()->getString().str(), L"0");
    EXPECT_EQ(panel.getCashText()->getString().str(), L"4250") << "a negative amount leaves the text";
    // While the panel moves no shine may exist; once it rests exactly one appears.
    while (panel.getStep()) {
        EXPECT_TRUE(cObjectRegistry<cFxShine>::instances().empty()) << "no sparkles while the panel moves";
        frame();
    }
    EXPECT_EQ(cObjectRegistry<cFxShine>::instances().size(), 1u);
    // The shine removes itself from the registry within 60 frames, though the logic stays paused.
    ASSERT_TRUE(runUntil([&] { return cObjectRegistry<cFxShine>::instances().empty(); }, 60))
        << "the sparkle ends itself while the logic stays paused";
    EXPECT_TRUE(paused());
    frame();
    EXPECT_TRUE(uitest::matchesGolden(shoot(), "panels_continue"));
    clickAt(panel.getButton()->getPosition());
    ASSERT_TRUE(runUntil([&] { return !panel.isVisible(); }, 30));
    // The level is told to advance while still paused, and the pause ends after the panel leaves.
    EXPECT_EQ(m_level->calls, std::vector<std::string>{"advance (paused)"});
    EXPECT_FALSE(status.isActive()) << "the bar stays inactive after a won level";
    EXPECT_FALSE(paused());
}

TEST_F(ResultPanelsTest, AWonLevelWithoutTheExpertScoreHasNoStarAndTryAgainLeaves)
{
    startLevel();
    {
        cContinuePanel won(m_level.get(), *m_level);
        bringIn(won);
        frames(3);
        // A continue panel given no expert score shows no star and makes no shine.
        EXPECT_FALSE(won.getStar()->isVisible());
        EXPECT_TRUE(cObjectRegistry<cFxShine>::instances().empty());
    }
    cTryAgainPanel lost(m_level.get(), *m_level);
    lost.setComingPeoples(10);
    // A negative count of unserved guests shows as "0".
    lost.setUnservedPeoples(-4);
    lost.setLevelScore(310);
    EXPECT_EQ(lost.getComingPeoplesText()->getString().str(), L"10");
    EXPECT_EQ(lost.getUnservedPeoplesText()->getString().str(), L"0");
    EXPECT_EQ(lost.getLevelScoreText()->getString().str(), L"310");
    bringIn(lost);
    // Drains the sounds of bringing the panel in, so only those of leaving are counted.
    takeSounds();
    clickAt(lost.getButton()->getPosition());
    // The second click while the panel leaves adds neither a call nor a sound.
    clickAt(lost.getButton()->getPosition());
    ASSERT_TRUE(runUntil([&] { return !lost.isVisible(); }, 30));
    // Losing asks the level to leave, while paused.
    EXPECT_EQ(m_level->calls, std::vector<std::string>{"leave (paused)"});
    EXPECT_EQ(panelSounds(), std::vector<std::string>{"panel_disappear.ogg"});
}

// The sparkle's curve, and a configuration whose life is no time at all.
TEST_F(ResultPanelsTest, TheShineGrowsTurnsAndFadesOnTheScaledTime)
{
    // A life of 2 seconds with scales from 0.5 to 1.5: 1.0 lies halfway, reached after 10 and 30
    // frames, and 1.5 is the peak at 20 frames.
    patchConfig(
        "Config/gm_continue_panel.ini",
        {{"life_time=1.2", "life_time=2"}, {"min_scale=0.3", "min_scale=0.5"}, {"max_scale=1.4", "max_scale=1.5"}});
    startLevel();
    // The logic is paused so the shine's own timing is what is measured.
    m_logic->setPaused(true);
    // The test does not delete the shine; it leaves the registry on its own when its life ends.
    auto* shine = new cFxShine(m_level.get());
    const struct {
        int frames;
        float scale;
        int alpha;
        float rotation;
    } points[] = {{10, 1.0f, 127, 180.0f}, {10, 1.5f, 255, 0.0f}, {10, 1.0f, 127, 180.0f}};
    for (const auto& point : points) {
        frames(point.frames);
        SCOPED_TRACE(shine->getElapsed());
        EXPECT_NEAR(shine->getScale().x, point.scale, 1e-3f);
        EXPECT_NEAR(shine->getVertexAlpha(0), point.alpha, 1);
        // A frame that crosses the middle turns the way of the half it ends in:
        // within two frames' turn (18 degrees each).
        EXPECT_NEAR(shine->getRotation(), point.rotation, 36.5f);
    }
    // After 39 frames the shine is still alive; it must end within 4 more.
    frames(9);
    EXPECT_FALSE(cObjectRegistry<cFxShine>::instances().empty());
    EXPECT_TRUE(runUntil([] { return cObjectRegistry<cFxShine>::instances().empty(); }, 4))
        << "ended after its life time";
    m_logic->setPaused(false);
}

// A life of 0 is no life; a negative one is out of range, logged once however
// many shines read it.
class ShineLifeTest : public ResultPanelsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShineLifeTest, AShineWithoutALifeEndsAtOnceWithoutNaN)
{
    // The parameter is the life written into the config: "0" or "-3".
    const std::string life = GetParam();
    patchConfig("Config/gm_continue_panel.ini", {{"life_time=1.2", "life_time=" + life}});
    startLevel();
    std::unique_ptr<cLogManager> logs;
    // A log manager is made only when none exists, and it lives to the end of the test.
    if (!getLogManager())
        logs = std::make_unique<cLogManager>();
    auto* shine = new cFxShine(m_level.get());
    // A second shine reads the same key, to check that the message is still written once.
    new cFxShine(m_level.get());
    frame();
    // After one frame with no life the shine's values stay finite.
    EXPECT_TRUE(std::isfinite(shine->getRotation()));
    EXPECT_TRUE(std::isfinite(shine->getScale().x));
    frame();
    // By the second frame both shines are gone.
    EXPECT_TRUE(cObjectRegistry<cFxShine>::instances().empty());
    const std::string log = filetest::readBytes(m_folder / "common/game.log");
    const std::string line =
        "Out of range: key \"life_time\" of config/gm_continue_panel.ini [SHINE]: \"" + life + "\"; 0 is used";
    const size_t first = log.find(line);
    // A life of 0 is accepted silently; -3 is logged as out of range.
    EXPECT_EQ(first != std::string::npos, life != "0") << log;
    if (first != std::string::npos) {
        // Searching on from just past the first match finds no second line.
        EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
    }
}

// The two cases are named zero and negative by their index.
INSTANTIATE_TEST_SUITE_P(Lives, ShineLifeTest, ::testing::Values("0", "-3"),
                         [](const auto& info) { return std::string(info.index == 0 ? "zero" : "negative"); });

TEST_F(ResultPanelsTest, TheTryAgainPanelMatchesItsPicture)
{
    startLevel();
    cTryAgainPanel lost(m_level.get(), *m_level);
    lost.setComingPeoples(18);
    lost.setUnservedPeoples(7);
    lost.setLevelScore(640);
    // The numbers are set before bringIn so the picture shows them.
    bringIn(lost);
    frame();
    EXPECT_TRUE(uitest::matchesGolden(shoot(), "panels_try_again"));
}

} // namespace
