#include "engine/redraw/cChangedBoxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using platform::PixelBox;

cFloatBox box(float left, float top, float right, float bottom)
{
    cFloatBox b;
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

// Left, top, right, bottom of each box in pixels, sorted.
std::vector<std::vector<int32_t>> corners(const cChangedBoxes& boxes)
{
    std::vector<std::vector<int32_t>> out;
    for (const PixelBox& b : boxes.boxes())
        out.push_back({b.left, b.top, b.left + b.width, b.top + b.height});
    std::sort(out.begin(), out.end());
    return out;
}

bool sharePixels(const PixelBox& a, const PixelBox& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// Every pixel of every added box is in exactly one box.
void expectCoveredOnce(const cChangedBoxes& boxes, const std::vector<cFloatBox>& added)
{
    const std::span<const PixelBox> all = boxes.boxes();
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(sharePixels(all[i], all[j])) << "boxes " << i << " and " << j;
    for (const cFloatBox& b : added) {
        const PixelBox p = boxes.pixels(b);
        for (int32_t y = p.top; y < p.top + p.height; ++y)
            for (int32_t x = p.left; x < p.left + p.width; ++x)
                ASSERT_TRUE(std::any_of(all.begin(), all.end(),
                                        [&](const PixelBox& q) {
                                            return x >= q.left && x < q.left + q.width && y >= q.top &&
                                                   y < q.top + q.height;
                                        }))
                    << x << ", " << y;
    }
}

TEST(ChangedBoxesTest, BoxesShareNoPixelsAndJoinOnlyWhereTheGapCostsLessThanABox)
{
    const struct {
        const char* name;
        std::vector<cFloatBox> added;
        std::vector<std::vector<int32_t>> expected;
    } cases[] = {
        // Corners between pixel centres, as a sprite's lie: the box is the sprite's pixels.
        {"far apart",
         {box(9.5f, 9.5f, 19.5f, 19.5f), box(99.5f, 9.5f, 109.5f, 19.5f)},
         {{10, 10, 20, 20}, {100, 10, 110, 20}}},
        {"overlapping, little between",
         {box(9.5f, 9.5f, 19.5f, 19.5f), box(14.5f, 14.5f, 29.5f, 29.5f)},
         {{10, 10, 30, 30}}},
        // Side by side, their pixels meet but do not overlap: each keeps its own.
        {"touching",
         {box(9.5f, 9.5f, 19.5f, 19.5f), box(19.5f, 9.5f, 29.5f, 19.5f)},
         {{10, 10, 20, 20}, {20, 10, 30, 20}}},
        {"inside", {box(9.5f, 9.5f, 99.5f, 99.5f), box(19.5f, 19.5f, 29.5f, 29.5f)}, {{10, 10, 100, 100}}},
        {"around", {box(19.5f, 19.5f, 29.5f, 29.5f), box(9.5f, 9.5f, 99.5f, 99.5f)}, {{10, 10, 100, 100}}},
        // Two long bars crossing: joined they would take 200 x 200 pixels for some 800.
        {"crossing bars",
         {box(-0.5f, 99.5f, 199.5f, 101.5f), box(99.5f, -0.5f, 101.5f, 199.5f)},
         {{0, 100, 200, 102}, {100, 0, 102, 100}, {100, 102, 102, 200}}},
        {"empty", {cFloatBox{}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cChangedBoxes boxes = onLargeScreen();
        for (const cFloatBox& b : c.added)
            boxes.add(b);
        EXPECT_EQ(corners(boxes), c.expected);
        expectCoveredOnce(boxes, c.added);
    }
}

TEST(ChangedBoxesTest, ManyChangesStayWithinTheBoxesAndCovered)
{
    // A crowd of small overlapping changes, as sprites walking past one another give, and
    // changes far apart past the last box.
    std::vector<cFloatBox> added;
    for (int i = 0; i < 40; ++i) {
        const float x = float((i * 37) % 300), y = float((i * 53) % 200);
        added.push_back(box(x, y, x + 20 + float(i % 7) * 10, y + 60 - float(i % 5) * 10));
    }
    for (int i = 0; i < 30; ++i)
        added.push_back(box(float(1000 + 200 * i), 500, float(1010 + 200 * i), 510));
    // And a scatter of boxes of every size, near, touching and across one another.
    uint32_t seed = 12345;
    const auto next = [&](uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return float((seed >> 8) % range);
    };
    for (int i = 0; i < 300; ++i) {
        const float x = next(3000) + 0.5f, y = next(2000) + 0.5f;
        added.push_back(box(x, y, x + next(i % 10 ? 40 : 400), y + next(i % 7 ? 40 : 300)));
    }
    cChangedBoxes boxes = onLargeScreen();
    for (const cFloatBox& b : added)
        boxes.add(b);
    EXPECT_FALSE(boxes.whole());
    EXPECT_LE(boxes.boxes().size(), cChangedBoxes::maxBoxes);
    expectCoveredOnce(boxes, added);

    boxes.start(800, 600);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(boxes.area(), 0u);
}

TEST(ChangedBoxesTest, PastTheLastBoxTheTwoBoxesThatGrowLeastAreJoined)
{
    cChangedBoxes boxes = onLargeScreen();
    for (size_t i = 0; i < cChangedBoxes::maxBoxes; ++i)
        boxes.add(box(float(100 * i) - 0.5f, -0.5f, float(100 * i) + 9.5f, 9.5f));
    // 30 pixels past the last box, nearer it than any two others lie.
    const int32_t last = int32_t(100 * (cChangedBoxes::maxBoxes - 1));
    boxes.add(box(float(last) + 39.5f, -0.5f, float(last) + 49.5f, 9.5f));
    ASSERT_EQ(boxes.boxes().size(), cChangedBoxes::maxBoxes);
    EXPECT_EQ(corners(boxes).back(), (std::vector<int32_t>{last, 0, last + 50, 10}));
}

// The pixels in the region counted by how many boxes hold them.
std::vector<uint8_t> heldCount(std::span<const PixelBox> held, int32_t width, int32_t height)
{
    std::vector<uint8_t> count(size_t(width) * size_t(height), 0);
    for (const PixelBox& b : held)
        for (int32_t y = std::max(b.top, 0); y < std::min(b.top + b.height, height); ++y)
            for (int32_t x = std::max(b.left, 0); x < std::min(b.left + b.width, width); ++x)
                ++count[size_t(y) * size_t(width) + size_t(x)];
    return count;
}

// The boxes share no pixel and hold every pixel added, in a region that holds them all.
void expectCoverAndShareNone(const cChangedBoxes& boxes, const std::vector<PixelBox>& added, int32_t width,
                             int32_t height)
{
    const std::vector<uint8_t> in = heldCount(added, width, height);
    const std::vector<uint8_t> out = heldCount(boxes.boxes(), width, height);
    for (size_t at = 0; at < in.size(); ++at) {
        ASSERT_LE(out[at], 1) << "shared: " << at % size_t(width) << ", " << at / size_t(width);
        ASSERT_TRUE(in[at] == 0 || out[at] == 1) << "uncovered: " << at % size_t(width) << ", " << at / size_t(width);
    }
}

cFloatBox ofPixels(const PixelBox& p)
{
    return box(float(p.left) - 0.5f, float(p.top) - 0.5f, float(p.left + p.width) - 0.5f,
               float(p.top + p.height) - 0.5f);
}

TEST(ChangedBoxesTest, SettlingEndsWithinItsBoundAndCoversEveryChange)
{
    // A frame that once never settled: with the boxes full, a box cut around another was joined
    // back with a strip of itself and cut the same way again, forever.
    {
        const std::vector<PixelBox> frame = {
            {186, 575, 97, 25},  {195, 554, 27, 21},  {591, 341, 72, 9},   {51, 14, 58, 69},   {293, 431, 28, 65},
            {534, 398, 72, 61},  {652, 221, 91, 54},  {678, 116, 91, 103}, {151, 556, 9, 44},  {86, 564, 26, 36},
            {743, 266, 47, 9},   {710, 275, 80, 99},  {293, 331, 89, 94},  {52, 145, 42, 30},  {690, 377, 47, 8},
            {418, 180, 35, 112}, {395, 486, 11, 110}, {509, 72, 54, 43},   {109, 278, 78, 32}, {704, 475, 96, 125},
            {382, 331, 12, 14},  {317, 236, 77, 95},  {88, 118, 80, 14},   {249, 372, 53, 114}};
        cChangedBoxes boxes;
        boxes.start(800, 600);
        for (const PixelBox& p : frame) {
            boxes.add(ofPixels(p));
            EXPECT_LE(boxes.passes(), cChangedBoxes::maxPasses);
        }
        ASSERT_FALSE(boxes.whole());
        EXPECT_LE(boxes.boxes().size(), cChangedBoxes::maxBoxes);
        expectCoverAndShareNone(boxes, frame, 800, 600);
    }

    // Thousands of crowds of changes in a small corner of a screen too large to be covered
    // most: at the box limit from their twenty-fourth change on, and far past it.
    constexpr int32_t width = 160, height = 120;
    uint32_t seed = 70;
    const auto next = [&](uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return int32_t((seed >> 8) % range);
    };
    size_t mostPasses = 0;
    for (int set = 0; set < 2000; ++set) {
        SCOPED_TRACE(set);
        cChangedBoxes boxes = onLargeScreen();
        std::vector<PixelBox> added;
        const int count = 24 + next(40);
        for (int i = 0; i < count; ++i) {
            const int32_t size = i % 4 ? 12 : 48;
            const PixelBox p = {next(width) - 8, next(height) - 8, 1 + next(size), 1 + next(size)};
            added.push_back(p);
            boxes.add(ofPixels(p));
            mostPasses = std::max(mostPasses, boxes.passes());
            ASSERT_LE(boxes.passes(), cChangedBoxes::maxPasses);
            if ((i == 23 && set % 4 == 0) || i == count - 1)
                expectCoverAndShareNone(boxes, added, width, height);
        }
        ASSERT_FALSE(boxes.whole());
        ASSERT_LE(boxes.boxes().size(), cChangedBoxes::maxBoxes);
    }
    EXPECT_GT(mostPasses, cChangedBoxes::maxBoxes) << "the sets reach the limit";
}

TEST(ChangedBoxesTest, BoxesCoveringMostOfTheScreenMakeTheFrameWhole)
{
    cChangedBoxes boxes;
    boxes.start(100, 100);
    boxes.add(box(-0.5f, -0.5f, 39.5f, 99.5f));
    EXPECT_FALSE(boxes.whole());
    EXPECT_EQ(boxes.area(), 40u * 100u);
    boxes.add(box(59.5f, -0.5f, 74.5f, 99.5f));
    EXPECT_TRUE(boxes.whole()) << "55 % of the screen";
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_FALSE(boxes.empty());

    boxes.start(100, 100);
    boxes.addWholeScreen();
    EXPECT_TRUE(boxes.whole()) << "a change that may lie anywhere";
    boxes.start(100, 100);
    EXPECT_TRUE(boxes.empty());
}

TEST(ChangedBoxesTest, ABoxTakesThePixelsWhoseCentresItHoldsWithinTheScreen)
{
    cChangedBoxes boxes;
    boxes.start(100, 50);
    const struct {
        cFloatBox box;
        PixelBox pixels;
        PixelBox asLines;
    } cases[] = {
        // Pixel centres lie on whole coordinates: one on an edge may be covered.
        {box(10, 20, 30, 40), {10, 20, 21, 21}, {9, 19, 23, 23}},
        {box(9.5f, 19.5f, 29.5f, 39.5f), {10, 20, 20, 20}, {9, 19, 22, 22}},
        {box(10.5f, 20.25f, 29.5f, 39.75f), {11, 21, 19, 19}, {10, 20, 21, 21}},
        // Within the driver's rounding of corners, a centre counts as held.
        {box(9.995f, 20.005f, 9.995f, 20.005f), {10, 20, 1, 1}, {9, 19, 3, 3}},
        {box(10.1f, 20.1f, 10.9f, 20.9f), {11, 21, 0, 0}, {10, 20, 2, 2}},
        {box(-5, -5, 3, 3), {0, 0, 4, 4}, {0, 0, 5, 5}},
        {box(95, 45, 120, 80), {95, 45, 5, 5}, {94, 44, 6, 6}},
        {box(200, 200, 300, 300), {100, 50, 0, 0}, {100, 50, 0, 0}},
    };
    for (const auto& c : cases) {
        boxes.setLines(false);
        EXPECT_EQ(boxes.pixels(c.box), c.pixels) << c.box.left << ", " << c.box.top;
        boxes.setLines(true);
        EXPECT_EQ(boxes.pixels(c.box), c.asLines) << c.box.left << ", " << c.box.top << " as lines";
    }
    boxes.setLines(false);
    boxes.add(box(200, 200, 300, 300));
    EXPECT_TRUE(boxes.empty()) << "off the screen";
}

} // namespace
