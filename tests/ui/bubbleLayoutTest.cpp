/*
 * Checks how bubble layout specs and layout sections are read, and how the bubble geometry slices
 * its texture and places its pieces around a pointer tip. Each geometry case reads one layout from
 * frameLayout into a cBubbleLayout and hands it to a cBubbleGeometry. It then sets the side,
 * pointer offset and content size directly on the geometry. The tests compare texture rectangles,
 * the frame origin and the screen cells against numbers worked out by hand from that 64 by 64
 * frame. The log test runs in a file-manager fixture so that the range warnings can be read back
 * from the game log.
 */
#include "engine/log/cLogManager.h"
#include "ui/cBubbleGeometry.h"
#include "ui/cBubbleLayout.h"
#include "uiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace uitest;

namespace {

// A 64 by 64 frame with a 10-pixel border, since the centre runs from 10 to 54. Its pointer strip
// covers 10 to 30 along each edge, each tip lies 20 pixels along its edge, and the layout's own
// pointer offset is a quarter.
const char* frameLayout = "picture=\"Menu/Cloud/cloud.png\"\ntexture_size=64,64\nrect_center=10,10,54,54\n"
                          "slice_pointer=30,30\noff_pointer_point_left=0,20\noff_pointer_point_right=64,20\n"
                          "off_pointer_point_top=20,0\noff_pointer_point_bottom=20,64\ntext_position=12,10\n"
                          "off_pointer=0.25\n";

// The assignments come after takeLayout, so they win over the layout's own values: t replaces the
// layout's off_pointer of 0.25, and the content defaults to 100 by 100.
cBubbleGeometry frameGeometry(int32_t side, float t, cPoint content = {100, 100})
{
    const auto ini = iniOf(std::string("[LAYOUT_0]\n") + frameLayout);
    cBubbleLayout layout;
    layout.read(*ini, L"LAYOUT_0");
    cBubbleGeometry g;
    g.takeLayout(layout);
    g.m_side = side;
    g.m_pointerOffset = t;
    g.m_contentSize = content;
    return g;
}

::testing::AssertionResult rectIs(const cRect& r, float l, float t, float right, float b)
{
    // Each corner coordinate is compared within 1e-4. A failure prints the rectangle actually
    // produced instead of a bare false.
    if (std::fabs(r.m_leftTop.x - l) > 1e-4f || std::fabs(r.m_leftTop.y - t) > 1e-4f ||
        std::fabs(r.m_rightBottom.x - right) > 1e-4f || std::fabs(r.m_rightBottom.y - b) > 1e-4f)
        return ::testing::AssertionFailure() << "(" << r.m_leftTop.x << "," << r.m_leftTop.y << ")-("
                                             << r.m_rightBottom.x << "," << r.m_rightBottom.y << ")";
    return ::testing::AssertionSuccess();
}

} // namespace

// A spec is a layout number, then an optional side letter, then an optional fraction. A missing
// fraction reads as -1, and a missing or unknown letter as bubbleSideNone. An unknown letter such
// as X or a lower-case r still lets the fraction after it be read. A fraction that does not parse,
// as in 1Rx, stays at -1.
TEST(BubbleLayoutTest, LayoutSpecsReadFromTheRight)
{
    const struct {
        const char* spec;
        uint32_t layout;
        int32_t side;
        float fraction;
    } cases[] = {
        {"", 0, bubbleSideNone, -1.0f},     {"0L", 0, bubbleSideLeft, -1.0f},   {"1R0.5", 1, bubbleSideRight, 0.5f},
        {"2T", 2, bubbleSideTop, -1.0f},    {"3B1", 3, bubbleSideBottom, 1.0f}, {"5X0.2", 5, bubbleSideNone, 0.2f},
        {"7", 7, bubbleSideNone, -1.0f},    {"R0.5", 0, bubbleSideNone, -1.0f}, // no number: nothing after it is read
        {"1Rx", 1, bubbleSideRight, -1.0f}, {"1r0.5", 1, bubbleSideNone, 0.5f}, // letters are upper case
    };
    for (const auto& c : cases) {
        const cLayoutSpec spec = cLayoutSpec::parse(cNarrowString(c.spec));
        EXPECT_EQ(spec.layout, c.layout) << c.spec;
        EXPECT_EQ(spec.side, c.side) << c.spec;
        EXPECT_FLOAT_EQ(spec.fraction, c.fraction) << c.spec;
    }
}

// readAll takes LAYOUT_0, LAYOUT_1 and so on, and stops at the first number that has no section. A
// gap at 2 therefore drops LAYOUT_3, and a list that starts at 1 gives nothing.
TEST(BubbleLayoutTest, LayoutsAreReadUpToTheFirstMissingNumber)
{
    EXPECT_EQ(cBubbleLayout::readAll(*iniOf("[LAYOUT_0]\nx=1\n[LAYOUT_1]\nx=1\n[LAYOUT_3]\nx=1\n")).size(), 2u);
    EXPECT_TRUE(cBubbleLayout::readAll(*iniOf("[LAYOUT_1]\npicture=a.png\n")).empty());
    EXPECT_TRUE(cBubbleLayout::readAll(*iniOf("")).empty());

    // The second layout holds only an off_pointer of 7. It shows that absent keys stay empty and
    // that the offset is clamped into 0..1.
    const auto layouts = cBubbleLayout::readAll(*iniOf(std::string("[LAYOUT_0]\n") + frameLayout +
                                                       "font=\"Fonts/main.vnf\"\nline_spacing=28\njustify=1\n"
                                                       "text_align_hor=RIGHT\n[LAYOUT_1]\noff_pointer=7\n"));
    ASSERT_EQ(layouts.size(), 2u);
    const cBubbleLayout& first = layouts[0];
    EXPECT_EQ(first.picture.str(), "Menu/Cloud/cloud.png");
    EXPECT_TRUE(rectIs(first.rectCenter, 10, 10, 54, 54));
    // The bottom tip comes from off_pointer_point_bottom=20,64.
    EXPECT_FLOAT_EQ(first.tipBottom.y, 64.0f);
    EXPECT_FLOAT_EQ(first.pointerOffset, 0.25f);
    EXPECT_EQ(first.font.str(), "Fonts/main.vnf");
    EXPECT_EQ(first.lineSpacing, 28u);
    EXPECT_TRUE(first.justify);
    EXPECT_EQ(first.alignHor.str(), "RIGHT");
    EXPECT_EQ(first.alignVer.str(), "OLD_STYLE") << "an absent alignment keeps its initial name";
    EXPECT_FLOAT_EQ(layouts[1].pointerOffset, 1.0f) << "limited to 0..1";
    EXPECT_TRUE(layouts[1].picture.empty());
}

class BubbleLayoutLogTest : public filetest::FileManagerTest {};

TEST_F(BubbleLayoutLogTest, APointerOffsetOutsideTheSideIsLoggedWithTheBoundUsed)
{
    const auto files = make();
    cLogManager logs;
    // The test reads game.log afterwards, so this channel is set up before any layout is read.
    logs.getChannel("game", true);
    const auto layouts = cBubbleLayout::readAll(
        *iniOf("[LAYOUT_0]\noff_pointer=7\n[LAYOUT_1]\noff_pointer=-2\n[LAYOUT_2]\noff_pointer=1\n"));
    ASSERT_EQ(layouts.size(), 3u);
    EXPECT_FLOAT_EQ(layouts[1].pointerOffset, 0.0f);
    const std::string log = filetest::readBytes(m_folder / "common/game.log");
    // Each warning names the key, the file, the section, the text as written and the bound that
    // replaced it: 7 becomes 1 and -2 becomes 0.
    EXPECT_NE(log.find("key \"off_pointer\" of test.ini [LAYOUT_0]: \"7\"; 1 is used"), std::string::npos) << log;
    EXPECT_NE(log.find("key \"off_pointer\" of test.ini [LAYOUT_1]: \"-2\"; 0 is used"), std::string::npos) << log;
    EXPECT_EQ(log.find("[LAYOUT_2]"), std::string::npos) << "the bound itself is fine";
}

// With no side, each plain edge is the part of its border after the pointer strip, so the top runs
// from 30 to 54. The corners are the 10 by 10 squares and the pointer piece is empty. With a side,
// the pointer piece is the 10..30 strip of that edge. pieceEdgeRest takes the same texture as that
// edge, because the edge is drawn in two parts around the pointer.
TEST(BubbleLayoutTest, SlicesComeFromTheirPartsOfTheTexture)
{
    const auto none = frameGeometry(bubbleSideNone, 0.0f).textureRects();
    EXPECT_TRUE(rectIs(none[cBubbleGeometry::pieceCenter], 10, 10, 54, 54));
    EXPECT_TRUE(rectIs(none[cBubbleGeometry::pieceTopLeft], 0, 0, 10, 10));
    EXPECT_TRUE(rectIs(none[cBubbleGeometry::pieceTop], 30, 0, 54, 10))
        << "the plain edge starts after the pointer strip";
    EXPECT_TRUE(rectIs(none[cBubbleGeometry::pieceLeft], 0, 30, 10, 54));
    EXPECT_TRUE(rectIs(none[cBubbleGeometry::pieceBottomRight], 54, 54, 64, 64));
    EXPECT_TRUE(rectIs(none[cBubbleGeometry::piecePointer], 0, 0, 0, 0));

    const struct {
        int32_t side;
        float l, t, r, b;
    } pointers[] = {
        {bubbleSideLeft, 0, 10, 10, 30},
        {bubbleSideRight, 54, 10, 64, 30},
        {bubbleSideTop, 10, 0, 30, 10},
        {bubbleSideBottom, 10, 54, 30, 64},
    };
    for (const auto& p : pointers) {
        const cBubbleGeometry g = frameGeometry(p.side, 0.0f);
        const auto rects = g.textureRects();
        EXPECT_TRUE(rectIs(rects[cBubbleGeometry::piecePointer], p.l, p.t, p.r, p.b)) << p.side;
        // pointerEdge gives the index of the edge piece on the pointer's side.
        const cRect& edge = rects[g.pointerEdge()];
        EXPECT_TRUE(rectIs(rects[cBubbleGeometry::pieceEdgeRest], edge.m_leftTop.x, edge.m_leftTop.y,
                           edge.m_rightBottom.x, edge.m_rightBottom.y))
            << p.side;
    }
}

// origin returns the frame corner that puts the pointer's tip on p. The free run a along the edge
// is (content 100 - strip 20) * t, and the tip lies 10 into its 20-pixel strip, so the strip
// starts at the 10-pixel corner plus a. The pointer cell is 10 deep, and its outer side meets p.
TEST(BubbleLayoutTest, TheTipOfThePointerIsAtThePosition)
{
    const cPoint p(300, 200);
    const struct {
        int32_t side;
        float t;
        float ox, oy; // the frame's top-left corner
        float pl, pt, pr, pb; // the pointer's cell
    } cases[] = {
        // Right, half-way: a = (100 - 20) * 0.5 = 40; o = p - (100 - 44 + 64, 40 + 20).
        {bubbleSideRight, 0.5f, 180, 140, 290, 190, 300, 210},
        // Left at the start of its edge: o = p - (0, 20).
        {bubbleSideLeft, 0.0f, 300, 180, 300, 190, 310, 210},
        // Top at the end: a = 80; o = p - (80 + 20, 0).
        {bubbleSideTop, 1.0f, 200, 200, 290, 200, 310, 210},
        // Bottom at a quarter: a = 20; o = p - (20 + 20, 100 - 44 + 64).
        {bubbleSideBottom, 0.25f, 260, 80, 290, 190, 310, 200},
        // No pointer: the position is the frame's corner.
        {bubbleSideNone, 0.5f, 300, 200, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const cBubbleGeometry g = frameGeometry(c.side, c.t);
        const cPoint o = g.origin(p);
        EXPECT_FLOAT_EQ(o.x, c.ox) << c.side;
        EXPECT_FLOAT_EQ(o.y, c.oy) << c.side;
        const auto cells = g.cells(p);
        // With no side there is no pointer to place, so its cell is not checked.
        if (c.side != bubbleSideNone) {
            EXPECT_TRUE(rectIs(cells[cBubbleGeometry::piecePointer], c.pl, c.pt, c.pr, c.pb)) << c.side;
        }
    }
}

// For the right pointer at half-way, the corners keep their 10-pixel texture size and the centre
// stretches to the content. The right edge is split into the run before the pointer (150..190),
// the pointer (190..210) and the rest (210..250).
TEST(BubbleLayoutTest, TheFrameStretchesAroundTheContentAndThePointerEdgeIsCutInThree)
{
    const cBubbleGeometry g = frameGeometry(bubbleSideRight, 0.5f);
    const auto cells = g.cells({300, 200});
    // o = (180, 140): a 10-pixel border around 100 x 100 makes a 120 x 120 frame.
    EXPECT_TRUE(rectIs(cells[cBubbleGeometry::pieceTopLeft], 180, 140, 190, 150));
    EXPECT_TRUE(rectIs(cells[cBubbleGeometry::pieceCenter], 190, 150, 290, 250));
    EXPECT_TRUE(rectIs(cells[cBubbleGeometry::pieceBottomRight], 290, 250, 300, 260));
    EXPECT_TRUE(rectIs(cells[cBubbleGeometry::pieceLeft], 180, 150, 190, 250)) << "the other edges stay whole";
    EXPECT_TRUE(rectIs(cells[cBubbleGeometry::pieceEdgeRest], 290, 150, 300, 190));
    EXPECT_TRUE(rectIs(cells[cBubbleGeometry::piecePointer], 290, 190, 300, 210));
    EXPECT_TRUE(rectIs(cells[cBubbleGeometry::pieceRight], 290, 210, 300, 250));
}
