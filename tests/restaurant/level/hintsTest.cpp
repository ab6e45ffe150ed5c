/*
 * Tests that a hints config becomes one layer per numbered hint, with each layer's arrows turned,
 * each hint placed in depth, and one hint fading into the next. Each test writes a config text and
 * builds cHints for level 1 through makeHints. It then drives the hints frame by frame with
 * update, while settle counts the frames until the transition rests. The fixture owns the cHints
 * and drops it before the base teardown.
 */
#include "engine/scene/depthBands.h"
#include "levelFixture.h"

#include "restaurant/level/cHintLayer.h"
#include "restaurant/level/cHints.h"
#include "ui/cPicture.h"

using namespace leveltest;

namespace {

// Only three hints count here because HINT_4 is absent, so HINT_5 after it is never read; HINT_2
// has only its second arrow, and the arrow directions mix upper and lower case.
const char* const threeHints = R"([ARROW]
picture="Game/Interface/Hints/arrow.dds"
anim_length=1
anim_frame_count=4
anim_looped=1
[HINT_1]
picture="Game/Interface/Hints/hint_1.dds"
position=100,100
[HINT_1_ARROW_1]
position=150,150
direction=UP
[HINT_1_ARROW_2]
position=160,150
direction=left
[HINT_2]
position=200,100
[HINT_2_ARROW_2]
position=250,150
direction=RIGHT
[HINT_3]
position=300,100
[HINT_5]
position=500,100
)";

class HintsTest : public LevelTest {
protected:
    // Writes the text as the hints config of level 1 and builds the set from it; a second call
    // replaces the earlier set.
    cHints& makeHints(const std::string& text)
    {
        writeConfig("Config/hints_1.ini", text);
        m_hints = std::make_unique<cHints>(nullptr, 1);
        return *m_hints;
    }
    // Frames until the transition rests, at most `limit`.
    int settle(cHints& hints, int limit = 100)
    {
        int count = 0;
        // A do-while always runs at least one update, so a set with nothing to move settles in
        // exactly 1 frame.
        do {
            hints.update();
            ++count;
        } while (hints.isTransitionActive() && count < limit);
        return count;
    }
    void TearDown() override
    {
        m_hints.reset();
        LevelTest::TearDown();
    }
    std::unique_ptr<cHints> m_hints;
};

TEST_F(HintsTest, ListEndsAtTheFirstHintWithoutPosition)
{
    cHints& hints = makeHints(threeHints);
    ASSERT_EQ(hints.getHintCount(), 3);
    const cHintLayer& first = *hints.getLayer(0);
    ASSERT_TRUE(first.getFirstArrow() && first.getSecondArrow());
    // UP turns the arrow to 180 degrees and RIGHT to 270, while lower-case "left" is not
    // recognized and leaves the rotation at 0.
    EXPECT_FLOAT_EQ(first.getFirstArrow()->getRotation(), 180.0f);
    EXPECT_FLOAT_EQ(first.getSecondArrow()->getRotation(), 0.0f) << "directions are case-sensitive";
    EXPECT_FALSE(hints.getLayer(1)->getFirstArrow());
    EXPECT_FLOAT_EQ(hints.getLayer(1)->getSecondArrow()->getRotation(), 270.0f);
    // Every hint in the hints band, under the panels: the picture at its
    // foot, the arrows just above.
    EXPECT_FLOAT_EQ(hints.getLayer(2)->getPicture()->getDepth(), depthband::kHints + 1.0f);
    EXPECT_FLOAT_EQ(first.getSecondArrow()->getDepth(), depthband::kHints + 3.0f);
    EXPECT_LT(first.getSecondArrow()->getDepth(), depthband::kPanels);
    EXPECT_FALSE(first.isVisible());
}

TEST_F(HintsTest, EachHintFadesOutBeforeTheNextFadesIn)
{
    // At 0.02 seconds a frame, a fade-in of at least 8 frames lasts at least 0.16 seconds.
    m_timer.step = 0.02f;
    cHints& hints = makeHints(threeHints);
    hints.nextHint();
    const int in = settle(hints);
    EXPECT_GE(in, 8);
    const cHintLayer& first = *hints.getLayer(0);
    EXPECT_TRUE(first.isVisible());
    EXPECT_FLOAT_EQ(first.getAlpha(), 255.0f);
    EXPECT_FLOAT_EQ(first.getScale(), 1.0f);

    hints.nextHint();
    const cHintLayer& second = *hints.getLayer(1);
    bool overlap = false;
    // The loop stops after 100 frames, so a transition that never rests still ends the test.
    for (int i = 0; i < 100 && hints.isTransitionActive(); ++i) {
        hints.update();
        overlap = overlap || (first.isVisible() && second.isVisible());
    }
    EXPECT_FALSE(overlap);
    EXPECT_FALSE(first.isVisible());
    EXPECT_FLOAT_EQ(first.getScale(), cHintLayer::largeScale);
    EXPECT_TRUE(second.isVisible());

    // Skipping moves the index from 1 to 2 without a transition; the next call takes it to 3, past
    // the three hints, and the second layer stays up.
    hints.skipHint();
    EXPECT_TRUE(second.isVisible()) << "skipping changes nothing visible";
    hints.nextHint();
    settle(hints);
    EXPECT_EQ(hints.getCurrentIndex(), 3);
    EXPECT_TRUE(second.isVisible()) << "only the hint before the new index is looked at";
}

TEST_F(HintsTest, EmptySetAndIndexesBeyondEndRestAtOnce)
{
    // The only hint has no position, so the list ends before it and every call falls beyond the
    // end of an empty set.
    cHints& hints = makeHints("[HINT_1]\npicture=\"a.dds\"\n");
    EXPECT_EQ(hints.getHintCount(), 0);
    hints.nextHint();
    hints.showCurrent();
    hints.hideCurrent();
    EXPECT_EQ(settle(hints), 1);
}

TEST_F(HintsTest, ArrowsAnimateWhileHidden)
{
    cHints& hints = makeHints(threeHints);
    const cPicture& arrow = *hints.getLayer(0)->getFirstArrow();
    // The arrow's animation time advances on each update even while its layer is hidden.
    const float before = arrow.getLayerTime(0);
    hints.update();
    EXPECT_GT(arrow.getLayerTime(0), before);
    EXPECT_FALSE(hints.getLayer(0)->isVisible());
}

} // namespace
