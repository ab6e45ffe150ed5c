#include "controlsFixture.h"
#include "ui/cCheckButton.h"
#include "ui/cCursor.h"
#include "ui/cExpandingButton.h"
#include "ui/cTextButton.h"
#include "uiTestSupport.h"

using namespace controlstest;

namespace {

class CursorTest : public ControlsTest {
protected:
    std::string picture(const cCursor& cursor) { return cursor.getTexture(0).str(); }
};

const std::string normal = "Menu/Cursor/normal.png", active = "Menu/Cursor/active.png",
                  pressedPicture = "Menu/Cursor/pressed.png";

} // namespace

TEST_F(CursorTest, OneCursorFollowsTheMouse)
{
    startEngine();
    EXPECT_EQ(getCursor(), nullptr);
    {
        cCursor cursor;
        EXPECT_EQ(getCursor(), &cursor);
        EXPECT_EQ(cursor.getType(), 3);
        EXPECT_EQ(picture(cursor), normal);
        EXPECT_FLOAT_EQ(cursor.getDepth(), 1000.0f) << "the COMMON section's picture keys";
        EXPECT_EQ(thrownText([] { cCursor second; }), "Object already exist.");
        EXPECT_EQ(getCursor(), &cursor);

        moveTo(123, 45);
        EXPECT_FLOAT_EQ(cursor.getPosition().x, 123.0f);
        EXPECT_FLOAT_EQ(cursor.getPosition().y, 45.0f);
    }
    EXPECT_EQ(getCursor(), nullptr);
}

TEST_F(CursorTest, PressedWinsOverHoverAndReleaseGoesBack)
{
    startEngine();
    cCursor cursor;
    moveTo(10, 10);
    press();
    EXPECT_EQ(picture(cursor), pressedPicture) << "held over nothing";
    release();
    EXPECT_EQ(picture(cursor), normal);

    cursor.setWidgetHover(true);
    frames();
    EXPECT_EQ(cursor.getState(), cCursor::cursorActive);
    EXPECT_EQ(picture(cursor), active);
    press();
    EXPECT_EQ(picture(cursor), pressedPicture);
    release();
    EXPECT_EQ(picture(cursor), active);
    cursor.setWidgetHover(false);
    cursor.setLevelHover(true);
    frames();
    EXPECT_EQ(picture(cursor), active) << "a restaurant object counts too";
    cursor.setLevelHover(false);
    frames();
    EXPECT_EQ(picture(cursor), normal);
}

TEST_F(CursorTest, AHiddenOrDisabledCursorStandsStill)
{
    startEngine();
    cCursor cursor;
    moveTo(50, 50);
    cursor.hide();
    cursor.setWidgetHover(true);
    moveTo(60, 70);
    cursor.update();
    EXPECT_FLOAT_EQ(cursor.getPosition().x, 50.0f);
    EXPECT_EQ(picture(cursor), normal);

    cursor.show();
    moveTo(60, 70);
    EXPECT_EQ(picture(cursor), active);
    press();
    cursor.disable();
    release();
    cursor.update();
    EXPECT_TRUE(cursor.isPressed()) << "the release was not seen";
    EXPECT_EQ(picture(cursor), pressedPicture);
    cursor.enable();
    frames();
    EXPECT_TRUE(cursor.isPressed());
    press();
    release();
    EXPECT_FALSE(cursor.isPressed());
    EXPECT_EQ(picture(cursor), active);
}

TEST_F(CursorTest, HoveredButtonsMakeTheCursorActive)
{
    startEngine();
    cCursor cursor;
    const auto file = uitest::iniOf("[T]\nposition=100,100\nsize=40,20\n"
                                    "[E]\nposition=300,100\nheight=20\nwidth_text=40\n");
    cTextButton text(m_screen.get());
    text.load(*file, L"T");
    cExpandingButton expanding(m_screen.get());
    expanding.load(*file, L"E");
    cCheckButton check(m_screen.get());

    const auto collected = [&] {
        cursor.setWidgetHover(false);
        for (cWidget* w : std::initializer_list<cWidget*>{&text, &expanding, &check, m_screen.get(), nullptr})
            cursor.collectHover(w);
        return cursor.isWidgetHover();
    };

    moveTo(10, 10);
    EXPECT_FALSE(collected());
    moveTo(100, 100);
    EXPECT_TRUE(collected()) << "a hovered text button";
    text.disable();
    EXPECT_FALSE(collected()) << "hovered but disabled";
    text.enable();
    text.deactivate();
    EXPECT_FALSE(collected()) << "hovered but inactive";
    text.activate();
    text.hide();
    EXPECT_FALSE(collected()) << "hovered but hidden";

    moveTo(300, 100);
    EXPECT_TRUE(collected()) << "a hovered expanding button";
    expanding.disable();
    EXPECT_FALSE(collected());
    moveTo(10, 10);

    const struct {
        uint32_t state;
        bool counts;
    } states[] = {{checkShown | checkHovered, true},
                  {checkShown | checkHovered | checkChecked, true},
                  {checkShown | checkHovered | checkDisabled, false},
                  {checkHovered, false},
                  {checkShown, false}};
    for (const auto& s : states) {
        check.setState(s.state);
        EXPECT_EQ(collected(), s.counts) << "check state " << s.state;
    }
    check.setState(checkShown | checkHovered);
    check.hide();
    check.setState(checkShown | checkHovered);
    EXPECT_TRUE(collected()) << "a check button counts by its state bits alone";
}
