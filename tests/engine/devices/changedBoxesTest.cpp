/*
 * Tests cChangedBoxes, which collects the screen regions changed in a frame. start sets the screen
 * size and clears the set; add merges each new box into the ones it touches, or nearly touches.
 * When the set is at maxBoxes, an extra box joins the box it grows least. When the boxes cover
 * most of the screen, the set switches to a whole-frame state. pixels turns a box into whole
 * pixels padded by one and clamped to the screen.
 */
#include "engine/devices/cChangedBoxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A box grows to cover each point added, so two corners define it.
cChangedBoxes::cBox box(float left, float top, float right, float bottom)
{
    cChangedBoxes::cBox b;
    b.add(left, top);
    b.add(right, bottom);
    return b;
}

// A screen large enough that no case here covers most of it.
cChangedBoxes onLargeScreen()
{
    cChangedBoxes boxes;
    boxes.start(100000, 100000);
    return boxes;
}

std::vector<std::vector<float>> corners(const cChangedBoxes& boxes)
{
    std::vector<std::vector<float>> out;
    for (const cChangedBoxes::cBox& b : boxes.boxes())
        out.push_back({b.left, b.top, b.right, b.bottom});
    // Sorting makes the comparison independent of the order the boxes are kept in.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ChangedBoxesTest, ChangesApartKeepTheirOwnBoxesAndNearOnesJoin)
{
    const struct {
        const char* name;
        std::vector<cChangedBoxes::cBox> added;
        std::vector<std::vector<float>> expected;
    } cases[] = {
        {"far apart", {box(0, 0, 10, 10), box(100, 0, 110, 10)}, {{0, 0, 10, 10}, {100, 0, 110, 10}}},
        {"overlapping", {box(0, 0, 10, 10), box(5, 5, 20, 20)}, {{0, 0, 20, 20}}},
        // Drawn a pixel wider each way, these two would share pixels.
        {"a pixel apart", {box(0, 0, 10, 10), box(11, 0, 20, 10)}, {{0, 0, 20, 10}}},
        // The third bridges the first two: all three are one box.
        {"bridged", {box(0, 0, 10, 10), box(30, 0, 40, 10), box(8, 2, 32, 4)}, {{0, 0, 40, 10}}},
        {"empty", {cChangedBoxes::cBox{}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cChangedBoxes boxes = onLargeScreen();
        for (const cChangedBoxes::cBox& b : c.added)
            boxes.add(b);
        EXPECT_EQ(corners(boxes), c.expected);
    }
}

TEST(ChangedBoxesTest, PastTheLastBoxAChangeJoinsTheBoxItGrowsLeast)
{
    cChangedBoxes boxes = onLargeScreen();
    for (size_t i = 0; i < cChangedBoxes::maxBoxes; ++i)
        boxes.add(box(float(100 * i), 0, float(100 * i + 10), 10));
    // Nearest the last box, which grows least by taking it.
    const float last = float(100 * (cChangedBoxes::maxBoxes - 1));
    // Each earlier box is 10 wide, with gaps of 90 between them. The new one is 20 past the last
    // box, so taking it widens that box from 10 to 40.
    boxes.add(box(last + 30, 0, last + 40, 10));
    ASSERT_EQ(boxes.boxes().size(), cChangedBoxes::maxBoxes);
    EXPECT_EQ(corners(boxes).back(), (std::vector<float>{last, 0, last + 40, 10}));
    // maxBoxes - 1 boxes of 10 by 10 give 100 each, and the widened last box gives 40 by 10 = 400.
    EXPECT_DOUBLE_EQ(boxes.area(), double(cChangedBoxes::maxBoxes - 1) * 100 + 400);
    boxes.start(800, 600);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(boxes.area(), 0.0);
}

TEST(ChangedBoxesTest, BoxesCoveringMostOfTheScreenMakeTheFrameWhole)
{
    cChangedBoxes boxes;
    boxes.start(100, 100);
    boxes.add(box(0, 0, 40, 100));
    EXPECT_FALSE(boxes.whole());
    boxes.add(box(60, 0, 75, 100));
    // 40 × 100 + 15 × 100 = 5500 of 10000 pixels crosses the threshold. The boxes are then
    // dropped, while the set still counts as changed.
    EXPECT_TRUE(boxes.whole()) << "55 % of the screen";
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_FALSE(boxes.empty());

    boxes.start(100, 100);
    boxes.addWholeScreen();
    EXPECT_TRUE(boxes.whole()) << "a change that may lie anywhere";
    boxes.start(100, 100);
    EXPECT_TRUE(boxes.empty());
}

TEST(ChangedBoxesTest, ABoxTakesTheWholePixelsItTouchesAndOneMoreWithinTheScreen)
{
    cChangedBoxes boxes;
    boxes.start(100, 50);
    const struct {
        cChangedBoxes::cBox box;
        platform::PixelBox pixels;
    } cases[] = {
        {box(10, 20, 30, 40), {9, 19, 22, 22}},     {box(10.5f, 20.25f, 29.5f, 39.75f), {9, 19, 22, 22}},
        {box(-5, -5, 3, 3), {0, 0, 4, 4}},          {box(95, 45, 120, 80), {94, 44, 6, 6}},
        {box(200, 200, 300, 300), {100, 50, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(boxes.pixels(c.box), c.pixels) << c.box.left << ", " << c.box.top;
}

} // namespace
