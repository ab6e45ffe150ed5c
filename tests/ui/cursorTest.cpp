/*
 * Tests the one cursor object. While it lives it registers itself as the global cursor, follows
 * the mouse, and picks its picture from its state: pressed while the mouse button is held, active
 * over a shown, enabled and active button that lies on top, normal otherwise. Each test starts the
 * engine, builds widgets on the fixture's screen, then drives input with moveTo, press, release
 * and frames, reading the cursor after each step. Building a second cursor while the first lives
 * throws, and the first stays registered.
 */
#include "controlsFixture.h"
#include "engine/scene/depthBands.h"
#include "ui/cCheckButton.h"
#include "ui/cCursor.h"
#include "ui/cExpandingButton.h"
#include "ui/cPanel.h"
#include "ui/cTextButton.h"
#include "uiTestSupport.h"

#include <functional>
#include <tuple>

using namespace controlstest;

namespace {

class CursorTest : public ControlsTest {
protected:
    // The picture is the texture name of layer 0, which the tests compare with the three paths
    // below.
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
        EXPECT_FLOAT_EQ(cursor.getDepth(), depthband::kCursor) << "the COMMON section's picture keys";
        // The second cursor is built inside a lambda so that its thrown message can be read, and
        // the first cursor stays registered afterwards.
        EXPECT_EQ(thrownText([] { cCursor second; }), "Object already exist.");
        EXPECT_EQ(getCursor(), &cursor);

        moveTo(123, 45);
        EXPECT_FLOAT_EQ(cursor.getPosition().x, 123.0f);
        EXPECT_FLOAT_EQ(cursor.getPosition().y, 45.0f);
    }
    // Leaving the scope destroys the cursor, and that clears the registration.
    EXPECT_EQ(getCursor(), nullptr);
}

TEST_F(CursorTest, PressedWinsOverHoverAndReleaseGoesBack)
{
    startEngine();
    cCursor cursor;
    const auto file = uitest::iniOf("[T]\nposition=100,100\nsize=40,20\n");
    cTextButton text(m_screen.get());
    text.load(*file, L"T");
    // (10, 10) lies outside the button, which spans 100..140 by 100..120, so the pressed look
    // appears even with nothing under the cursor.
    moveTo(10, 10);
    press();
    EXPECT_EQ(picture(cursor), pressedPicture) << "held over nothing";
    release();
    EXPECT_EQ(picture(cursor), normal);

    // (110, 110) falls inside the button at 100,100 sized 40 by 20.
    moveTo(110, 110);
    EXPECT_EQ(cursor.getState(), cCursor::cursorActive);
    EXPECT_EQ(picture(cursor), active);
    press();
    EXPECT_EQ(picture(cursor), pressedPicture);
    release();
    EXPECT_EQ(picture(cursor), active);
    moveTo(10, 10);
    EXPECT_EQ(picture(cursor), normal);
}

TEST_F(CursorTest, AHiddenOrDisabledCursorStandsStill)
{
    startEngine();
    cCursor cursor;
    const auto file = uitest::iniOf("[T]\nposition=50,60\nsize=40,20\n");
    cTextButton text(m_screen.get());
    text.load(*file, L"T");
    moveTo(5, 5);
    // The cursor is hidden at (5, 5), so it stays there while the mouse moves to (60, 70), a point
    // inside the button at 50..90 by 60..80.
    cursor.hide();
    moveTo(60, 70);
    EXPECT_FLOAT_EQ(cursor.getPosition().x, 5.0f);
    EXPECT_EQ(picture(cursor), normal);

    cursor.show();
    moveTo(60, 70);
    EXPECT_EQ(picture(cursor), active);
    cursor.disable();
    press();
    EXPECT_EQ(picture(cursor), active) << "a disabled cursor keeps its look";
    cursor.enable();
    // After enable, a frame must run before the button that is still held down counts as a press.
    frames();
    EXPECT_TRUE(cursor.isPressed()) << "the held button is read again";
    EXPECT_EQ(picture(cursor), pressedPicture);
    release();
    EXPECT_FALSE(cursor.isPressed());
    EXPECT_EQ(picture(cursor), active);
}

TEST_F(CursorTest, OnlyTheButtonOnTopMakesTheCursorActive)
{
    startEngine();
    cCursor cursor;
    const auto file = uitest::iniOf("[T]\nposition=100,100\nsize=40,20\ndeep=10\n"
                                    "[E]\nposition=300,100\nheight=20\nwidth_text=40\ndeep=10\n"
                                    "[P]\nposition=90,90\ndeep=5\n");
    cTextButton text(m_screen.get());
    text.load(*file, L"T");
    cExpandingButton expanding(m_screen.get());
    expanding.load(*file, L"E");

    // A frame runs after each move so that hover is worked out again before the state is read.
    const auto activeAt = [&](int x, int y) {
        moveTo(x, y);
        frames();
        return cursor.getState() == cCursor::cursorActive;
    };
    EXPECT_FALSE(activeAt(10, 10));
    EXPECT_TRUE(activeAt(100, 100)) << "a hovered text button";
    // Each case changes one property of the text button and then restores it, so the next case
    // starts from a hovered, usable button.
    for (const auto& [why, set, reset] :
         std::initializer_list<std::tuple<const char*, std::function<void()>, std::function<void()>>>{
             {"disabled", [&] { text.disable(); }, [&] { text.enable(); }},
             {"inactive", [&] { text.deactivate(); }, [&] { text.activate(); }},
             {"hidden", [&] { text.hide(); }, [&] { text.show(); }}}) {
        set();
        EXPECT_FALSE(activeAt(100, 100)) << why;
        reset();
    }
    EXPECT_TRUE(activeAt(300, 100)) << "a hovered expanding button";
    expanding.disable();
    EXPECT_FALSE(activeAt(300, 100));

    // Panel P has depth 5, under the button's 10, so while modal it still lets the button take
    // hover; at depth 30 it lies over the button and blocks it.
    cPanel panel(m_screen.get());
    panel.load(*file, L"P");
    panel.setModal(true);
    panel.show();
    panel.enable();
    EXPECT_TRUE(activeAt(100, 100)) << "a modal panel under the button";
    panel.setDepth(30.0f);
    EXPECT_FALSE(activeAt(100, 100)) << "a modal panel over the button";
}
