/*
 * Each test starts the menus for one player, opens the help, high-score or options page with a
 * drop-in transition and waits until it is active before it presses controls or reads widgets.
 * Some tests first patch the page's configuration file with regex replacements, so the page is
 * built from altered data. The help tests cover turning pages and the bounds of the page list. The
 * high-score test covers row spacing and where the note sits. The options tests check that the
 * sliders change the profile and mixer at once, that Cancel restores the volumes, that the volumes
 * are clamped, and that OK writes the full-screen setting only when it changed.
 */
#include "engine/input/cInputManager.h"
#include "engine/settings/cSettingsManager.h"
#include "menuFixture.h"
#include "screens/cHelpScreen.h"
#include "screens/cHighscoreScreen.h"
#include "screens/cOptionsScreen.h"
#include "ui/cCheckButton.h"
#include "ui/cExpandingButton.h"
#include "ui/cPanel.h"
#include "ui/cPicture.h"
#include "ui/cText.h"
#include "ui/cTrackBar.h"

#include <cmath>

#include <sys/stat.h>

using namespace menutest;

namespace {

class PagesTest : public MenuTest {
protected:
    // Builds page T on the fixture's screen and runs frames until it reports active. The returned
    // pointer owns the page, so the page lives only as long as the caller keeps it.
    template <class T>
    std::unique_ptr<T> open()
    {
        auto page = std::make_unique<T>(m_screen.get());
        page->setTransition(eTransition::dropIn);
        // An EXPECT rather than an ASSERT: gtest's ASSERT macros return from the enclosing
        // function, so they only compile in functions that return void.
        EXPECT_TRUE(runUntil([&] { return page->isActive(); }));
        return page;
    }
};

TEST_F(PagesTest, HelpPagesTurnWithinTheList)
{
    startMenus({L"Ann"});
    auto help = open<cHelpScreen>();
    // Asserted, because the clicks below rely on exactly three pages, numbered 0 to 2.
    ASSERT_EQ(help->getPageCount(), 3);
    EXPECT_FALSE(help->getBackwardButton()->isEnabled());
    EXPECT_TRUE(help->getForwardButton()->isEnabled());
    clickAt(help->getForwardButton()->getPosition());
    clickAt(help->getForwardButton()->getPosition());
    // Two forward clicks from page 0 reach page 2, the last one, so its picture is the third file
    // and Forward is disabled.
    EXPECT_EQ(help->getPage(), 2);
    EXPECT_EQ(help->getPagePicture()->getTexture(0).str(), "Menu/Screens/help3.png");
    EXPECT_FALSE(help->getForwardButton()->isEnabled());
    EXPECT_TRUE(help->getBackwardButton()->isEnabled());
    // Minus one, one past the last page and a far value are all outside 0 to 2, and each one
    // leaves the page where it was.
    for (int32_t outside : {-1, 3, 1000}) {
        help->showPage(outside);
        EXPECT_EQ(help->getPage(), 2);
    }
    // OK: the page reports only once its panel is out.
    clickAt(help->getOkButton()->getPosition());
    EXPECT_FALSE(help->isFinished());
    // The ASSERT stops the test if the page never finishes, before the visibility check runs.
    ASSERT_TRUE(runUntil([&] { return help->isFinished(); }));
    EXPECT_FALSE(help->isVisible());
}

TEST_F(PagesTest, HelpWithoutPagesOffersNeitherDirection)
{
    // Removes every line of the form picture_<one digit>=..., which leaves the help screen with no
    // pages at all.
    patchConfig("Config/mm_help_screen.ini", {{"picture_\\d=.*\n", ""}});
    startMenus({L"Ann"});
    auto help = open<cHelpScreen>();
    EXPECT_EQ(help->getPageCount(), 0);
    EXPECT_FALSE(help->getForwardButton()->isEnabled());
    EXPECT_FALSE(help->getBackwardButton()->isEnabled());
    // With no pages, no index moves the page off 0, and the picture keeps the first help file.
    for (int32_t page : {0, 1, -1})
        help->showPage(page);
    EXPECT_EQ(help->getPage(), 0);
    EXPECT_EQ(help->getPagePicture()->getTexture(0).str(), "Menu/Screens/help1.png");
}

TEST_F(PagesTest, HighScoresShowEmptyRowsInTheirOwnSpacing)
{
    // Matches offset_y=46 only where it is followed by the right-aligned font block, captured as
    // $1. Only that section's offset becomes 30, and the block itself is kept, so the score
    // column's spacing differs from the name column's.
    patchConfig("Config/mm_highscore_screen.ini", {{"offset_y=46\n(deep=10\nfont=\"Fonts/main.vnf\"\ntexture=\"Fonts/"
                                                    "main_dark.png\"\nline_spacing=28\nalign=\"RIGHT\")",
                                                    "offset_y=30\n$1"}});
    startMenus({L"Ann"});
    auto scores = open<cHighscoreScreen>();
    // An empty board shows "Empty" and 0 in each of its five rows.
    for (size_t row = 0; row < 5; ++row) {
        EXPECT_EQ(scores->getNameText(row)->getString().str(), L"Empty");
        EXPECT_EQ(scores->getScoreText(row)->getString().str(), L"0");
    }
    EXPECT_FLOAT_EQ(scores->getNameText(2)->getPosition().y - scores->getNameText(1)->getPosition().y, 46.0f);
    EXPECT_FLOAT_EQ(scores->getScoreText(2)->getPosition().y - scores->getScoreText(1)->getPosition().y, 30.0f);
    // A row is a total as it stood when a day was won: the page says that one
    // player may hold several, under the last row and over OK.
    cText& note = *scores->getNote();
    EXPECT_TRUE(note.isVisible());
    EXPECT_NE(note.getString().str().find(L"more than once"), std::wstring::npos);
    // Positions are centres, so half the height gives the note's edges. Its top must lie more than
    // 14 pixels below the last row's centre, and its bottom must lie above OK's top edge.
    EXPECT_GT(note.getPosition().y - note.getHeight() / 2.0f, scores->getNameText(4)->getPosition().y + 14.0f);
    EXPECT_LT(note.getPosition().y + note.getHeight() / 2.0f, scores->getOkButton()->getTopLeft().y);
    // Inside the board's paper, which starts 18 pixels in from its edge.
    const cPanel& board = *scores->getMainPanel();
    // Half the board's width less the 18-pixel margin is the paper's half-width. For a 400-pixel
    // board that is 182, and the note's offset from the board's centre plus its half-width must
    // fit within it.
    const float paper = board.getSize().x / 2.0f - 18.0f;
    EXPECT_GT(paper, 0.0f);
    EXPECT_LE(std::abs(note.getPosition().x - board.getPosition().x) + note.getWidth() / 2.0f, paper);
}

TEST_F(PagesTest, SlidersActAtOnceAndCancelPutsTheVolumesBack)
{
    startMenus({L"Ann"});
    // Set before the page opens, so the page takes them as the values Cancel returns to.
    m_profile->setMusicVolume(70);
    m_profile->setSoundVolume(40);
    auto options = open<cOptionsScreen>();
    EXPECT_EQ(options->getMusicBar()->getCurrent(), 70);
    // No frame runs between setting the bars and the checks, so the profile and the mixer change
    // on the set itself.
    options->getMusicBar()->setCurrent(20);
    options->getSoundBar()->setCurrent(90);
    EXPECT_EQ(m_profile->getMusicVolume(), 20);
    EXPECT_EQ(m_sound->getMusicVolume(), 20);
    EXPECT_EQ(m_sound->getSoundVolume(), 90);
    // Cancel restores both the profile and the mixer to 70 and 40 and requests no graphics reset.
    clickAt(options->getCancelButton()->getPosition());
    EXPECT_TRUE(options->isFinished()) << "reported on the press";
    EXPECT_EQ(m_profile->getMusicVolume(), 70);
    EXPECT_EQ(m_profile->getSoundVolume(), 40);
    EXPECT_EQ(m_sound->getMusicVolume(), 70);
    EXPECT_EQ(m_sound->getSoundVolume(), 40);
    EXPECT_FALSE(m_graphics->isResetRequested());
}

TEST_F(PagesTest, VolumesStayWithinTheMixersRangeWhateverTheSliders)
{
    // Widens the bars to -50..300, so the bars accept values that the volumes must not take.
    patchConfig("Config/mm_options_screen.ini", {{"min=0", "min=-50"}, {"max=100", "max=300"}});
    startMenus({L"Ann"});
    auto options = open<cOptionsScreen>();
    options->getMusicBar()->setCurrent(250);
    options->getSoundBar()->setCurrent(-30);
    // 250 and -30 end up as 100 and 0 in both the profile and the mixer.
    EXPECT_EQ(m_profile->getMusicVolume(), 100);
    EXPECT_EQ(m_profile->getSoundVolume(), 0);
    EXPECT_EQ(m_sound->getMusicVolume(), 100);
    EXPECT_EQ(m_sound->getSoundVolume(), 0);
}

TEST_F(PagesTest, OkWritesOnlyAChangedFullScreenSettingWithOrdinaryPermissions)
{
    startMenus({L"Ann"});
    m_settings->setBool(L"Graphics", L"fullscreen", false);
    {
        // Toggled twice counts as unchanged.
        auto options = open<cOptionsScreen>();
        // Checked and then unchecked again, so the value matches the stored false and OK must
        // write nothing.
        options->getFullscreenButton()->setChecked(true);
        options->getFullscreenButton()->setChecked(false);
        options->getOkButton()->onPress();
        EXPECT_FALSE(m_graphics->isResetRequested());
        EXPECT_FALSE(m_input->isMouseExclusive());
    }
    // Opened after the first page has been destroyed at the end of the block above.
    auto options = open<cOptionsScreen>();
    options->getFullscreenButton()->setChecked(true);
    options->getOkButton()->onPress();
    bool fullscreen = false;
    m_settings->getBool(L"Graphics", L"fullscreen", fullscreen);
    EXPECT_TRUE(fullscreen);
    EXPECT_TRUE(m_graphics->isResetRequested());
    EXPECT_TRUE(m_input->isMouseExclusive());

    // The save runs under the common 022 mask, and the old mask is put back at once so later tests
    // keep theirs.
    const mode_t old = ::umask(022);
    m_settings->save();
    ::umask(old);
    struct stat info {};
    ASSERT_EQ(::stat((m_folder / "common/config.ini").c_str(), &info), 0);
    // Group and others must hold no write bit on the saved file.
    EXPECT_EQ(info.st_mode & 0022, 0u) << "the settings stay writable by their owner only";
}

} // namespace
