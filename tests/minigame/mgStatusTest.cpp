/*
 * Tests the minigame status bar and its popups on a started scene from the panels fixture,
 * stepping them frame by frame. The bar's tests check the score and time texts, the slide in and
 * out driven by its update callback, and when Escape or the pause button reach the scene's escape
 * request counter. The popup tests create messages and score texts with new, then watch the object
 * registry to see each one run its course and remove itself. Popup teardown empties both
 * registries before the scene fixture tears down.
 */
#include "game/cObjectRegistry.h"
#include "mgPanelsFixture.h"
#include "minigame/cMgMessage.h"
#include "minigame/cMgScoreText.h"
#include "ui/cPanel.h"
#include "ui/cPicture.h"
#include "ui/cText.h"
#include "ui/cTextButton.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>

using namespace mgpaneltest;

namespace {

// Each test gets the status bar made by the fixture, stored once the base setup has run.
class MgStatusPanelTest : public MgStartedSceneTest {
protected:
    void SetUp() override
    {
        MgStartedSceneTest::SetUp();
        if (IsSkipped())
            return;
        // A skipped run returns before this, so m_bar stays null and the test body is not reached.
        m_bar = &makeStatusBar();
    }
    // Both helpers read the string currently shown, so a call that leaves a text alone shows up as
    // the old value.
    std::wstring cash() const { return m_bar->getCashText()->getString().str(); }
    std::wstring time() const { return m_bar->getTimeText()->getString().str(); }

    cMgStatusPanel* m_bar = nullptr;
};

TEST_F(MgStatusPanelTest, ShowsTheScoreAndTheTimeLeftAsPlainDigits)
{
    // Digits stay plain whatever the program's locale groups them with.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new std::numpunct<char>));
    m_bar->setCash(0);
    EXPECT_EQ(cash(), L"0");
    m_bar->setCash(1234567);
    EXPECT_EQ(cash(), L"1234567");
    m_bar->setCash(-5);
    EXPECT_EQ(cash(), L"1234567") << "a negative score leaves the shown one";

    // NaN, infinity and negative times must all fall back to "00:00" rather than printing garbage.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float seconds;
        const wchar_t* shown;
    } cases[] = {{59.99f, L"00:59"}, {60.0f, L"01:00"},    {9.5f, L"00:09"},       {125.7f, L"02:05"},
                 {0.0f, L"00:00"},   {6000.0f, L"100:00"}, {0.99f, L"00:00"},      {-3.0f, L"00:00"},
                 {nan, L"00:00"},    {inf, L"00:00"},      {1e20f, L"35791392:00"}};
    // The time shows whole minutes, then whole seconds as two digits: 125.7 s gives 2 min 5 s,
    // shown "02:05". 6000 s gives "100:00", so minutes may grow past two digits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        m_bar->setTime(c.seconds);
        EXPECT_EQ(time(), c.shown);
    }
    // The previous global locale is put back so later tests run under it.
    std::locale::global(previous);
}

// The board and the button start 100 below their places, bounce up past them
// and settle exactly there; the button stays inactive for the scene to wake.
TEST_F(MgStatusPanelTest, SlidesInOntoItsPlacesAndOutDownwards)
{
    cPanel& board = *m_bar->getCashPanel();
    cTextButton& pause = *m_bar->getPauseButton();
    const cPoint boardHome = board.getReferencePosition();
    EXPECT_TRUE(samePoint(board.getPosition(), boardHome + cPoint(0, 100)));
    EXPECT_TRUE(samePoint(pause.getPosition(), m_bar->getButtonRestPoint() + cPoint(0, 100)));
    EXPECT_EQ(m_bar->getCashText()->getPosition().y, board.getPosition().y) << "the score rides on its board";
    EXPECT_FALSE(m_bar->isActive());
    const float timeY = m_bar->getTimeText()->getPosition().y;

    // The slide runs as the bar's update callback, which clears itself when done; the 200-frame
    // cap stops the loop if it never clears.
    m_bar->setUpdateCallback(cMgStatusPanel::slideInStep());
    float highest = board.getPosition().y;
    int frames = 0;
    while (m_bar->getUpdateCallback() && frames < 200) {
        frameOf(17);
        ++frames;
        // Smaller y is higher on screen, so the minimum catches the bounce above the board's
        // place.
        highest = std::min(highest, board.getPosition().y);
        EXPECT_FALSE(pause.isActive());
    }
    EXPECT_LT(frames, 200);
    EXPECT_LT(highest, boardHome.y) << "the bounce overshoots its place";
    EXPECT_TRUE(samePoint(board.getPosition(), boardHome));
    EXPECT_TRUE(samePoint(pause.getPosition(), m_bar->getButtonRestPoint()));
    EXPECT_EQ(m_bar->getTimeText()->getPosition().y, timeY);

    pause.activate();
    m_bar->setUpdateCallback(cMgStatusPanel::slideOutStep());
    for (int i = 0; i < 4; ++i)
        frame();
    EXPECT_FALSE(pause.isActive());
    // The expected drop is 300 × 0.2 = 60 px below the board's place after the four frames.
    EXPECT_NEAR(board.getPosition().y, boardHome.y + 300.0f * 0.2f, 0.5f);
    EXPECT_NE(m_bar->getUpdateCallback(), nullptr) << "the scene's fade-out ends the slide";
}

TEST_F(MgStatusPanelTest, PauseButtonAndEscapeAskForThePausePanelOnlyWhileTheBarIsActive)
{
    m_bar->setUpdateCallback(cMgStatusPanel::slideInStep());
    // The slide-in must finish first so the pause button sits at its rest point before it is
    // clicked.
    ASSERT_TRUE(runUntil([&] { return m_bar->getUpdateCallback() == nullptr; }, 200));
    // Only the button is activated here; the bar itself is still inactive.
    m_bar->getPauseButton()->activate();
    pressEscape();
    EXPECT_EQ(m_scene->escRequests, 0) << "an inactive bar ignores the key";
    m_bar->activate();
    pressEscape();
    EXPECT_EQ(m_scene->escRequests, 1);
    clickAt(m_bar->getPauseButton()->getPosition());
    EXPECT_EQ(m_scene->escRequests, 2);
    m_bar->disable();
    pressEscape();
    EXPECT_EQ(m_scene->escRequests, 2) << "a disabled bar has let go of the key";
}

class MgPopupTest : public MgStartedSceneTest {
protected:
    // Messages and score texts left alive are removed before the scene fixture's own teardown, so
    // none carries into the next test.
    void TearDown() override
    {
        destroyMgScoreTexts();
        cObjectRegistry<cMgMessage>::destroyAll();
        MgStartedSceneTest::TearDown();
    }
};

// At 60 frames a second the popup springs in, settles at 1, holds and then
// leaves within about 0.9 seconds of settling.
TEST_F(MgPopupTest, AMessagePopsHoldsAndEndsItself)
{
    // The test never deletes the message; it must leave the registry by itself.
    auto* message = new cMgMessage(m_scene.get(), 0, cPoint(400, 300));
    EXPECT_EQ(message->getTexture(0).str(), "MiniGame/bonus.dds");
    EXPECT_EQ(cObjectRegistry<cMgMessage>::instances().size(), 1u);
    float lowest = 1.5f, highestAfter = 0.0f;
    int frames = 0;
    while (message->getPhase() != 3 && frames < 300) {
        frameOf(17);
        ++frames;
        lowest = std::min(lowest, message->getCurrentScale());
        if (message->getPhase() >= 1)
            highestAfter = std::max(highestAfter, message->getCurrentScale());
    }
    ASSERT_EQ(message->getPhase(), 3);
    EXPECT_LE(lowest, 1.0f);
    EXPECT_GT(highestAfter, 1.3f) << "it springs back above 1.3";
    EXPECT_EQ(message->getCurrentScale(), 1.0f);
    EXPECT_FALSE(message->testFlag(0x20));
    EXPECT_EQ(message->getAlpha(), 255.0f);
    int settled = 0;
    // At 17 ms a frame, the 700 to 1100 ms window below allows about 42 to 64 frames after
    // settling.
    while (!cObjectRegistry<cMgMessage>::instances().empty() && settled < 300) {
        frameOf(17);
        ++settled;
    }
    EXPECT_TRUE(cObjectRegistry<cMgMessage>::instances().empty());
    EXPECT_GE(settled * 17, 700) << "it holds 0.7 seconds first";
    EXPECT_LE(settled * 17, 1100);
}

// Texts at one height appear together; texts stacked 10 apart appear one
// after the other, each once the one above is 30 away. Each ends itself.
TEST_F(MgPopupTest, StackedScoreTextsWaitInLine)
{
    for (float gap : {0.0f, 10.0f}) {
        SCOPED_TRACE(gap);
        std::vector<cMgScoreText*> texts;
        // With a gap of 10 the texts start at y 300, 310 and 320, each below the one before.
        for (int i = 0; i < 3; ++i)
            texts.push_back(new cMgScoreText(m_scene.get(), cWideString(L"+10"), cPoint(300, 300 + gap * i), 0xFFD040));
        std::vector<int> appeared(3, -1);
        for (int frame = 0; frame < 300 && !cObjectRegistry<cMgScoreText>::instances().empty(); ++frame) {
            for (int i = 0; i < 3; ++i)
                if (appeared[i] < 0 && cObjectRegistry<cMgScoreText>::instances().contains(texts[i]) &&
                    !texts[i]->isWaiting()) {
                    appeared[i] = frame;
                    if (i > 0 && gap > 0.0f && cObjectRegistry<cMgScoreText>::instances().contains(texts[i - 1])) {
                        // Texts stacked lower start later; the 1 px slack lets 29 pass for the
                        // required 30.
                        EXPECT_GE(texts[i]->getPosition().y - texts[i - 1]->getPosition().y, 30.0f - 1.0f);
                    }
                }
            frameOf(17);
        }
        EXPECT_TRUE(cObjectRegistry<cMgScoreText>::instances().empty()) << "each text ends itself";
        if (gap == 0.0f) {
            EXPECT_EQ(appeared, std::vector<int>(3, appeared[0]));
        } else {
            EXPECT_LT(appeared[0], appeared[1]);
            EXPECT_LT(appeared[1], appeared[2]);
        }
    }
}

// The fixture's file sets the score text right-aligned, 24 apart: its glyphs
// end at the text's x, as the file says, not centred on it.
TEST_F(MgPopupTest, AScoreTextIsLaidOutAsItsFileSays)
{
    auto* text = new cMgScoreText(m_scene.get(), cWideString(L"+10"), cPoint(300, 300), 0xFFD040);
    EXPECT_EQ(text->getAlign(), alignRight);
    EXPECT_EQ(text->getLineSpacing(), 24u);
    // Glyphs appear only after the text has been updated, so up to ten frames are allowed.
    for (int frame = 0; frame < 10 && text->getGlyphs().empty(); ++frame)
        frameOf(17);
    ASSERT_FALSE(text->getGlyphs().empty());
    float right = -1.0e9f;
    for (const cPicture* glyph : text->getGlyphs()) {
        const cRect& rect = glyph->getLayerTextureRect(0);
        const float width = rect.m_rightBottom.x - rect.m_leftTop.x;
        // Taking the transform origin off the position gives the glyph's reference point before
        // any scaling.
        const float at = glyph->getPosition().x - glyph->getTransformOrigin().x;
        // A centred glyph reaches half its width past that point, any other glyph its full width;
        // the largest right edge must meet the text's x.
        right = std::max(right, glyph->testTransformFlag(transformCentered) ? at + width / 2.0f : at + width);
    }
    EXPECT_NEAR(right, text->getPosition().x, 1.0f);
}

TEST_F(MgPopupTest, TheSceneDeletesTheTextsStillAlive)
{
    for (int i = 0; i < 3; ++i)
        new cMgScoreText(m_scene.get(), cWideString(L"-5"), cPoint(300, 300), 0xFF4040);
    frameOf(17);
    // Clears the three texts the scene still holds, after one frame has run them.
    destroyMgScoreTexts();
    EXPECT_TRUE(cObjectRegistry<cMgScoreText>::instances().empty());
    // One more frame runs with no score texts left in the registry.
    frame();
}

} // namespace
