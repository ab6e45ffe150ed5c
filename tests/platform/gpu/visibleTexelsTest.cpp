#include "platform/gpu/cVisibleTexels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::PixelBox;

TEST(VisibleTexelsTest, TheBoxHoldsEveryTexelOfAlphaOtherThanZeroWithinTheOneAskedAbout)
{
    // Wider than two words a row, so texels lie on each side of the words' edges.
    platform::cVisibleTexels texels;
    texels.reset(160, 8);
    std::vector<uint32_t> block(size_t(160) * 8, 0x00FFFFFFu); // white, but wholly transparent
    block[1 * 160 + 63] = 0x01000000u;
    block[2 * 160 + 64] = 0xFF000000u;
    block[5 * 160 + 130] = 0x80FF0000u;
    texels.write(0, 0, 160, 8, block.data(), 160);
    const struct {
        PixelBox asked, seen;
    } cases[] = {
        {{0, 0, 160, 8}, {63, 1, 68, 5}},
        {{0, 0, 64, 8}, {63, 1, 1, 1}},
        {{64, 0, 96, 8}, {64, 2, 67, 4}},
        {{65, 0, 66, 8}, {130, 5, 1, 1}},
        {{0, 3, 128, 5}, {0, 3, 0, 0}},
        {{131, 0, 29, 8}, {131, 0, 0, 0}},
        // Partly outside the texture: only what lies within it is looked at.
        {{100, -4, 500, 500}, {130, 5, 1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texels.within(c.asked), c.seen) << c.asked.left << ", " << c.asked.top;

    // Written again transparent, and a block written at an offset with its own pitch.
    const uint32_t clear[2] = {0, 0};
    texels.write(63, 1, 2, 1, clear, 2);
    texels.write(64, 2, 1, 1, clear, 1);
    const uint32_t corner[4] = {0xFF000000u, 0, 0, 0};
    texels.write(150, 6, 2, 2, corner, 2);
    EXPECT_EQ(texels.within({0, 0, 160, 8}), (PixelBox{130, 5, 21, 2}));
    texels.reset(160, 8);
    EXPECT_EQ(texels.within({0, 0, 160, 8}).width, 0);
}

} // namespace
