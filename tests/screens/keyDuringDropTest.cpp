// A key pressed while a panel or a page drops in is not lost: it acts once
// the panel has landed, as it would have on the resting panel. Every panel
// and page of the level, the shop and the menus that drops in.
#include "menuFixture.h"
#include "panelsFixture.h"
#include "screens/cContinuePanel.h"
#include "screens/cEscPanel.h"
#include "screens/cExitScreen.h"
#include "screens/cHelpScreen.h"
#include "screens/cHighscoreScreen.h"
#include "screens/cOptionsScreen.h"
#include "screens/cPlayScreen.h"
#include "screens/cPlayerNameScreen.h"
#include "screens/cPlayerSetupScreen.h"
#include "screens/cShopEscPanel.h"
#include "screens/cStartPanel.h"
#include "screens/cTryAgainPanel.h"
#include "ui/cEditBox.h"
#include "ui/cExpandingButton.h"
#include "ui/cPanel.h"
#include "ui/cText.h"

#include <functional>
#include <memory>
#include <string>

namespace {

// Each panel and page below is tried once with Enter and once with Escape, so every case runs
// twice.
constexpr SDL_Scancode bothKeys[] = {SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE};

class KeyDuringDropPanelsTest : public paneltest::PanelsTest {
protected:
    void SetUp() override
    {
        PanelsTest::SetUp();
        // The sample "Shop" folder is copied only when the base setup went ahead, because the test
        // loads the "Shop" list from it.
        if (!IsSkipped())
            copySampleFolders({"Shop"});
    }
    // This sends a full key press and runs one frame, so the key has been handled before the
    // caller checks any state.
    void press(SDL_Scancode key)
    {
        inputtest::pushKey(key, true);
        inputtest::pushKey(key, false);
        frame();
    }
};

TEST_F(KeyDuringDropPanelsTest, AKeyDuringTheDropActsOnceThePanelHasLanded)
{
    startLevel();
    // The shop list is loaded before any panel is built, so the shop's pause panel has its
    // resources.
    m_resources->loadList("Shop", true, 15);
    makeStatusPanel();
    std::vector<ePauseChoice> chosen;
    // The two pause panels report the chosen option through this callback.
    const auto onClosed = [&](ePauseChoice choice) { chosen.push_back(choice); };
    const struct {
        const char* name;
        std::function<std::unique_ptr<cGamePanel>()> make;
        // The level's pause panel goes back at once: the game waits under it.
        bool landsFirst;
    } panels[] = {
        {"start", [&] { return std::make_unique<cStartPanel>(m_level.get(), *m_level); }, true},
        {"try again", [&] { return std::make_unique<cTryAgainPanel>(m_level.get(), *m_level); }, true},
        {"continue", [&] { return std::make_unique<cContinuePanel>(m_level.get(), *m_level); }, true},
        {"shop's pause", [&] { return std::make_unique<cShopEscPanel>(m_level.get(), onClosed); }, true},
        {"level's pause", [&] { return std::make_unique<cEscPanel>(m_level.get(), *m_level, onClosed); }, false},
    };
    for (const auto& p : panels)
        for (SDL_Scancode key : bothKeys) {
            SCOPED_TRACE(std::string(p.name) + ", " + SDL_GetScancodeName(key));
            // A fresh panel is built on each pass, so one key's outcome cannot carry over to the
            // next.
            std::unique_ptr<cGamePanel> panel = p.make();
            panel->show();
            panel->enable();
            // Seventeen frames leave the panel partway down. The two asserts that follow confirm
            // it is still dropping and still above its target.
            frameOf(17);
            ASSERT_TRUE(panel->isDropping());
            ASSERT_LT(panel->getPosition().y, panel->getTarget().y);
            press(key);
            // Only the level's pause panel (landsFirst false) starts leaving on the key. The
            // others keep the key and go on dropping.
            EXPECT_EQ(panel->isLeaving(), !p.landsFirst);
            bool landed = false;
            ASSERT_TRUE(runUntil(
                [&] {
                    // landed latches the moment the panel's y reaches its target, even if it later
                    // moves away. A false result from runUntil, with the panel still visible at
                    // the limit, means the key was dropped.
                    landed = landed || panel->getPosition().y == panel->getTarget().y;
                    return !panel->isVisible();
                },
                120))
                << "the key was lost";
            // A landsFirst panel must come to rest before it hides. The level's pause panel must
            // hide without ever resting.
            EXPECT_EQ(landed, p.landsFirst);
        }
}

class KeyDuringDropPagesTest : public menutest::MenuTest {};

// Each page, its drop under way: the key presses the page's default or its
// way back once the panel rests, and the page leaves.
TEST_F(KeyDuringDropPagesTest, AKeyDuringThePagesDropActsOnceItHasLanded)
{
    startMenus({L"Ann"});
    const struct {
        const char* name;
        std::function<std::unique_ptr<cDropScreen>()> make;
    } pages[] = {
        {"options", [&] { return std::make_unique<cOptionsScreen>(m_screen.get()); }},
        {"help", [&] { return std::make_unique<cHelpScreen>(m_screen.get()); }},
        {"high scores", [&] { return std::make_unique<cHighscoreScreen>(m_screen.get()); }},
        {"quit", [&] { return std::make_unique<cExitScreen>(m_screen.get()); }},
        {"level choice", [&] { return std::make_unique<cPlayScreen>(m_screen.get()); }},
        {"first name",
         [&] {
             auto page = std::make_unique<cPlayerNameScreen>(m_screen.get());
             page->getEditBox()->setText(cWideString(L"Bob"));
             return page;
         }},
    };
    for (const auto& p : pages)
        for (SDL_Scancode key : bothKeys) {
            SCOPED_TRACE(std::string(p.name) + ", " + SDL_GetScancodeName(key));
            std::unique_ptr<cDropScreen> page = p.make();
            // The drop starts here. After two frames a nonzero running value shows the page is
            // still moving.
            page->setTransition(eTransition::dropIn);
            frames(2);
            ASSERT_NE(page->getMotion().running, 0.0f) << "still dropping";
            // pressKey only queues the key, and the following frame delivers it.
            pressKey(key);
            frame();
            // The page must not finish on the key's own frame, because the key waits for the
            // landing.
            EXPECT_FALSE(page->isFinished());
            bool landed = false;
            ASSERT_TRUE(runUntil(
                [&] {
                    // isActive serves as the landing mark: the page only becomes active once its
                    // drop ends.
                    landed = landed || page->isActive();
                    return page->isFinished();
                },
                200))
                << "the key was lost";
            EXPECT_TRUE(landed);
        }
}

// The player page and its three small panels: the key acts on the panel
// that has landed (Enter with no name asks for one, Escape backs out; the
// question and "name taken" close).
TEST_F(KeyDuringDropPagesTest, AKeyDuringThePlayerPanelsDropsActsOnceTheyHaveLanded)
{
    using P = cPlayerSetupScreen;
    startMenus({L"Ann", L"Bob"});
    // The key arrives two frames into whatever transition is playing, and the mode check shows
    // that transition is still under way.
    const auto duringDrop = [&](const P& page, SDL_Scancode key) {
        frames(2);
        ASSERT_NE(page.getMode(), eTransition::none) << "still dropping";
        pressKey(key);
        frame();
    };
    // A new page is built for each key, and the key alone must bring that page to finish.
    for (SDL_Scancode key : bothKeys) {
        SCOPED_TRACE(SDL_GetScancodeName(key));
        P page(m_screen.get());
        page.setTransition(eTransition::dropIn);
        duringDrop(page, key);
        ASSERT_TRUE(runUntil([&] { return page.isFinished(); }, 200)) << "the page's key was lost";
    }

    P page(m_screen.get());
    // idle runs frames until no transition is playing on the page.
    const auto idle = [&] { return runUntil([&] { return page.getMode() == eTransition::none; }); };
    page.setTransition(eTransition::dropIn);
    ASSERT_TRUE(idle());
    for (SDL_Scancode key : bothKeys) {
        SCOPED_TRACE(SDL_GetScancodeName(key));
        // The New button drops panelNew in, and the key lands during that drop.
        page.getNewButton()->onPress();
        duringDrop(page, key);
        ASSERT_TRUE(idle());
        // Enter with an empty name keeps the panel up and shows the prompt. Escape then closes it,
        // so both keys reach the check after this block with the panel hidden.
        if (key == SDL_SCANCODE_RETURN) {
            EXPECT_TRUE(page.getPanel(P::panelNew).isVisible());
            EXPECT_EQ(page.getNewText()->getString().str(), L"Type a name first, chef!/n(Esc cancels)");
            pressKey(SDL_SCANCODE_ESCAPE);
            frame();
            ASSERT_TRUE(idle());
        }
        EXPECT_FALSE(page.getPanel(P::panelNew).isVisible());

        // Either key answers the delete question No, so both players remain.
        page.getDeleteButton()->onPress();
        duringDrop(page, key);
        ASSERT_TRUE(idle());
        EXPECT_FALSE(page.getPanel(P::panelDelete).isVisible()) << "the question was answered No";
        EXPECT_EQ(m_profile->getPlayerCount(), 2);

        page.getNewButton()->onPress();
        ASSERT_TRUE(idle());
        // "Ann" is already a player, so OK brings up the "name taken" panel through the existIn
        // transition.
        page.getNewEditBox()->setText(cWideString(L"Ann"));
        page.getNewOkButton()->onPress();
        ASSERT_TRUE(runUntil([&] { return page.getMode() == eTransition::existIn; }));
        duringDrop(page, key);
        ASSERT_TRUE(idle());
        EXPECT_FALSE(page.getPanel(P::panelExist).isVisible()) << "\"name taken\" closed";
    }
}

} // namespace
