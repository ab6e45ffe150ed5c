/*
 * Checks cCheckButton's checked state, its pictures and its change reports as the mouse moves,
 * presses and releases over it. Each button is made on a shown, enabled cMenuScreen page that the
 * fixture keeps, and is loaded from a widget ini section. Its change handler appends the checked
 * state at the moment of each report to g_changes, which SetUp clears so that cases do not see
 * each other's reports. The button's first texture tells which look it shows.
 */
#include "ui/cCheckButton.h"
#include "ui/cMenuScreen.h"
#include "ui/cText.h"
#include "uiTestSupport.h"
#include "widgetFixture.h"

using namespace uitest;

namespace {

std::vector<bool> g_changes;

void changed(cCheckButton* button)
{
    g_changes.push_back(button->isChecked());
}

class CheckButtonTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        g_changes.clear();
    }
    cCheckButton& button(const wchar_t* section = L"SAMPLE_CHECK", const cIniReader* ini = nullptr)
    {
        m_page.show();
        m_page.enable();
        // The test keeps only a reference to the new button, which is made with the page as its
        // parent.
        auto* b = new cCheckButton(&m_page);
        b->load(ini ? *ini : widgets(), section);
        b->setChangeHandler([b] { changed(b); });
        return *b;
    }
    static std::string look(const cCheckButton& b) { return b.getTexture(0).str(); }
    cMenuScreen m_page;
};

const std::string normalOn = "Menu/Widgets/check_normal_on.png", normalOff = "Menu/Widgets/check_normal_off.png";
const std::string hoverOn = "Menu/Widgets/check_hover_on.png", hoverOff = "Menu/Widgets/check_hover_off.png";

} // namespace

TEST_F(CheckButtonTest, ALoadedCheckedButtonShowsTheCheckedPicture)
{
    startEngine();
    cCheckButton& b = button();
    EXPECT_TRUE(b.isChecked());
    EXPECT_EQ(b.getState(), uint32_t(checkShown | checkChecked));
    EXPECT_EQ(look(b), normalOn);
    ASSERT_NE(b.getCaption(), nullptr);
    EXPECT_EQ(b.getCaption()->getTexture(0).str(), "Fonts/main.png");
    EXPECT_EQ(b.getType(), 6);

    // true is not read as a number, so this button loads unchecked. With only ini and checked keys
    // it gets no caption.
    auto ini = iniOf("[C]\nini=\"Config/check_button.ini\"\nchecked=true\n");
    cCheckButton& words = button(L"C", ini.get());
    EXPECT_FALSE(words.isChecked()) << "\"checked\" is read as a number";
    EXPECT_EQ(words.getCaption(), nullptr);
}

// A press toggles the state at once, and a report follows only when the release comes over the
// box. So a press over the box released elsewhere toggles without a report. A press elsewhere
// released over the box, at its corner (56, 96), neither toggles nor reports.
TEST_F(CheckButtonTest, PressTogglesAndReleaseReports)
{
    startEngine();
    cCheckButton& b = button();
    // The box is 32 by 32, centred on (40, 80).
    const struct {
        const char* step;
        std::function<void()> action;
        bool checked;
        std::string texture;
        std::vector<bool> changes;
    } steps[] = {
        {"away", [&] { moveTo(5, 5); }, true, normalOn, {}},
        {"hover", [&] { moveTo(40, 80); }, true, hoverOn, {}},
        {"click", [&] { click(); }, false, hoverOff, {false}},
        {"click again", [&] { click(); }, true, hoverOn, {true}},
        {"press over, release elsewhere",
         [&] {
             press(true);
             moveTo(5, 5);
             press(false);
         },
         false,
         normalOff,
         {}},
        // The release goes where its press went: nowhere.
        {"press elsewhere, release over",
         [&] {
             press(true);
             moveTo(56, 96);
             press(false);
         },
         false,
         hoverOff,
         {}},
    };
    for (const auto& s : steps) {
        s.action();
        EXPECT_EQ(b.isChecked(), s.checked) << s.step;
        EXPECT_EQ(look(b), s.texture) << s.step;
        EXPECT_EQ(g_changes, s.changes) << s.step;
        g_changes.clear();
    }
    // After the loop the pointer rests over the box, so the caption shows its hover font.
    EXPECT_EQ(b.getCaption()->getTexture(0).str(), "Fonts/main_hover.png");
}

TEST_F(CheckButtonTest, TheLookChangesOnlyWithTheStateWord)
{
    startEngine();
    cCheckButton& b = button();
    moveTo(5, 5);
    // A marker texture shows whether a call picked the picture again.
    b.setTexture(0, "marker");
    b.setChecked(true);
    EXPECT_EQ(look(b), "marker") << "the same state picks nothing again";
    b.setChecked(false);
    EXPECT_EQ(look(b), normalOff);

    b.disable();
    EXPECT_EQ(look(b), "Menu/Widgets/check_disabled_off.png");
    b.setChecked(true);
    EXPECT_EQ(look(b), "Menu/Widgets/check_disabled_on.png");
    EXPECT_EQ(b.getCaption()->getTexture(0).str(), "Fonts/main_disabled.png");
    moveTo(40, 80);
    click();
    EXPECT_TRUE(b.isChecked()) << "a disabled button ignores the mouse";
    EXPECT_TRUE(g_changes.empty());

    b.enable();
    frame(); // a disabled button is under no pointer: the hover comes with the next frame
    EXPECT_EQ(look(b), hoverOn);
    b.hide();
    b.setChecked(false);
    EXPECT_EQ(look(b), hoverOn) << "a hidden button keeps its picture";
    b.show();
    // Showing the button changes its state word, so the picture catches up with the unchecked
    // state set while it was hidden.
    EXPECT_EQ(look(b), hoverOff);
}
