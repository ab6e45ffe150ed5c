/*
 * Drives cPlayerSetupScreen through its list and its new, delete and exists panels on top of the
 * MenuTest fixture, checking the profile's players after each step. openPage starts the menus with
 * the given players, builds the page with a drop-in transition and runs frames until its mode is
 * back to none. Every later press waits the same way through settled, so each check sees a page at
 * rest. typeNewName chains NEW, typing and OK, and closes whichever panel answered, so one page
 * can serve a whole loop of cases. The profile the fixture holds is read directly to confirm what
 * the page changed.
 */
#include "menuFixture.h"
#include "screens/cMainMenu.h"
#include "screens/cPlayerSetupScreen.h"
#include "ui/cEditBox.h"
#include "ui/cExpandingButton.h"
#include "ui/cListBox.h"
#include "ui/cPanel.h"
#include "ui/cText.h"

using namespace menutest;

namespace {

class PlayerSetupTest : public MenuTest {
protected:
    // The page is reset before MenuTest::TearDown, so the page built on m_screen is gone before
    // the base fixture tears down.
    void TearDown() override
    {
        m_page.reset();
        MenuTest::TearDown();
    }
    // Starts the menus, then makes the page on the fixture's screen; the drop-in must end before
    // any test presses a button.
    void openPage(const std::vector<std::wstring>& players)
    {
        startMenus(players);
        m_page = std::make_unique<cPlayerSetupScreen>(m_screen.get());
        m_page->setTransition(eTransition::dropIn);
        ASSERT_TRUE(settled());
    }
    // True once runUntil sees the page's transition mode return to none, meaning no panel or page
    // is still moving.
    bool settled()
    {
        return runUntil([&] { return m_page->getMode() == eTransition::none; });
    }
    // Calls onPress directly rather than clicking, then waits for whatever transition the press
    // started to end.
    void push(cExpandingButton* button)
    {
        button->onPress();
        ASSERT_TRUE(settled());
    }
    // NEW, the typed text, OK; true when the "exists" panel came up (and was closed).
    bool typeNewName(const std::wstring& typed)
    {
        push(m_page->getNewButton());
        m_page->getNewEditBox()->setText(cWideString(typed));
        m_page->getNewOkButton()->onPress();
        // The OK press ends in one of two ways: mode none when the name was created or refused as
        // blank, or existIn when the exists panel starts to drop in.
        const bool ok = runUntil(
            [&] { return m_page->getMode() == eTransition::none || m_page->getMode() == eTransition::existIn; });
        EXPECT_TRUE(ok);
        // No name: the panel stays and asks for one; Escape backs out.
        if (m_page->getPanel(cPlayerSetupScreen::panelNew).isVisible() && m_page->getMode() == eTransition::none) {
            pressKey(SDL_SCANCODE_ESCAPE);
            frame();
            EXPECT_TRUE(settled());
        }
        // Only existIn leaves a panel to close; the created and blank cases return false here.
        if (m_page->getMode() != eTransition::existIn)
            return false;
        // The exists panel's drop-in must finish before its OK is pressed; pushing OK then waits
        // for it to leave.
        EXPECT_TRUE(settled());
        push(m_page->getExistOkButton());
        return true;
    }
    // Collects names in profile order, index 0 to count - 1, so a whole list can be compared in
    // one expectation.
    std::vector<std::wstring> profileNames() const
    {
        std::vector<std::wstring> out;
        for (int32_t i = 0; i < m_profile->getPlayerCount(); ++i)
            out.push_back(playerName(i));
        return out;
    }

    // Null until openPage runs; owned here so TearDown can release it first.
    std::unique_ptr<cPlayerSetupScreen> m_page;
};

// One typed name: the name created from it, if any, and whether the exists panel is expected.
struct cTrimCase {
    const wchar_t* typed;
    // Empty: nothing is created.
    const wchar_t* created;
    // True when the trimmed text equals a name already in the profile.
    bool exists;
};

TEST_F(PlayerSetupTest, NewNamesAreTrimmedBeforeTheyAreCompared)
{
    // Bob is the only player at the start, so every case that trims to Bob hits the exists panel.
    openPage({L"Bob"});
    const std::wstring long70(70, L'x');
    // Trimming comes before the comparison: "  Bob  " and "Bob\r\x1b" both become Bob and exist,
    // while "bob" differs only in case and is created, so the comparison is case sensitive.
    const cTrimCase cases[] = {
        {L"Bob", L"", true},       {L"  Bob  ", L"", true}, {L"\tBob", L"", true},
        {L"Bob\r\x1b", L"", true}, {L"bob", L"bob", false}, {L"  Ann Lee \t", L"Ann Lee", false},
        {L" \t\r ", L"", false},   {L"", L"", false},
    };
    for (const cTrimCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.typed)));
        const int32_t before = m_profile->getPlayerCount();
        EXPECT_EQ(typeNewName(c.typed), c.exists);
        // The first character decides: an empty expected name means no player is made.
        const bool created = *c.created != 0;
        // A created name adds exactly one player; an existing or blank one adds none.
        EXPECT_EQ(m_profile->getPlayerCount(), before + (created ? 1 : 0));
        if (created) {
            EXPECT_EQ(playerName(m_profile->getCurrentPlayerIndex()), c.created);
            // The new player is both the profile's current one and the list's selection.
            EXPECT_EQ(m_page->getListBox()->getItem(m_page->getListBox()->getSelected()).str(), c.created);
        }
        // The edit box is cleared after each attempt, whatever its outcome.
        EXPECT_TRUE(m_page->getNewEditBox()->getText().str().empty());
    }
    // A long name is stored as the save file keeps it, and found again as such.
    EXPECT_FALSE(typeNewName(long70));
    EXPECT_EQ(playerName(m_profile->getPlayerCount() - 1), std::wstring(63, L'x'));
    EXPECT_TRUE(typeNewName(long70 + L"yz"));
    EXPECT_EQ(m_page->getListBox()->getItemCount(), m_profile->getPlayerCount());
}

TEST_F(PlayerSetupTest, TheLastPlayerCannotBeDeletedAndYesDeletesTheNamedOne)
{
    openPage({L"Ann"});
    // A profile of one player leaves Delete disabled; adding Bob enables it.
    EXPECT_FALSE(m_page->getDeleteButton()->isEnabled());
    EXPECT_FALSE(typeNewName(L"Bob"));
    EXPECT_TRUE(m_page->getDeleteButton()->isEnabled());
    m_page->getListBox()->setSelected(0);
    // Drains earlier sounds so the check below sees only the delete panel's.
    takeSounds();
    push(m_page->getDeleteButton());
    // The panel names the selected player, Ann at index 0, not the current one.
    EXPECT_EQ(m_page->getDeleteNameText()->getString().str(), L"Ann");
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"sounds/menu/error.ogg"});
    // Only the click on Yes deletes: either key keeps the player.
    push(m_page->getDeleteYesButton());
    // One more frame after the panel settles lets the deletion take effect before the names are
    // read.
    frame();
    EXPECT_EQ(profileNames(), std::vector<std::wstring>{L"Bob"});
    ASSERT_TRUE(settled());
    // Back to one player, Delete is disabled again and the delete panel is gone.
    EXPECT_FALSE(m_page->getDeleteButton()->isEnabled());
    EXPECT_FALSE(m_page->getPanel(cPlayerSetupScreen::panelDelete).isVisible());
}

// OK or Enter with no name (nothing, or only blanks) creates nobody and
// keeps the panel, which says what it needs, as the first page does, with an
// error sound; a name then creates the player, and the next NEW asks afresh.
TEST_F(PlayerSetupTest, NoNameKeepsTheNewPanelAndAsksForOne)
{
    // The prompt shown at first is kept to check that the next NEW restores it.
    openPage({L"Ann"});
    push(m_page->getNewButton());
    const cPanel& panel = m_page->getPanel(cPlayerSetupScreen::panelNew);
    const cText* words = m_page->getNewText();
    const std::wstring asked = words->getString().str();
    // Four rounds: OK and Enter, each with an empty text and with blanks only.
    for (const bool byKey : {false, true})
        for (const wchar_t* typed : {L"", L" \t "}) {
            SCOPED_TRACE(std::string(byKey ? "Enter" : "OK") + " after " + testing::PrintToString(std::wstring(typed)));
            m_page->getNewEditBox()->setText(cWideString(typed));
            takeSounds();
            if (byKey)
                pressKey(SDL_SCANCODE_RETURN);
            else
                m_page->getNewOkButton()->onPress();
            // Thirty frames give any transition time to start; the mode must still be none.
            for (int i = 0; i < 30; ++i)
                frame();
            EXPECT_EQ(m_page->getMode(), eTransition::none);
            EXPECT_TRUE(panel.isVisible());
            EXPECT_EQ(words->getString().str(), L"Type a name first, chef!/n(Esc cancels)");
            EXPECT_EQ(takeSounds(), std::vector<std::string>{"sounds/menu/error.ogg"});
            EXPECT_EQ(profileNames(), std::vector<std::wstring>{L"Ann"});
            // The blank text is cleared, so the next round types into an empty box.
            EXPECT_TRUE(m_page->getNewEditBox()->getText().str().empty());
        }
    m_page->getNewEditBox()->setText(cWideString(L"Bob"));
    // Enter with a real name creates the player as OK would.
    pressKey(SDL_SCANCODE_RETURN);
    frame();
    ASSERT_TRUE(settled());
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(profileNames(), (std::vector<std::wstring>{L"Ann", L"Bob"}));
    push(m_page->getNewButton());
    // The refusal message does not carry over to the next NEW.
    EXPECT_EQ(words->getString().str(), asked);
}

// Escape backs out of the new-player panel: what was typed is dropped, the
// list is where it was, and the next NEW starts empty.
TEST_F(PlayerSetupTest, EscapeOnTheNewPanelBacksOutWithoutCreating)
{
    openPage({L"Ann"});
    push(m_page->getNewButton());
    ASSERT_TRUE(m_page->getPanel(cPlayerSetupScreen::panelNew).isVisible());
    m_page->getNewEditBox()->setText(cWideString(L"Bob"));
    pressKey(SDL_SCANCODE_ESCAPE);
    frame();
    // One frame after Escape the panel is already leaving.
    EXPECT_EQ(m_page->getMode(), eTransition::newOut);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(m_page->getPanel(cPlayerSetupScreen::panelNew).isVisible());
    EXPECT_EQ(profileNames(), std::vector<std::wstring>{L"Ann"});
    EXPECT_EQ(m_page->getListBox()->getItemCount(), 1);
    EXPECT_TRUE(m_page->getNewEditBox()->getText().str().empty());
    // Once the panel is gone the list's buttons respond again.
    EXPECT_TRUE(m_page->getNewButton()->isActive()) << "the list's buttons answer again";

    // The panel gone, the next Escape is the list's: it leaves the page.
    pressKey(SDL_SCANCODE_ESCAPE);
    frame();
    // Escape with no panel open starts the page's leave transition and marks it finished.
    EXPECT_EQ(m_page->getMode(), eTransition::leave);
    EXPECT_TRUE(m_page->isFinished());
}

// Escape on the delete panel is NO: the named player is kept.
TEST_F(PlayerSetupTest, EscapeOnTheDeletePanelKeepsThePlayer)
{
    openPage({L"Ann", L"Bob"});
    m_page->getListBox()->setSelected(0);
    push(m_page->getDeleteButton());
    // Ann is selected, so the delete panel asks about Ann.
    ASSERT_TRUE(m_page->getPanel(cPlayerSetupScreen::panelDelete).isVisible());
    pressKey(SDL_SCANCODE_ESCAPE);
    frame();
    // Escape starts the delete panel's exit transition.
    EXPECT_EQ(m_page->getMode(), eTransition::deleteOut);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(m_page->getPanel(cPlayerSetupScreen::panelDelete).isVisible());
    // Both players remain and the page stays open.
    EXPECT_EQ(profileNames(), (std::vector<std::wstring>{L"Ann", L"Bob"}));
    EXPECT_FALSE(m_page->isFinished());
}

// Escape on "That name is taken." closes it as its OK does, back to the list.
TEST_F(PlayerSetupTest, EscapeOnTheExistsPanelClosesIt)
{
    openPage({L"Ann"});
    push(m_page->getNewButton());
    m_page->getNewEditBox()->setText(cWideString(L"Ann"));
    m_page->getNewOkButton()->onPress();
    // Ann already exists, so the OK press leads to the exists panel.
    ASSERT_TRUE(runUntil([&] { return m_page->getMode() == eTransition::existIn; }));
    // The drop-in must end before Escape is heard by the panel.
    ASSERT_TRUE(settled());
    ASSERT_TRUE(m_page->getPanel(cPlayerSetupScreen::panelExist).isVisible());
    pressKey(SDL_SCANCODE_ESCAPE);
    frame();
    // Escape starts the exists panel's exit, as its OK would.
    EXPECT_EQ(m_page->getMode(), eTransition::existOut);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(m_page->getPanel(cPlayerSetupScreen::panelExist).isVisible());
    EXPECT_EQ(profileNames(), std::vector<std::wstring>{L"Ann"});
    EXPECT_TRUE(m_page->getNewButton()->isActive()) << "the list's buttons answer again";
    EXPECT_FALSE(m_page->isFinished());
    // The panel gone, Escape leaves the page as its OK does.
    pressKey(SDL_SCANCODE_ESCAPE);
    frame();
    EXPECT_EQ(m_page->getMode(), eTransition::leave);
    EXPECT_TRUE(m_page->isFinished());
}

TEST_F(PlayerSetupTest, ANameTheProfileNoLongerHoldsDeletesNobody)
{
    // Three players are listed before the profile is changed underneath the page.
    openPage({L"Ann", L"Bob", L"Cid"});
    // The profile loses Cid behind the page's back.
    m_profile->selectPlayer(2);
    // The profile now holds Ann and Bob, while the list still shows Cid at index 2.
    m_profile->deleteCurrentPlayer();
    m_page->getListBox()->setSelected(2);
    // findPlayer answers with the player count, here 2, when the name is not in the profile.
    EXPECT_EQ(m_page->findPlayer(cWideString(L"Cid")), m_profile->getPlayerCount());
    push(m_page->getDeleteButton());
    // Yes on a name not found deletes nobody rather than another player.
    push(m_page->getDeleteYesButton());
    EXPECT_EQ(profileNames(), (std::vector<std::wstring>{L"Ann", L"Bob"}));
}

TEST_F(PlayerSetupTest, OkMakesTheSelectedPlayerCurrentAndTheWheelWaitsForThePanels)
{
    openPage({L"Ann", L"Bob", L"Cid"});
    m_profile->selectPlayer(0);
    m_page->getListBox()->setSelected(0);
    // A wheel step of -1 moves the selection one name down, from 0 to 1.
    inputtest::pushWheel(-1);
    frame();
    EXPECT_EQ(m_page->getListBox()->getSelected(), 1);
    // Two steps up from 1 stop at 0.
    inputtest::pushWheel(1);
    inputtest::pushWheel(1);
    frame();
    EXPECT_EQ(m_page->getListBox()->getSelected(), 0) << "nothing before the first name";
    EXPECT_EQ(m_profile->getCurrentPlayerIndex(), 0) << "the wheel only moves the selection";
    push(m_page->getNewButton());
    // With the new panel open the wheel leaves the selection alone.
    inputtest::pushWheel(-1);
    frame();
    EXPECT_EQ(m_page->getListBox()->getSelected(), 0);
    push(m_page->getNewOkButton());
    m_page->getListBox()->setSelected(2);
    // OK on the list makes the selected player, index 2, current and finishes the page at once.
    m_page->getOkButton()->onPress();
    EXPECT_EQ(m_profile->getCurrentPlayerIndex(), 2);
    EXPECT_TRUE(m_page->isFinished());
    // The page's leave transition still runs and ends hidden.
    ASSERT_TRUE(settled());
    EXPECT_FALSE(m_page->isVisible());
}

TEST_F(PlayerSetupTest, MatchesItsPicture)
{
    // Bob, index 1, is made current before the menu opens.
    startMenus({L"Ann", L"Bob", L"Chef Cid"});
    m_profile->selectPlayer(1);
    // The page is reached through cMainMenu here, as the game opens it, not built directly.
    cMainMenu menu(nullptr, false);
    menu.requestScreen(cMainMenu::ePage::playerSetup);
    // Runs frames until the player setup screen exists and is active.
    ASSERT_TRUE(runUntil([&] {
        return menu.getScreen(cMainMenu::ePage::playerSetup) &&
               menu.getScreen(cMainMenu::ePage::playerSetup)->isActive();
    }));
    // Two more frames before the screenshot is compared with the golden picture.
    frames(2);
    EXPECT_TRUE(uitest::matchesGolden(shoot(), "menu_player_setup"));
}

} // namespace
