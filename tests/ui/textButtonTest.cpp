/*
 * Tests text buttons loaded from widget INI sections: how hover, press, release and click drive
 * their textures, caption fonts, sounds and handler calls, and the rectangle and polygon hit tests
 * behind them. The fixture creates each button as a child of a shown, enabled menu page. The
 * button's handlers append to the global g_calls, which SetUp empties before each test.
 * Table-driven tests perform one pointer action per step, then compare the button and caption
 * textures, the sounds taken since the previous step, and the calls.
 */
#include "ui/cMenuScreen.h"
#include "ui/cText.h"
#include "ui/cTextButton.h"
#include "ui/hitTests.h"
#include "uiTestSupport.h"
#include "widgetFixture.h"

using namespace uitest;

namespace {

// Global so that the handlers can be lambdas that capture nothing. Because SetUp clears it, calls
// never carry over from one test to the next.
std::vector<std::string> g_calls;

using Calls = std::vector<std::string>;

class TextButtonTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        g_calls.clear();
    }
    // A page that owns the button and updates it, as a menu screen does.
    cTextButton& button(const wchar_t* section, const cIniReader* ini = nullptr)
    {
        m_page.show();
        m_page.enable();
        // Handed to the page as its parent, and the test never deletes it.
        auto* b = new cTextButton(&m_page);
        // Reads the given in-memory INI when one is passed, and otherwise the shared widget data.
        b->load(ini ? *ini : widgets(), section);
        b->setPressHandler([] { g_calls.push_back("press"); });
        b->setReleaseHandler([] { g_calls.push_back("release"); });
        b->setClickHandler([] { g_calls.push_back("click"); });
        return *b;
    }
    cMenuScreen m_page;
};

} // namespace

TEST(HitTest, RectangleWithItsEdgesAndClockwiseConvexPolygons)
{
    const struct {
        cPoint p;
        bool inside;
    } rectangle[] = {
        {{10, 10}, true},      {{30, 20}, true},     {{20, 15}, true},
        {{30.01f, 20}, false}, {{9.99f, 15}, false}, {{20, 20.5f}, false},
    };
    // The rectangle at (10, 10) of size 20 by 10 spans 10 to 30 and 10 to 20 with its edges
    // included. So (30, 20) is inside, while 30.01 and 9.99 fall outside.
    for (const auto& c : rectangle)
        EXPECT_EQ(hittest::inRectangle(c.p, {10, 10}, {20, 10}), c.inside) << c.p.x << "," << c.p.y;

    // A diamond listed clockwise on the screen (y downwards), placed at (100, 100).
    const std::vector<cPoint> clockwise = {{32, 0}, {64, 32}, {32, 64}, {0, 32}};
    // Reversing the corner list turns the same diamond counter-clockwise.
    const std::vector<cPoint> counterClockwise(clockwise.rbegin(), clockwise.rend());
    const struct {
        cPoint p;
        bool inside;
    } polygon[] = {
        {{132, 132}, true},  {{110, 132}, true}, {{132, 160}, true}, {{100, 100}, false}, // the bounding box's corner
        {{116, 116}, false}, // on an edge
        {{164, 132}, false}, // a corner
        {{170, 132}, false},
    };
    // Offset by (100, 100), the corners are (132, 100), (164, 132), (132, 164) and (100, 132).
    // (116, 116) lies on the edge x + y = 232, which shows that polygon edges are excluded, unlike
    // rectangle edges.
    for (const auto& c : polygon) {
        EXPECT_EQ(hittest::inPolygon(c.p, clockwise, {100, 100}), c.inside) << c.p.x << "," << c.p.y;
        // Every point, inside or not, fails against the counter-clockwise list, so the winding
        // order decides.
        EXPECT_FALSE(hittest::inPolygon(c.p, counterClockwise, {100, 100})) << "counter-clockwise holds nothing";
    }
    // A list of only two corners encloses nothing.
    EXPECT_FALSE(hittest::inPolygon({101, 101}, {{0, 0}, {10, 0}}, {100, 100})) << "two corners hold nothing";
}

TEST_F(TextButtonTest, HoverPressLeaveReturnReleaseAndClickWithTheirLooksAndSounds)
{
    startEngine();
    cTextButton& b = button(L"SAMPLE_BUTTON");
    ASSERT_NE(b.getCaption(), nullptr);
    EXPECT_EQ(b.getCaption()->getString().str(), L"Play");
    EXPECT_EQ(b.getType(), 4);

    const struct {
        const char* step;
        std::function<void()> action;
        const char* texture;
        const char* font;
        std::vector<std::string> sounds;
        Calls calls;
    } steps[] = {
        {"away", [&] { moveTo(5, 5); }, "normal", "main.png", {}, {}},
        {"hover", [&] { moveTo(120, 80); }, "hover", "main_hover.png", {"sounds/menu/hover.ogg"}, {}},
        {"stay", [&] { frame(); }, "hover", "main_hover.png", {}, {}},
        {"press", [&] { press(true); }, "pressed", "main_pressed.png", {"sounds/menu/click.ogg"}, {"press"}},
        {"leave", [&] { moveTo(5, 5); }, "normal", "main.png", {}, {}},
        {"return", [&] { moveTo(199, 99); }, "hover", "main_hover.png", {"sounds/menu/hover.ogg"}, {}},
        {"release after leaving", [&] { press(false); }, "hover", "main_hover.png", {}, {"release"}},
        {"press again", [&] { press(true); }, "pressed", "main_pressed.png", {"sounds/menu/click.ogg"}, {"press"}},
        {"release over", [&] { press(false); }, "hover", "main_hover.png", {}, {"release", "click"}},
        {"press away",
         [&] {
             moveTo(5, 5);
             press(true);
         },
         "normal",
         "main.png",
         {},
         {}},
        {"release far away: its press reached no button", [&] { press(false); }, "normal", "main.png", {}, {}},
    };
    // Each step compares only the sounds taken since the previous step. Clearing g_calls after the
    // checks keeps the steps independent.
    for (const auto& s : steps) {
        s.action();
        EXPECT_EQ(b.getTexture(0).str(), std::string("Menu/Widgets/button_") + s.texture + ".png") << s.step;
        EXPECT_EQ(b.getCaption()->getTexture(0).str(), std::string("Fonts/") + s.font) << s.step;
        EXPECT_EQ(takeSounds(), s.sounds) << s.step;
        EXPECT_EQ(g_calls, s.calls) << s.step;
        g_calls.clear();
    }

    // Once disabled, the button and its caption switch to their disabled textures, and a full
    // click over it yields no call and no sound.
    b.disable();
    moveTo(120, 80);
    click();
    EXPECT_EQ(b.getTexture(0).str(), "Menu/Widgets/button_disabled.png");
    EXPECT_EQ(b.getCaption()->getTexture(0).str(), "Fonts/main_disabled.png");
    EXPECT_TRUE(g_calls.empty()) << "a disabled button takes no mouse input";
    EXPECT_TRUE(takeSounds().empty());
}

TEST_F(TextButtonTest, AnInactiveButtonDrawsButNeverHoversOrClicks)
{
    startEngine();
    cTextButton& b = button(L"SAMPLE_BUTTON");
    // The pointer moves away before the page is deactivated, so the later move onto the button
    // would count as an entering.
    moveTo(5, 5);
    m_page.deactivate();
    moveTo(120, 80);
    click();
    EXPECT_FALSE(b.isHovered());
    EXPECT_EQ(b.getTexture(0).str(), "Menu/Widgets/button_normal.png");
    EXPECT_TRUE(g_calls.empty()) << "not even the release: the press reached nothing";
    EXPECT_TRUE(b.isVisible());
}

TEST_F(TextButtonTest, PolygonButtonsHitOnlyInsideTheirPolygon)
{
    startEngine();
    cTextButton& diamond = button(L"SAMPLE_DIAMOND");
    // A section with no text gives a button with no caption at all.
    EXPECT_EQ(diamond.getCaption(), nullptr) << "no text, no caption";
    // The 64 by 64 diamond is centred on (120, 80): its box runs from (88, 48).
    const struct {
        int x, y;
        bool hovered;
    } cases[] = {{120, 80, true}, {90, 80, true},   {89, 50, false},
                 {150, 80, true}, {150, 78, false}, {151, 111, false}};
    for (const auto& c : cases) {
        moveTo(c.x, c.y);
        EXPECT_EQ(diamond.isHovered(), c.hovered) << c.x << "," << c.y;
    }
}

TEST_F(TextButtonTest, StyleEdgeCases)
{
    startEngine();
    auto ini = iniOf("[SAME]\nposition=50,50\nsize=20,20\ntexture_normal=\"Menu/Widgets/button_normal.png\"\n"
                     "texture_hover=\"Menu/Widgets/button_normal.png\"\nsound_active=\"sounds/menu/hover.ogg\"\n"
                     "v1=0,0\nv2=20,0\n");
    // This section gives identical normal and hover textures and a polygon of only two corners.
    cTextButton& same = button(L"SAME", ini.get());
    // Moving away first makes the move to (50, 50) an entering, which would announce a hover if
    // the look changed.
    moveTo(5, 5);
    moveTo(50, 50);
    EXPECT_TRUE(same.isHovered()) << "two polygon corners: the rectangle decides";
    EXPECT_TRUE(takeSounds().empty()) << "the hover look is the normal look: nothing new to announce";

    auto missing = iniOf("[B]\ntext=\"Go\"\nini=\"Config/absent.ini\"\n");
    cTextButton loose;
    // A button with no parent whose section names an INI resource that is not loaded: load throws
    // with the resource named in the message.
    EXPECT_EQ(thrownText([&] { loose.load(*missing, L"B"); }), "Resource 'Config/absent.ini' is not loaded.");
}
