/*
 * Drives whole cBubble and cHintCloud widgets on the controls fixture's screen, loaded from the
 * sample cloud.ini, and checks which screen rectangles their pieces and text cover. The BubbleTest
 * helpers build a shown bubble from the CLOUD section. They also turn a piece's position, scale
 * and texture rectangle back into screen pixels, so the expectations are written as screen
 * coordinates. Each test starts the engine first, because ini() reads through the resource list
 * that startEngine loads. HintCloudTest rewrites the sample's appear and disappear section before
 * the engine starts, then counts 50 ms frames against the delays and fade times it wrote.
 */
#include "controlsFixture.h"
#include "ui/cBubble.h"
#include "ui/cHintCloud.h"
#include "ui/cText.h"
#include "uiTestSupport.h"

#include <cmath>

using namespace controlstest;

namespace {

using G = cBubbleGeometry;

class BubbleTest : public ControlsTest {
protected:
    // The bubble is given m_screen as its parent so the fixture's frames reach it. show makes its
    // pieces visible before any check.
    std::unique_ptr<cBubble> sampleBubble()
    {
        auto bubble = std::make_unique<cBubble>(m_screen.get());
        bubble->load(ini("Config/cloud.ini"), L"CLOUD");
        bubble->show();
        return bubble;
    }
    // The rectangle a piece covers on the screen, from its position, scale and picture.
    static cRect covered(const cPicture& piece)
    {
        // The helper assumes a picture is placed by its unscaled top-left corner and scaled about
        // its centre. It finds the centre from the texture size, then steps half the scaled size
        // out either way.
        const cRect& rect = piece.getLayerTextureRect(0);
        const cPoint size = rect.m_rightBottom - rect.m_leftTop;
        const cPoint centre = piece.getPosition() + cPoint(size.x / 2.0f, size.y / 2.0f);
        const cPoint half(size.x * piece.getScale().x / 2.0f, size.y * piece.getScale().y / 2.0f);
        return cRect(centre - half, centre + half);
    }
    static void expectCovers(const cPicture& piece, float l, float t, float r, float b, const char* what)
    {
        const cRect c = covered(piece);
        EXPECT_NEAR(c.m_leftTop.x, l, 0.01f) << what;
        EXPECT_NEAR(c.m_leftTop.y, t, 0.01f) << what;
        EXPECT_NEAR(c.m_rightBottom.x, r, 0.01f) << what;
        EXPECT_NEAR(c.m_rightBottom.y, b, 0.01f) << what;
    }
};

} // namespace

// The sample holds three layouts, and its CLOUD section puts the pointer on the left. The pointer
// offset is layout 0's own value.
TEST_F(BubbleTest, LoadingReadsTheLayoutsAndPutsThePointerOnTheLeft)
{
    startEngine();
    auto bubble = sampleBubble();
    EXPECT_EQ(bubble->getLayouts().size(), 3u) << "the menus' two and the shop's";
    EXPECT_EQ(bubble->getGeometry().m_side, bubbleSideLeft);
    EXPECT_FLOAT_EQ(bubble->getGeometry().m_pointerOffset, 0.25f) << "layout 0's own offset";
    EXPECT_TRUE(bubble->getPiece(G::piecePointer)->isVisible());
    EXPECT_TRUE(bubble->getPiece(G::pieceEdgeRest)->isVisible());
    // The bubble is not centred on its position, because the position is where the pointer's tip
    // goes.
    EXPECT_FALSE(bubble->testTransformFlag(transformCentered));
    EXPECT_EQ(bubble->getPiece(G::pieceCenter)->getTexture(0).str(), "Menu/Cloud/cloud.png");
    EXPECT_EQ(bubble->getText()->getAlign(), 1) << "LEFT";
    EXPECT_EQ(bubble->getText()->getAlignVer(), 3) << "TOP";
    // The frame and the text are layered in fixed depth steps from the bubble's own depth, with
    // the text one step past the frame.
    EXPECT_NEAR(bubble->getPiece(G::pieceCenter)->getDepth(), bubble->getDepth() + 0.01f, 1e-4f);
    EXPECT_NEAR(bubble->getText()->getDepth(), bubble->getDepth() + 0.02f, 1e-4f);
}

// The sample layouts have a 12-pixel border, where the layout test's frame has 10. The tip still
// lies 10 into its 20-pixel strip, which gives the 22 in the worked corner below.
TEST_F(BubbleTest, LayoutSpecsPickTheLayoutTheSideAndThePlace)
{
    startEngine();
    auto bubble = sampleBubble();
    bubble->setPosition({300, 100});

    // The right pointer centred along its edge: a = (100 - 20) / 2.
    bubble->applyLayoutSpec(cNarrowString("1R0.5"));
    EXPECT_EQ(bubble->getGeometry().m_side, bubbleSideRight);
    EXPECT_FLOAT_EQ(bubble->getGeometry().m_pointerOffset, 0.5f);
    EXPECT_EQ(bubble->getText()->getAlign(), 0) << "layout 1 centres its text";
    // o = (300 - (100 - 40 + 64), 100 - (40 + 22)) = (176, 38).
    expectCovers(*bubble->getPiece(G::pieceTopLeft), 176, 38, 188, 50, "top-left corner");
    expectCovers(*bubble->getPiece(G::pieceCenter), 188, 50, 288, 150, "centre");
    // The edge before the pointer is the 40 pixels of a. The pointer's 20 pixels follow, with the
    // tip at y 100.
    expectCovers(*bubble->getPiece(G::pieceEdgeRest), 288, 50, 300, 90, "edge before the pointer");
    expectCovers(*bubble->getPiece(G::piecePointer), 288, 90, 300, 110, "pointer");
    expectCovers(*bubble->getPiece(G::pieceRight), 288, 110, 300, 150, "edge after the pointer");
    EXPECT_NEAR(bubble->getText()->getPosition().x, 188 + 12 - 12 + 10 + bubble->getText()->getWidth() / 2.0f, 0.01f)
        << "a centred text stands half its width right of the text position and its margin";

    // A layout that does not exist is layout 0, with that layout's own offset.
    bubble->applyLayoutSpec(cNarrowString("5T"));
    EXPECT_EQ(bubble->getGeometry().m_side, bubbleSideTop);
    EXPECT_FLOAT_EQ(bubble->getGeometry().m_pointerOffset, 0.25f);
    EXPECT_EQ(bubble->getText()->getAlign(), 1);

    // No side: no pointer pieces, and the position is the frame's corner.
    bubble->applyLayoutSpec(cNarrowString(""));
    EXPECT_FALSE(bubble->getPiece(G::piecePointer)->isVisible());
    EXPECT_FALSE(bubble->getPiece(G::pieceEdgeRest)->isVisible());
    expectCovers(*bubble->getPiece(G::pieceTopLeft), 300, 100, 312, 112, "corner at the position");
    expectCovers(*bubble->getPiece(G::pieceBottomRight), 412, 212, 424, 224, "100 x 100 inside a 12-pixel border");

    // Changing only the content size lays the frame out again: 12 + 40 + 12 past x 300 gives 364,
    // and 12 + 20 + 12 past y 100 gives 144.
    bubble->setContentSize({40, 20});
    expectCovers(*bubble->getPiece(G::pieceBottomRight), 352, 132, 364, 144, "the frame follows the content");
}

// The /n in the string breaks the line. fitToText sets the content size from the measured text
// plus 10 pixels on each side.
TEST_F(BubbleTest, TheFrameFitsTheTextAndFadesWithIt)
{
    startEngine();
    auto bubble = sampleBubble();
    bubble->setString(L"Hello/nthere");
    bubble->fitToText();
    const cPoint size = bubble->getText()->getSize();
    EXPECT_GT(size.x, 0.0f);
    EXPECT_FLOAT_EQ(size.y, 56.0f) << "two lines of 28";
    // Each layout leaves ten pixels of cream either side of its text: the
    // frame's inner edges stand clear of the first and the last letter,
    // whether the text stands at the left or in the middle.
    EXPECT_FLOAT_EQ(bubble->getGeometry().m_contentSize.x, size.x + 20.0f);
    for (const char* spec : {"0", "2"}) {
        SCOPED_TRACE(spec);
        bubble->setPosition({300, 100});
        bubble->applyLayoutSpec(cNarrowString(spec));
        bubble->fitToText();
        const float width = bubble->getText()->getWidth();
        EXPECT_FLOAT_EQ(bubble->getGeometry().m_contentSize.x, width + 20.0f);
        // A centred text, align 0, is positioned by its middle, so half its width is taken off to
        // find its left edge. A left-aligned text is positioned by its left edge.
        const float shift = bubble->getText()->getAlign() == 0 ? width / 2.0f : 0.0f;
        const float textLeft = bubble->getText()->getPosition().x - shift;
        const cRect inner = covered(*bubble->getPiece(G::pieceCenter));
        EXPECT_NEAR(textLeft - inner.m_leftTop.x, 10.0f, 0.01f);
        EXPECT_NEAR(inner.m_rightBottom.x - (textLeft + width), 10.0f, 0.01f);
    }

    // setAlpha reaches the frame pieces, the pointer and the text alike. One vertex of each is
    // checked.
    bubble->setAlpha(100);
    EXPECT_EQ(bubble->getPiece(G::pieceBottom)->getVertexAlpha(0), 100);
    EXPECT_EQ(bubble->getPiece(G::piecePointer)->getVertexAlpha(0), 100);
    EXPECT_EQ(bubble->getText()->getVertexAlpha(0), 100);
    frames();
}

TEST_F(BubbleTest, ABubbleWithoutLayoutsOrWithEmptySlicesStaysWhole)
{
    startEngine();
    // No layout numbered 0: nothing to apply, and no list is read past its end.
    const auto noLayouts = uitest::iniOf("[B]\nposition=50,50\n[LAYOUT_1]\npicture=\"Menu/Cloud/cloud.png\"\n");
    cBubble empty(m_screen.get());
    empty.load(*noLayouts, L"B");
    empty.applyLayoutSpec(cNarrowString("1R0.5"));
    EXPECT_TRUE(empty.getLayouts().empty());
    EXPECT_EQ(empty.getGeometry().m_side, bubbleSideNone);
    empty.setPosition({60, 60});

    // A frame without a border: its corners and edges have pictures 0 pixels wide.
    const auto borderless =
        uitest::iniOf("[B]\nposition=50,50\n[LAYOUT_0]\npicture=\"Menu/Cloud/cloud.png\"\ntexture_size=64,64\n"
                      "rect_center=0,0,64,64\nslice_pointer=0,0\n");
    cBubble flat(m_screen.get());
    flat.load(*borderless, L"B");
    flat.show();
    // The borderless layout's corners and edges have 0-wide texture rectangles. A piece's scale is
    // its screen size over its texture size, so each scale is checked to stay finite, and a
    // corner's scale is 0.
    for (uint32_t i = 0; i < G::pieceCount; ++i) {
        const cPoint scale = flat.getPiece(i)->getScale();
        EXPECT_TRUE(std::isfinite(scale.x) && std::isfinite(scale.y)) << "piece " << i;
    }
    EXPECT_FLOAT_EQ(flat.getPiece(G::pieceTopLeft)->getScale().x, 0.0f);
    // The centre is the whole 64-pixel texture stretched over 100 content pixels.
    EXPECT_FLOAT_EQ(flat.getPiece(G::pieceCenter)->getScale().x, 100.0f / 64.0f);
    frames();
}

namespace {

class HintCloudTest : public BubbleTest {
protected:
    // The cloud is built from the screen alone. Its timing is changed by rewriting cloud.ini in
    // the data folder before startEngine loads it.
    void timing(const std::string& lines)
    {
        std::string text = filetest::readBytes(OVENRUSH_BINARY_DIR "/app/Data/Config/cloud.ini");
        // The sample's section, replaced by the test's own.
        const auto cut = filetest::iniBytes("[APPEAR_DISAPPEAR_PARAM]");
        // The sample text is kept up to the section header, and the test's lines, in the same byte
        // form, replace everything from there to the end.
        text = text.substr(0, text.find(cut.substr(2))) + filetest::iniBytes(lines).substr(2);
        filetest::writeBytes(data("Config/cloud.ini"), text);
    }
};

} // namespace

TEST_F(HintCloudTest, FadesInAfterItsDelayAndOutAgain)
{
    timing("[APPEAR_DISAPPEAR_PARAM]\nappear_delay_time=0.5\ndisappear_delay_time=0.3\nstart_alpha=0\nalpha_appear_"
           "time=0.25\n");
    startEngine();
    cHintCloud cloud(m_screen.get());
    EXPECT_FALSE(cloud.isVisible()) << "the sample cloud starts hidden";
    EXPECT_FLOAT_EQ(cloud.getCurrentAlpha(), 0.0f);

    // At 50 ms a frame, 9 frames (0.45 s) fall short of the 0.5 s wait and 12 frames (0.6 s) pass
    // it. After 17 frames the 0.25 s fade is done. Once the appearance ends, the wait left is set
    // to the disappear delay.
    cloud.startAppear();
    frames(9);
    EXPECT_FALSE(cloud.isVisible()) << "half a second of waiting first";
    frames(3);
    EXPECT_TRUE(cloud.isVisible());
    EXPECT_GT(cloud.getCurrentAlpha(), 0.0f);
    EXPECT_LT(cloud.getCurrentAlpha(), 255.0f);
    EXPECT_FALSE(cloud.isActive()) << "a cloud never takes input";
    frames(5);
    EXPECT_FLOAT_EQ(cloud.getCurrentAlpha(), 255.0f);
    EXPECT_EQ(cloud.getPiece(G::pieceCenter)->getVertexAlpha(0), 255);
    EXPECT_FALSE(cloud.isRunning()) << "the appearance ends";
    EXPECT_NEAR(cloud.getDelayLeft(), 0.3f, 1e-6f) << "the next wait is the disappear delay";

    // 5 frames (0.25 s) are still inside the 0.3 s wait. 11 frames pass the wait and the fade,
    // which hides and disables the cloud and sets the wait back to the appear delay.
    cloud.startDisappear();
    frames(5);
    EXPECT_TRUE(cloud.isVisible());
    frames(6);
    EXPECT_FALSE(cloud.isVisible());
    EXPECT_FALSE(cloud.isEnabled());
    EXPECT_FLOAT_EQ(cloud.getCurrentAlpha(), 0.0f);
    EXPECT_FALSE(cloud.isRunning());
    EXPECT_NEAR(cloud.getDelayLeft(), 0.5f, 1e-6f);
}

// With a fade time of 0 there is no fade: the alpha is full before startAppear, and the cloud just
// shows or hides once the 0.1 s wait has passed.
TEST_F(HintCloudTest, WithoutAFadeTimeItPopsInAndOut)
{
    timing("[APPEAR_DISAPPEAR_PARAM]\nappear_delay_time=0.1\ndisappear_delay_time=0.1\nstart_alpha=0\nalpha_appear_"
           "time=0\n");
    startEngine();
    cHintCloud cloud(m_screen.get());
    EXPECT_FLOAT_EQ(cloud.getCurrentAlpha(), 255.0f);
    cloud.startAppear();
    frames(3);
    EXPECT_TRUE(cloud.isVisible());
    EXPECT_FALSE(cloud.isRunning());
    cloud.startDisappear();
    frames(3);
    EXPECT_FALSE(cloud.isVisible());
    EXPECT_FALSE(cloud.isRunning());
}

TEST_F(HintCloudTest, ADisappearanceDuringTheFadeGoesBackFromWhereItIs)
{
    timing("[APPEAR_DISAPPEAR_PARAM]\nappear_delay_time=0\ndisappear_delay_time=0.5\nstart_alpha=0\nalpha_appear_time="
           "1\n");
    startEngine();
    cHintCloud cloud(m_screen.get());
    // With no wait and a one-second fade, 4 frames reach a fifth of 255. The disappearance then
    // fades down from that value at the same rate, so five frames bring 51 to 0.
    cloud.startAppear();
    frames(4);
    const float reached = cloud.getCurrentAlpha();
    EXPECT_NEAR(reached, 255.0f * 0.2f, 1.0f);
    cloud.startDisappear();
    frames();
    EXPECT_NEAR(cloud.getCurrentAlpha(), reached - 255.0f * 0.05f, 1.0f) << "no wait is left over";
    frames(4);
    EXPECT_FALSE(cloud.isVisible());
    EXPECT_FALSE(cloud.isRunning());
}

TEST_F(HintCloudTest, AStartAlphaOutsideTheByteRangeDoesNotWrap)
{
    timing("[APPEAR_DISAPPEAR_PARAM]\nappear_delay_time=0\nstart_alpha=-300\nalpha_appear_time=0.1\n");
    startEngine();
    cHintCloud cloud(m_screen.get());
    // The first frame's alpha is 0, not a wrapped byte. 4 frames (0.2 s) pass the 0.1 s fade, so
    // the alpha is then full.
    cloud.startAppear();
    frames();
    EXPECT_EQ(cloud.getVertexAlpha(0), 0) << "clamped, not wrapped";
    frames(3);
    EXPECT_EQ(cloud.getVertexAlpha(0), 255);
    EXPECT_FALSE(cloud.isRunning());
}
