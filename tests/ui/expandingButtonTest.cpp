/*
 * Tests the expanding button: a middle piece as wide as its caption between a left and a right end
 * piece, keys read from its own section or from a style file named by "ini", and the mouse-driven
 * states with their sounds and handler calls. button loads a section and attaches handlers that
 * record "press", "release" and "click" in g_calls. middle reads the middle piece's texture, which
 * tells the current look. takeSounds, as these tests use it, returns the sounds played since its
 * previous call.
 */
#include "controlsFixture.h"
#include "ui/cExpandingButton.h"
#include "ui/cText.h"
#include "uiTestSupport.h"

#include <string>
#include <vector>

using namespace controlstest;

namespace {

std::vector<std::string> g_calls;

const std::string hoverSound = "sounds/menu/hover.ogg", clickSound = "sounds/menu/click.ogg";
using Sounds = std::vector<std::string>;
using Calls = std::vector<std::string>;

class ExpandingButtonTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        g_calls.clear();
    }
    // Each call makes a new button on the fixture's screen with the three recording handlers
    // attached.
    std::unique_ptr<cExpandingButton> button(const cIniReader& file, const wchar_t* section)
    {
        auto b = std::make_unique<cExpandingButton>(m_screen.get());
        b->load(file, section);
        b->setClickHandler([] { g_calls.push_back("click"); });
        b->setPressHandler([] { g_calls.push_back("press"); });
        b->setReleaseHandler([] { g_calls.push_back("release"); });
        return b;
    }
    std::string middle(const cExpandingButton& b) { return b.getTexture(0).str(); }
};

} // namespace

TEST_F(ExpandingButtonTest, TheMiddleIsAsWideAsTheCaption)
{
    startEngine();
    auto b = button(ini("Config/controls.ini"), L"SAMPLE_BUTTON");
    ASSERT_NE(b->getCaption(), nullptr);
    EXPECT_EQ(b->getType(), 5);
    const int32_t wt = static_cast<int32_t>(b->getCaption()->getWidth());
    EXPECT_GT(wt, 0);
    EXPECT_EQ(b->getWidthText(), wt);
    // As the own-section case below shows, the full width is width_left + width_right + width_text
    // + twice width_space. In the sample style this reads 12 + 12 + wt + 16, so for example wt =
    // 50 gives 90.
    EXPECT_FLOAT_EQ(b->getFullSize().x, static_cast<float>(12 + 12 + wt + 16));
    EXPECT_FLOAT_EQ(b->getFullSize().y, 32.0f);
    // The middle's texture rectangle spans the text plus two spaces: wt + 16 here, and 50 + 2*2 =
    // 54 in the own section.
    EXPECT_FLOAT_EQ(b->getLayerTextureRect(0).m_rightBottom.x, static_cast<float>(wt + 16));
    // The left piece sits half the text, half its own width and one space left of the button's x.
    // Because wt/2 is integer division, an odd wt such as 51 counts as 25.
    EXPECT_FLOAT_EQ(b->getLeftPiece()->getPosition().x, static_cast<float>(200 - (wt / 2 + 6 + 8)));
    EXPECT_FLOAT_EQ(b->getRightPiece()->getPosition().x, static_cast<float>(200 + (wt / 2 + 6 + 8)));
    // The caption is drawn above the end pieces, and both are above the middle.
    EXPECT_FLOAT_EQ(b->getCaption()->getDepth(), b->getDepth() + 2.0f);
    EXPECT_FLOAT_EQ(b->getLeftPiece()->getDepth(), b->getDepth() + 1.0f);
    EXPECT_EQ(middle(*b), "Menu/Controls/ebutton_normal.png");
    EXPECT_EQ(b->getLeftPiece()->getTexture(0).str(), "Menu/Controls/ebutton_normal_l.png");
}

TEST_F(ExpandingButtonTest, StyleKeysComeFromTheStyleFileOrTheOwnSection)
{
    startEngine();
    // Without "text" no caption; "width_text" then sizes the middle as configured.
    const auto own =
        uitest::iniOf("[B]\nposition=100,50\nheight=20\nwidth_left=4\nwidth_right=6\nwidth_space=2\nwidth_text=50\n"
                      "texture_normal=\"Menu/Controls/ebutton_normal.png\"\n");
    // No "text" key means no caption, so width_text alone sizes the middle: 100 - (25 + 2 + 2) =
    // 71 for the left piece.
    auto plain = button(*own, L"B");
    EXPECT_EQ(plain->getCaption(), nullptr);
    EXPECT_FLOAT_EQ(plain->getFullSize().x, 4 + 6 + 50 + 4);
    EXPECT_FLOAT_EQ(plain->getLayerTextureRect(0).m_rightBottom.x, 54.0f);
    EXPECT_FLOAT_EQ(plain->getLeftPiece()->getPosition().x, 100.0f - (25 + 2 + 2));

    // With "ini" the style section's keys win; the button's own keys are not read.
    const auto styled = uitest::iniOf("[B]\nposition=100,50\nheight=99\nini=\"Config/expanding_button.ini\"\n");
    // height=99 is ignored: the height of 32 comes from the style file named by "ini".
    auto b = button(*styled, L"B");
    EXPECT_FLOAT_EQ(b->getFullSize().y, 32.0f);
    EXPECT_EQ(middle(*b), "Menu/Controls/ebutton_normal.png");
}

TEST_F(ExpandingButtonTest, HoverPressLeaveReturnAndRelease)
{
    startEngine();
    auto b = button(ini("Config/controls.ini"), L"SAMPLE_BUTTON");
    moveTo(10, 10);
    EXPECT_TRUE(takeSounds().empty());

    moveTo(200, 100);
    EXPECT_TRUE(b->getHoverState());
    EXPECT_EQ(middle(*b), "Menu/Controls/ebutton_hover.png");
    EXPECT_EQ(b->getRightPiece()->getTexture(0).str(), "Menu/Controls/ebutton_hover_r.png");
    EXPECT_EQ(takeSounds(), Sounds{hoverSound});

    press();
    EXPECT_EQ(middle(*b), "Menu/Controls/ebutton_pressed.png");
    EXPECT_EQ(takeSounds(), Sounds{clickSound});
    release();
    // A release over the button gives press, release, then click, in that order.
    EXPECT_EQ(g_calls, (Calls{"press", "release", "click"}));
    EXPECT_EQ(middle(*b), "Menu/Controls/ebutton_hover.png");
    EXPECT_TRUE(takeSounds().empty()) << "back from pressed to hover is silent";

    // A press that leaves the button is cancelled, even if the cursor comes back.
    g_calls.clear();
    // Leaving the button while it is held cancels the press, so the later release on the button
    // gives no click. Sounds: the click at the press and the hover on coming back.
    press();
    moveTo(10, 10);
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(middle(*b), "Menu/Controls/ebutton_normal.png");
    moveTo(200, 100);
    release();
    EXPECT_EQ(g_calls, (Calls{"press", "release"}));
    EXPECT_EQ(takeSounds(), (Sounds{clickSound, hoverSound}));

    // A release whose press reached nothing reaches nothing either.
    g_calls.clear();
    // This release follows a release, so nothing is held and no handler runs.
    moveTo(10, 10);
    release();
    EXPECT_TRUE(g_calls.empty());

    // Disabled: the disabled look, no input at all.
    g_calls.clear();
    b->disable();
    moveTo(200, 100);
    press();
    release();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(middle(*b), "Menu/Controls/ebutton_disabled.png");
    // The check only requires that the button is not hovered and enabled at the same time; whether
    // a disabled button reports hover is left open.
    EXPECT_FALSE(b->getHoverState() && b->isEnabled());

    // Inactive: no hover and no press.
    b->enable();
    b->deactivate();
    // A frame lets deactivation clear the hover state before it is read.
    frames();
    EXPECT_FALSE(b->getHoverState());
    press();
    release();
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(ExpandingButtonTest, LooksOfTheSameNamePlayNoSound)
{
    startEngine();
    // All three looks name the same middle texture. Although both sounds are configured, no state
    // change is seen, so nothing plays.
    const auto style = uitest::iniOf(
        "[B]\nposition=100,50\nheight=20\nwidth_text=50\n"
        "texture_normal=\"Menu/Controls/ebutton_normal.png\"\ntexture_hover=\"Menu/Controls/ebutton_normal.png\"\n"
        "texture_pressed=\"Menu/Controls/ebutton_normal.png\"\n"
        "sound_active=\"sounds/menu/hover.ogg\"\nsound_pressed=\"sounds/menu/click.ogg\"\n");
    auto b = button(*style, L"B");
    moveTo(100, 50);
    press();
    release();
    EXPECT_EQ(g_calls, (Calls{"press", "release", "click"}));
    EXPECT_TRUE(takeSounds().empty()) << "the looks are told apart by the middle's name";
}
