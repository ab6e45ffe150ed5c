/*
 * Checks that cVisibleTexels, once reset to a size and filled through write(), answers within()
 * with the tightest box around texels whose top byte (alpha) is not zero, clipped to the texture
 * and to the box asked about. The first test traces a few chosen texels and rewrites them; the
 * second compares boxes across the whole texture against a brute-force scan of the same pixels,
 * and checks that anyWithin() agrees.
 */
#include "platform/gpu/cVisibleTexels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using platform::PixelBox;

TEST(VisibleTexelsTest, TheBoxHoldsEveryTexelOfAlphaOtherThanZeroWithinTheOneAskedAbout)
{
    // Wider than two words a row, so texels lie on each side of the words' edges.
    platform::cVisibleTexels texels;
    texels.reset(160, 8);
    // Only the top byte counts: 0x00FFFFFF stays invisible despite its full colour, while
    // 0x01000000 at (63,1) counts with the smallest alpha above zero.
    std::vector<uint32_t> block(size_t(160) * 8, 0x00FFFFFFu); // white, but wholly transparent
    block[1 * 160 + 63] = 0x01000000u;
    block[2 * 160 + 64] = 0xFF000000u;
    block[5 * 160 + 130] = 0x80FF0000u;
    texels.write(0, 0, 160, 8, block.data(), 160);
    // An empty answer keeps the asked box's left and top with zero size; otherwise the whole
    // texture, for example, gives left 63, top 1, width 130 - 63 + 1 = 68 and height 5 - 1 + 1 =
    // 5.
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
    // Pitch 2 over a 2x2 block puts corner[0] at (150,6) and leaves the other three texels
    // transparent, so with (63,1) and (64,2) cleared the box runs from (130,5) to (150,6): width
    // 21, height 2.
    texels.write(150, 6, 2, 2, corner, 2);
    EXPECT_EQ(texels.within({0, 0, 160, 8}), (PixelBox{130, 5, 21, 2}));
    // reset() forgets every texel already written, so a full query comes back empty.
    texels.reset(160, 8);
    EXPECT_EQ(texels.within({0, 0, 160, 8}).width, 0);
}

TEST(VisibleTexelsTest, EveryBoxAskedAboutAScatterIsTheOneLookingAtEachTexelGives)
{
    // Texels on and beside the words' edges, in rows far apart and next to one another.
    const uint32_t width = 150, height = 12;
    std::vector<uint32_t> block(size_t(width) * height, 0);
    for (const auto& [x, y] :
         {std::pair{0u, 4u}, {63u, 0u}, {64u, 7u}, {5u, 9u}, {127u, 3u}, {128u, 3u}, {149u, 11u}, {70u, 5u}, {40u, 6u}})
        block[size_t(y) * width + x] = 0xFF000000u;
    platform::cVisibleTexels texels;
    texels.reset(width, height);
    texels.write(0, 0, width, height, block.data(), width);
    const auto looked = [&](const PixelBox& box) {
        // A maxX of -1 marks that nothing visible has been found yet.
        int32_t minX = 0, minY = 0, maxX = -1, maxY = -1;
        // The scan clips the box to the texture, the same clipping within() is expected to do.
        for (int32_t y = std::max(box.top, 0); y < std::min(box.top + box.height, int32_t(height)); ++y)
            for (int32_t x = std::max(box.left, 0); x < std::min(box.left + box.width, int32_t(width)); ++x)
                if (block[size_t(y) * width + size_t(x)] >> 24) {
                    minX = maxX < 0 ? x : std::min(minX, x), maxX = std::max(maxX, x);
                    // Rows are scanned downward in increasing y, so the first hit fixes minY and
                    // each later hit moves maxY.
                    minY = maxY < 0 ? y : minY, maxY = y;
                }
        return maxX < 0 ? PixelBox{box.left, box.top, 0, 0} : PixelBox{minX, minY, maxX - minX + 1, maxY - minY + 1};
    };
    // Steps of 2, 3, 7 and 11 keep the number of boxes small while starting them one texel above
    // and left of the texture and ending them one past its far sides.
    for (int32_t top = -1; top < int32_t(height); top += 2)
        for (int32_t bottom = top + 1; bottom <= int32_t(height) + 1; bottom += 3)
            for (int32_t left = -1; left < int32_t(width); left += 7)
                for (int32_t right = left + 1; right <= int32_t(width) + 1; right += 11) {
                    const PixelBox asked{left, top, right - left, bottom - top};
                    const PixelBox expected = looked(asked);
                    ASSERT_EQ(texels.within(asked), expected) << left << ", " << top << ", " << right << ", " << bottom;
                    // The same box asked twice must give the same answer, so a query may not
                    // change what later queries see.
                    ASSERT_EQ(texels.within(asked), expected) << "asked again";
                    ASSERT_EQ(texels.anyWithin(asked), expected.width != 0);
                }
}

} // namespace
