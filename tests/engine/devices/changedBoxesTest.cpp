#include "engine/devices/cChangedBoxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

cChangedBoxes::cBox box(float left, float top, float right, float bottom)
{
    cChangedBoxes::cBox b;
    b.add(left, top);
    b.add(right, bottom);
    return b;
}

std::vector<std::vector<float>> corners(const cChangedBoxes& boxes)
{
    std::vector<std::vector<float>> out;
    for (const cChangedBoxes::cBox& b : boxes.boxes())
        out.push_back({b.left, b.top, b.right, b.bottom});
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
        cChangedBoxes boxes;
        for (const cChangedBoxes::cBox& b : c.added)
            boxes.add(b);
        EXPECT_EQ(corners(boxes), c.expected);
    }
}

TEST(ChangedBoxesTest, PastTheLastBoxAChangeJoinsTheBoxItGrowsLeast)
{
    cChangedBoxes boxes;
    for (size_t i = 0; i < cChangedBoxes::maxBoxes; ++i)
        boxes.add(box(float(100 * i), 0, float(100 * i + 10), 10));
    // Nearest the last box, which grows least by taking it.
    const float last = float(100 * (cChangedBoxes::maxBoxes - 1));
    boxes.add(box(last + 30, 0, last + 40, 10));
    ASSERT_EQ(boxes.boxes().size(), cChangedBoxes::maxBoxes);
    EXPECT_EQ(corners(boxes).back(), (std::vector<float>{last, 0, last + 40, 10}));
    EXPECT_DOUBLE_EQ(boxes.area(), double(cChangedBoxes::maxBoxes - 1) * 100 + 400);
    boxes.clear();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(boxes.area(), 0.0);
}

} // namespace
