/*
 * Tests the level-choice page, which shows the levels as buttons in stages of ten and one stage at
 * a time, scrolls between stages, and selects or starts a level. startPlayer sets the player's
 * reached and current levels and marks level 5 as an expert win, and openPage then builds the page
 * on the fixture's screen and waits until it is active. The checks cover availability, styles, won
 * marks, numbering within each world, the replay note, scroll timing, broken configuration values
 * and a golden picture of the page.
 */
#include "engine/log/cLogManager.h"
#include "menuFixture.h"
#include "screens/cMainMenu.h"
#include "screens/cPlayScreen.h"
#include "ui/cExpandingButton.h"
#include "ui/cLevelButton.h"
#include "ui/cPicture.h"
#include "ui/cText.h"
#include "ui/cTextButton.h"

using namespace menutest;

namespace {

class PlayScreenTest : public MenuTest {
protected:
    void TearDown() override
    {
        // The page goes first, before anything the base teardown releases.
        m_page.reset();
        MenuTest::TearDown();
    }
    // A player who reached `reached` and plays `current`, level 5 done as an expert.
    void startPlayer(int32_t reached, int32_t current)
    {
        startMenus({L"Ann"});
        cPlayerRecord* player = m_profile->getPlayer(0);
        player->reachedLevel = reached;
        // Makes button 5 take the expert style.
        player->level(5)->values[cLevelRecord::expert] = 1;
        m_profile->setLevel(current);
    }
    void openPage()
    {
        m_page = std::make_unique<cPlayScreen>(m_screen.get());
        m_page->setTransition(eTransition::dropIn);
        ASSERT_TRUE(runUntil([&] { return m_page->isActive(); }));
    }
    // Buttons count from 1, so button n is element n-1.
    cLevelButton& button(uint32_t number) const { return *m_page->getLevelButtons()[number - 1]; }
    // The numbers of the buttons that are shown.
    std::pair<uint32_t, uint32_t> shownRange() const
    {
        // 0 means "none yet", since button numbers start at 1. On stage 2 the loop yields {11,
        // 20}.
        uint32_t first = 0, last = 0;
        for (const auto& b : m_page->getLevelButtons()) {
            if (!b->isVisible())
                continue;
            if (!first)
                first = b->getNumber();
            last = b->getNumber();
        }
        return {first, last};
    }

    std::unique_ptr<cPlayScreen> m_page;
};

TEST_F(PlayScreenTest, OpensOnTheStageOfTheCurrentLevelWithItsButtonSelected)
{
    // With ten levels per stage, current level 11 lies on stage 2, which shows buttons 11 to 20.
    startPlayer(15, 11);
    openPage();
    EXPECT_EQ(m_page->getCurrentStage(), 2u);
    EXPECT_EQ(m_page->getSelectedButton(), &button(11));
    EXPECT_EQ(shownRange(), std::make_pair(11u, 20u));
    EXPECT_TRUE(m_page->getStagePreview(2)->isVisible());
    EXPECT_FALSE(m_page->getStagePreview(1)->isVisible());
    EXPECT_FALSE(m_page->getStageCaption(3)->isVisible());
    // Available up to the reached level; the expert look where it was earned.
    EXPECT_TRUE(button(15).isAvailable());
    EXPECT_FALSE(button(16).isAvailable());
    EXPECT_EQ(button(5).getStyleSection().str(), L"LEVEL_BUTTON_EXPERT");
    EXPECT_EQ(button(6).getStyleSection().str(), L"LEVEL_BUTTON1");
    EXPECT_EQ(button(12).getStyleSection().str(), L"LEVEL_BUTTON2");
    EXPECT_EQ(button(12).getCaption()->getString().str(), L"12");
    // A won level carries a tick; the reached one, not won yet, none; nor a
    // won level scrolled out of the window.
    EXPECT_TRUE(button(14).getWonMark()->isVisible());
    EXPECT_FALSE(button(15).getWonMark()->isVisible());
    EXPECT_FALSE(button(16).getWonMark()->isVisible());
    EXPECT_TRUE(button(3).isWon());
    // Level 3 is won, but its button lies on stage 1 and is hidden.
    EXPECT_FALSE(button(3).getWonMark()->isVisible());
    EXPECT_TRUE(m_page->getPreviousButton()->isEnabled());
    EXPECT_TRUE(m_page->getNextButton()->isEnabled());

    // A click on a level above the reached one selects nothing.
    m_page->scrollStage(-1);
    ASSERT_TRUE(runUntil([&] { return !m_page->isScrolling(); }));
    m_page->scrollStage(1);
    ASSERT_TRUE(runUntil([&] { return !m_page->isScrolling(); }));
    clickAt(button(17).getPosition());
    EXPECT_EQ(m_page->getSelectedButton(), &button(11));
    clickAt(button(13).getPosition());
    EXPECT_EQ(m_page->getSelectedButton(), &button(13));
    // With the buttons enabled, even level 18, which has not been reached, can be selected.
    m_page->enableLevelButtons();
    clickAt(button(18).getPosition());
    EXPECT_EQ(m_page->getSelectedButton(), &button(18));
}

// The buttons number the levels within their world, as the level itself
// does: the stage that holds the end of the first world and the start of the
// second reads 21-25, then 1-5.
TEST_F(PlayScreenTest, NumbersTheLevelsWithinTheirWorld)
{
    // With 25 levels per world, level 27 is the second level of world 2, on stage 3 (levels 21 to
    // 30).
    startPlayer(27, 27);
    ASSERT_EQ(m_profile->getWorld(), 2);
    ASSERT_EQ(m_profile->getLevelInWorld(), 2);
    openPage();
    EXPECT_EQ(m_page->getCurrentStage(), 3u);
    std::wstring captions;
    for (uint32_t n = 21; n <= 30; ++n)
        captions += button(n).getCaption()->getString().str() + L" ";
    EXPECT_EQ(captions, L"21 22 23 24 25 1 2 3 4 5 ");
    EXPECT_EQ(m_page->getSelectedButton(), &button(27)) << "the level the status bar calls 2";
    // Button 50 is world 2's level 25.
    EXPECT_EQ(button(50).getCaption()->getString().str(), L"25");
}

TEST_F(PlayScreenTest, AnEarlierLevelSaysThatItUndoesTheShopsLaterPurchases)
{
    startPlayer(15, 11);
    // Bought before level 15: its record keeps the better coffee machine.
    m_profile->getPlayer(0)->level(15)->values[cLevelRecord::firstUpgrade + 2] = 3;
    openPage();
    const cText* note = m_page->getReplayNote();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible()) << "level 11 starts with the restaurant it had";
    EXPECT_NE(note->getString().str().find(L"undoes later"), std::wstring::npos);
    clickAt(button(15).getPosition());
    frames(1);
    EXPECT_FALSE(note->isVisible()) << "the latest level keeps what was bought";
    clickAt(button(13).getPosition());
    frames(1);
    EXPECT_TRUE(note->isVisible());

    // Nothing bought since: nothing to say.
    m_page.reset();
    m_profile->getPlayer(0)->level(15)->values[cLevelRecord::firstUpgrade + 2] =
        m_profile->getPlayer(0)->level(11)->values[cLevelRecord::firstUpgrade + 2];
    openPage();
    EXPECT_FALSE(m_page->getReplayNote()->isVisible());
}

TEST_F(PlayScreenTest, ScrollsAStageInHalfASecondAndStopsAtTheEnds)
{
    startPlayer(50, 1);
    openPage();
    EXPECT_EQ(shownRange(), std::make_pair(1u, 10u));
    EXPECT_FALSE(m_page->getPreviousButton()->isEnabled());
    // At stage 1 a positive step is refused. A negative step moves to the next stage.
    m_page->scrollStage(1);
    EXPECT_FALSE(m_page->isScrolling()) << "nothing before the first stage";

    m_page->scrollStage(-1);
    EXPECT_TRUE(m_page->isScrolling());
    // The stage number changes as soon as the scroll starts, and the buttons stay inactive until
    // it ends.
    EXPECT_EQ(m_page->getCurrentStage(), 2u);
    EXPECT_FALSE(m_page->getStartButton()->isActive());
    EXPECT_FALSE(button(1).isActive());
    frames(5);
    EXPECT_TRUE(m_page->isScrolling());
    // Ten 50 ms frames make half a second, the time one stage takes at speed 2.
    frames(5);
    EXPECT_FALSE(m_page->isScrolling()) << "speed 2: ten frames of 50 ms";
    EXPECT_EQ(shownRange(), std::make_pair(11u, 20u));
    EXPECT_TRUE(m_page->getStartButton()->isActive());
    EXPECT_FALSE(m_page->getStagePreview(1)->isVisible());

    // The wheel towards the previous stage goes back.
    inputtest::pushWheel(1);
    frame();
    EXPECT_TRUE(m_page->isScrolling());
    ASSERT_TRUE(runUntil([&] { return !m_page->isScrolling(); }));
    EXPECT_EQ(m_page->getCurrentStage(), 1u);

    // Six steps from stage 1 with five stages: the last two are refused, so the page ends on stage
    // 5 with Next disabled.
    for (int i = 0; i < 6; ++i) {
        m_page->scrollStage(-1);
        ASSERT_TRUE(runUntil([&] { return !m_page->isScrolling(); }));
    }
    EXPECT_EQ(m_page->getCurrentStage(), 5u);
    EXPECT_FALSE(m_page->getNextButton()->isEnabled());
    EXPECT_EQ(shownRange(), std::make_pair(41u, 50u));
}

// One broken configuration: the edits to apply, the player's current level, and the stage and
// selected button expected once the page opens.
struct cBrokenCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> edits;
    int32_t level;
    uint32_t stage;
    uint32_t selected;
    // The log line of a count replaced, if any.
    const char* logged = nullptr;
};

// gtest prints a parameter through PrintTo, so failure messages show only the case's name.
void PrintTo(const cBrokenCase& c, std::ostream* out)
{
    *out << c.name;
}

class BrokenPlayScreen : public PlayScreenTest, public ::testing::WithParamInterface<cBrokenCase> {};

// Counts that divide nothing, a scroll that would never arrive and a level
// outside the stages still give a page that opens, scrolls and starts.
TEST_P(BrokenPlayScreen, StaysUsable)
{
    const cBrokenCase& c = GetParam();
    patchConfig("Config/mm_play_screen.ini", c.edits);
    startPlayer(50, c.level);
    std::unique_ptr<cLogManager> logs;
    if (!getLogManager())
        logs = std::make_unique<cLogManager>();
    openPage();
    EXPECT_EQ(m_page->getCurrentStage(), c.stage);
    ASSERT_NE(m_page->getSelectedButton(), nullptr);
    EXPECT_EQ(m_page->getSelectedButton()->getNumber(), c.selected);
    // Scrolls towards stage 1, or away from it when already there.
    m_page->scrollStage(m_page->getCurrentStage() > 1 ? 1 : -1);
    EXPECT_TRUE(runUntil([&] { return !m_page->isScrolling(); }, 60));
    EXPECT_TRUE(m_page->getStartButton()->isActive());
    clickAt(m_page->getStartButton()->getPosition());
    EXPECT_TRUE(runUntil([&] { return m_page->isFinished(); }, 60));
    // Start stores the selected level as the profile's current level.
    EXPECT_EQ(m_profile->getLevel(), static_cast<int32_t>(c.selected));
    const std::string log = filetest::readBytes(m_folder / "common/game.log");
    // A case without an expected line must log nothing containing "Out of range".
    if (c.logged)
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    else
        EXPECT_EQ(log.find("Out of range"), std::string::npos) << log;
}

// Replaced counts become 1, as the expected log lines state. With one level per stage, level 3 is
// on stage 3. With one stage, level 7 stays on stage 1. With two stages of ten, level 45 falls
// back to stage 2 and selects 20, its last button.
const cBrokenCase brokenCases[] = {
    {"NoLevelsPerStage",
     {{"levels_per_stage=10", "levels_per_stage=0"}},
     3,
     3,
     3,
     "key \"levels_per_stage\" of config/mm_play_screen.ini [LIST_PARAMS]: \"0\"; 1 is used"},
    {"LevelsPerStageMissing",
     {{"levels_per_stage=10\n", ""}},
     2,
     2,
     2,
     "key \"levels_per_stage\" of config/mm_play_screen.ini [LIST_PARAMS]: \"\"; 1 is used"},
    {"NoStages",
     {{"stages_number=5", "stages_number=0"}},
     7,
     1,
     7,
     "key \"stages_number\" of config/mm_play_screen.ini [LIST_PARAMS]: \"0\"; 1 is used"},
    {"LevelPastTheStages", {{"stages_number=5", "stages_number=2"}}, 45, 2, 20},
    {"ScrollSpeedZero", {{"scroll_speed=2.0", "scroll_speed=0"}}, 1, 1, 1},
    {"ScrollSpeedMissing", {{"scroll_speed=2.0\n", ""}}, 12, 2, 12},
};

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Config, BrokenPlayScreen, ::testing::ValuesIn(brokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayScreenTest, MatchesItsPicture)
{
    startPlayer(14, 12);
    m_profile->getPlayer(0)->level(13)->values[cLevelRecord::expert] = 1;
    // Over the menu's background, as the player sees it.
    cMainMenu menu(nullptr, false);
    menu.requestScreen(cMainMenu::ePage::play);
    ASSERT_TRUE(runUntil(
        [&] { return menu.getScreen(cMainMenu::ePage::play) && menu.getScreen(cMainMenu::ePage::play)->isActive(); }));
    // Puts the pointer on the x of the button for level 14 before the picture is taken.
    moveTo(
        static_cast<int>(
            static_cast<cPlayScreen*>(menu.getScreen(cMainMenu::ePage::play))->getLevelButtons()[13]->getPosition().x),
        385);
    frames(10);
    EXPECT_TRUE(uitest::matchesGolden(shoot(), "menu_play"));
}

} // namespace
