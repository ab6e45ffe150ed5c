// What lies over what, as a player meets it: the line that says a save
// failed stays clear of every button of each screen it can show over (the
// menu, a level with its panels, the shop, the minigame and its panels); no
// other text lies over a button either.
#include "levelScenario.h"

#include "game/cSaveNotice.h"
#include "game/forEachWidget.h"
#include "minigame/cMgGameOverPanel.h"
#include "minigame/cMgLoop.h"
#include "minigame/cMgPanelUi.h"
#include "minigame/cMgStartPanel.h"
#include "screens/cEscPanel.h"
#include "screens/cMainMenu.h"
#include "screens/cShopScreen.h"
#include "ui/cLevelButton.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using scenario::LevelScenario;

struct cBox {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;

    // The inequalities are strict, so boxes that only share an edge do not overlap: a line whose
    // right is 100 passes beside a button whose left is 100.
    bool overlaps(const cBox& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

std::ostream& operator<<(std::ostream& out, const cBox& b)
{
    // Printed as (left, top)-(right, bottom) in the failure messages below.
    return out << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

// The block of lines of a text centred on its position, measured with its font.
cBox centredTextBox(cText& text)
{
    // The text's position is taken as the centre of its block, and width and height are scaled.
    // For example, a text 200 wide at scale 1 placed at x 400 spans 300 to 500.
    const cPoint at = text.getPosition();
    const float width = text.getWidth() * text.getScale().x;
    const float height = text.getHeight() * text.getScale().y;
    return {at.x - width / 2.0f, at.y - height / 2.0f, at.x + width / 2.0f, at.y + height / 2.0f};
}

// Where a button takes the pointer; nothing for one of no size.
bool buttonBox(cWidget* widget, cBox& out)
{
    cPoint topLeft, size;
    // Level buttons are measured by their hit rectangle, and only its width is checked for being
    // empty.
    if (auto* level = dynamic_cast<cLevelButton*>(widget)) {
        const cRect& r = level->getHitRect();
        out = {r.m_leftTop.x, r.m_leftTop.y, r.m_rightBottom.x, r.m_rightBottom.y};
        return out.right > out.left;
    }
    if (auto* expanding = dynamic_cast<cExpandingButton*>(widget)) {
        size = expanding->getFullSize();
        // A centred expanding button is positioned by its centre, so half its full size is taken
        // off. A position of 400 with a full width of 100 gives a left of 350.
        topLeft = expanding->testTransformFlag(transformCentered) ? expanding->getPosition() - size / 2.0f
                                                                  : expanding->getPosition();
    } else if (auto* button = dynamic_cast<cButton*>(widget)) {
        size = button->getSize();
        topLeft = button->getTopLeft();
    } else {
        // Any widget that is none of these buttons has no box.
        return false;
    }
    out = {topLeft.x, topLeft.y, topLeft.x + size.x, topLeft.y + size.y};
    // `out` is filled even for a zero size, but the widget then does not count as a button.
    return size.x > 0.0f && size.y > 0.0f;
}

// Where the lines of a text lie, from its alignment and line spacing; a line's
// letters fill about the middle of its spacing.
cBox textBox(cText& text)
{
    const cPoint at = text.getPosition();
    const float width = text.getWidth() * text.getScale().x;
    const float spacing = static_cast<float>(text.getLineSpacing()) * text.getScale().y;
    // A text with no measured lines still counts as one line.
    const float lines = static_cast<float>(std::max<size_t>(text.getLineWidths().size(), 1));
    float left = at.x - width / 2.0f;
    if (text.getAlign() == alignLeft)
        left = at.x;
    else if (text.getAlign() == alignRight)
        left = at.x - width;
    // The centre of the first line.
    float first = at.y;
    // Places the centre of the first line. With 3 lines, spacing 20 and y 300, centred gives 300 -
    // 2 * 20 / 2 = 280, so the lines lie at 280, 300 and 320. Top alignment puts the first centre
    // half a spacing below the position. Bottom alignment puts the last centre half a spacing
    // above it.
    switch (text.getAlignVer()) {
    case alignVerCenter: first = at.y - (lines - 1.0f) * spacing / 2.0f; break;
    case alignVerTop: first = at.y + spacing / 2.0f; break;
    case alignVerBottom: first = at.y - (lines - 0.5f) * spacing; break;
    default: break;
    }
    // The box reaches 0.3 of a spacing each side of the outer line centres. With spacing 20, one
    // line is 12 pixels tall, from 6 above its centre to 6 below.
    const float ink = spacing * 0.3f;
    return {left, first - ink, left + width, first + (lines - 1.0f) * spacing + ink};
}

// A widget counts as shown only when it and every parent up the chain are visible.
bool shownOnScreen(const cWidget* widget)
{
    for (; widget; widget = widget->getParent())
        if (!widget->isVisible())
            return false;
    return true;
}

// The search starts at the parent and looks for any ancestor with a button box, which marks the
// text as a button's caption. The box itself is thrown away.
bool insideAButton(const cWidget* widget)
{
    cBox unused;
    for (const cWidget* up = widget->getParent(); up; up = up->getParent())
        if (buttonBox(const_cast<cWidget*>(up), unused))
            return true;
    return false;
}

class ScreenCoverScenario : public LevelScenario {
protected:
    // No text on the screen, other than a button's own caption, lies over a
    // button's area.
    void expectNoTextOverButtons(const std::string& screen)
    {
        // Each failure names the screen it was found on.
        SCOPED_TRACE(screen);
        std::vector<cBox> buttons;
        std::vector<std::pair<cBox, std::string>> texts;
        forEachWidget(m_game.get(), [&](cWidget* widget) {
            if (!shownOnScreen(widget))
                return;
            cBox box;
            if (buttonBox(widget, box))
                buttons.push_back(box);
            auto* text = dynamic_cast<cText*>(widget);
            // Empty texts, captions and the save notice are left out; the notice has its own
            // check.
            if (text && !text->getString().str().empty() && !insideAButton(text) && text != m_game->getSaveNotice())
                texts.emplace_back(textBox(*text), text->getString().toNarrow().str());
        });
        // Prints every button count and text box, so a failing layout can be read from the output.
        printf("%s: %zu buttons\n", screen.c_str(), buttons.size());
        for (auto& t : texts)
            printf("  [%s] %.0f %.0f %.0f %.0f\n", t.second.c_str(), t.first.left, t.first.top, t.first.right,
                   t.first.bottom);
        // Both lists must be non-empty, so a screen whose widgets were not found fails instead of
        // passing with nothing compared.
        EXPECT_GT(buttons.size(), 0u);
        EXPECT_GT(texts.size(), 0u);
        // Every text is compared with every button, each overlap failing on its own.
        for (const auto& [line, words] : texts)
            for (const cBox& button : buttons)
                EXPECT_FALSE(line.overlaps(button)) << "\"" << words << "\" " << line << " over a button at " << button;
    }
    // The failed-save line, shown where it shows, against every button the
    // screen shows now; and whole on the screen.
    void expectNoticeClearOfButtons(const std::string& screen)
    {
        SCOPED_TRACE(screen);
        // The notice is read through its cText base.
        cText& notice = const_cast<cSaveNotice&>(*m_game->getSaveNotice());
        // A notice with no text would give a box of no size and prove nothing.
        ASSERT_FALSE(notice.getString().str().empty());
        // Unlike textBox, the notice is measured as centred on its position.
        const cBox line = centredTextBox(notice);
        // The whole line must lie inside the 800-pixel width and below the top edge.
        EXPECT_GE(line.left, 0.0f) << line;
        EXPECT_LE(line.right, 800.0f) << line;
        EXPECT_GE(line.top, 0.0f) << line;
        // The descenders keep clear of the window's foot.
        EXPECT_LE(line.bottom, 598.0f) << line;
        int buttons = 0;
        forEachWidget(m_game.get(), [&](cWidget* widget) {
            cBox box;
            // Only the widget's own visible flag is read here, so a button under a hidden parent
            // still counts.
            if (!widget->isVisible() || !buttonBox(widget, box))
                return;
            ++buttons;
            EXPECT_FALSE(line.overlaps(box)) << "the line " << line << " over a button at " << box;
        });
        EXPECT_GT(buttons, 0) << "the screen's buttons were found";
    }
    cMgLoop* miniGame() const { return dynamic_cast<cMgLoop*>(m_game->getMiniGame()); }
    cMgPanel* miniGamePanel(cMgSceneUi::ePanel which) const
    {
        return static_cast<cMgPanelUi&>(miniGame()->getUi()).getPanel(which);
    }
    // A panel is resting when it is shown and no step is under way on it.
    bool resting(cMgSceneUi::ePanel which) const
    {
        return miniGame() && miniGamePanel(which)->isVisible() && miniGamePanel(which)->getStep() == nullptr;
    }
};

TEST_F(ScreenCoverScenario, TheFailedSaveLineCoversNoButtonOfAnyScreen)
{
    placeQuickSettings();
    // Level 9 with 200 money; winning this level leads on to the minigame later in the test.
    placeSave(scenario::savedAtLevel(9, 200));
    ASSERT_TRUE(start());
    ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateMainMenu && m_game->getMainMenu(); }, 600));
    // The menu runs 61 frames before the first check.
    frame(60);
    frame();
    expectNoticeClearOfButtons("main menu");

    ASSERT_NE(enterShop(), nullptr);
    expectNoticeClearOfButtons("shop");

    ASSERT_TRUE(enterLevel());
    expectNoticeClearOfButtons("level start panel");
    pressPanelButton(state()->getStartPanel()->getButton());
    ASSERT_TRUE(runUntil([&] { return !getLogicManager()->isPaused(); }, 600));
    expectNoticeClearOfButtons("level in play");
    ASSERT_TRUE(state()->onDeveloperCode("G"));
    ASSERT_TRUE(state()->onDeveloperCode("T"));
    // After the two developer codes, the continue panel may take up to 3000 frames to appear. The
    // test then waits for its step to finish, so the buttons are measured where they come to rest.
    ASSERT_TRUE(runUntil([&] { return state()->getContinuePanel()->isVisible(); }, 3000));
    ASSERT_TRUE(runUntil([&] { return state()->getContinuePanel()->getStep() == nullptr; }, 600));
    expectNoticeClearOfButtons("level won");

    // Winning level 9 leads to the first timed minigame.
    pressPanelButton(state()->getContinuePanel()->getButton());
    ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateMiniGame && miniGame(); }, 1200));
    ASSERT_TRUE(runUntil([&] { return resting(cMgSceneUi::panelStart); }));
    expectNoticeClearOfButtons("minigame start panel");
    const cPoint start = static_cast<cMgStartPanel*>(miniGamePanel(cMgSceneUi::panelStart))->getButton()->getPosition();
    clickAt(start.x, start.y);
    // Sets the time left to one. For example, 45 left adds -44, so the game-over panel follows
    // within the 1200 frames allowed.
    miniGame()->addTime(1 - static_cast<int32_t>(miniGame()->getTimeLeft()));
    ASSERT_TRUE(runUntil([&] { return resting(cMgSceneUi::panelGameOver); }, 1200));
    expectNoticeClearOfButtons("minigame over");
}

TEST_F(ScreenCoverScenario, NoTextLiesOverAButtonOfAnyScreen)
{
    placeQuickSettings();
    placeSave(scenario::savedAtLevel(9, 200));
    ASSERT_TRUE(start());
    ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateMainMenu && m_game->getMainMenu(); }, 600));
    frame(60);
    expectNoTextOverButtons("main menu");
    auto& menu = dynamic_cast<cMainMenu&>(*m_game->getMainMenu());
    // Opens the level-select page of the menu, waits until that page is active, then lets 30 more
    // frames pass.
    menu.requestScreen(cMainMenu::ePage::play);
    ASSERT_TRUE(runUntil(
        [&] { return menu.getScreen(cMainMenu::ePage::play) && menu.getScreen(cMainMenu::ePage::play)->isActive(); },
        600));
    frame(30);
    expectNoTextOverButtons("level select");

    ASSERT_NE(enterShop(), nullptr);
    expectNoTextOverButtons("shop");

    ASSERT_TRUE(enterLevel());
    expectNoTextOverButtons("level start panel");
    pressPanelButton(state()->getStartPanel()->getButton());
    ASSERT_TRUE(runUntil([&] { return !getLogicManager()->isPaused(); }, 600));
    // Escape opens the pause panel, which is checked once it rests. A second escape closes it
    // before the level is won.
    pressKey(SDL_SCANCODE_ESCAPE);
    cEscPanel* pause = state()->getStatusPanel()->getEscPanel();
    ASSERT_TRUE(runUntil([&] { return pause->isVisible() && pause->getStep() == nullptr; }, 600));
    expectNoTextOverButtons("pause panel");
    pressKey(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(runUntil([&] { return !pause->isVisible(); }, 600));
    ASSERT_TRUE(state()->onDeveloperCode("G"));
    ASSERT_TRUE(state()->onDeveloperCode("T"));
    ASSERT_TRUE(runUntil([&] { return state()->getContinuePanel()->isVisible(); }, 3000));
    ASSERT_TRUE(runUntil([&] { return state()->getContinuePanel()->getStep() == nullptr; }, 600));
    expectNoTextOverButtons("level won");
}

} // namespace
