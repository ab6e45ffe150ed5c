/*
 * Checks cPictureScaler against a reference linear stretch with clamped edges. For each stretch
 * the scaler is prepared for a picture size and a screen box; then for any part of that box,
 * reads() names the picture pixels it needs and scale() turns just those, given top row first or
 * bottom row first, into the part's screen pixels. The whole box must stay within one step per
 * channel of the reference, and each part must match the whole box's pixels exactly.
 */
#include "platform/present/cPictureScaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using platform::PixelBox;

// A picture's size and the box on the screen it is stretched onto.
struct Stretch {
    uint32_t pictureWidth, pictureHeight;
    PixelBox on;
};

std::vector<uint32_t> noisyPicture(uint32_t width, uint32_t height)
{
    std::vector<uint32_t> pixels(size_t(width) * height);
    // A linear congruential sequence from a fixed seed gives a repeatable picture whose four bytes
    // all vary, so every channel is exercised.
    uint32_t seed = 12345;
    for (uint32_t& p : pixels)
        p = seed = seed * 1664525u + 1013904223u;
    return pixels;
}

// The linear filter with edges clamped, in real numbers.
uint32_t filtered(const std::vector<uint32_t>& picture, const Stretch& s, int32_t x, int32_t y)
{
    // Pixel centres are matched: with 80 picture columns on 128, screen x = on.left gives u = 0.5
    // * 80 / 128 - 0.5 = -0.1875, so floor is -1 and both taps clamp to column 0, with fx =
    // 0.8125.
    const double u = (x - s.on.left + 0.5) * s.pictureWidth / s.on.width - 0.5;
    const double v = (y - s.on.top + 0.5) * s.pictureHeight / s.on.height - 0.5;
    const auto clampTo = [](double i, uint32_t side) { return uint32_t(std::clamp(i, 0.0, double(side - 1))); };
    const uint32_t x0 = clampTo(std::floor(u), s.pictureWidth), x1 = clampTo(std::floor(u) + 1, s.pictureWidth);
    const uint32_t y0 = clampTo(std::floor(v), s.pictureHeight), y1 = clampTo(std::floor(v) + 1, s.pictureHeight);
    const double fx = u - std::floor(u), fy = v - std::floor(v);
    uint32_t out = 0;
    // Each byte is filtered and rounded on its own, so no channel carries into the next.
    for (int shift = 0; shift < 32; shift += 8) {
        const auto c = [&](uint32_t px, uint32_t py) {
            return double(picture[py * s.pictureWidth + px] >> shift & 0xFF);
        };
        const double top = c(x0, y0) * (1 - fx) + c(x1, y0) * fx, bottom = c(x0, y1) * (1 - fx) + c(x1, y1) * fx;
        out |= uint32_t(std::lround(top * (1 - fy) + bottom * fy)) << shift;
    }
    return out;
}

int channelDifference(uint32_t a, uint32_t b)
{
    // The result is the largest difference in any single byte.
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    return most;
}

TEST(PictureScalerTest, AnyBoxComesOutAsThatPartOfTheWholeLinearStretch)
{
    // on.left and on.top place the stretch on the screen; in the first case 128 / 80 = 96 / 60 =
    // 1.6, and the four rows above it lie outside.
    const Stretch stretches[] = {
        {80, 60, {0, 4, 128, 96}}, // grown by 1.6, letterboxed
        {10, 8, {3, 0, 33, 25}}, // grown by an odd amount
        {12, 10, {0, 0, 7, 5}}, // shrunk
        {16, 9, {0, 0, 16, 9}}, // as it is
    };
    for (const Stretch& s : stretches) {
        SCOPED_TRACE(::testing::Message()
                     << s.pictureWidth << "x" << s.pictureHeight << " on " << s.on.width << "x" << s.on.height);
        const std::vector<uint32_t> picture = noisyPicture(s.pictureWidth, s.pictureHeight);
        platform::cPictureScaler scaler;
        scaler.prepare(s.pictureWidth, s.pictureHeight, s.on);
        ASSERT_TRUE(scaler.preparedFor(s.pictureWidth, s.pictureHeight, s.on));
        const auto stretched = [&](const PixelBox& box, bool rowsFromBottom) {
            // reads() must stay within the picture even for parts on the stretch's edges, where
            // the filter clamps.
            const PixelBox read = scaler.reads(box);
            EXPECT_GE(read.left, 0);
            EXPECT_GE(read.top, 0);
            EXPECT_LE(read.left + read.width, int32_t(s.pictureWidth));
            EXPECT_LE(read.top + read.height, int32_t(s.pictureHeight));
            // Only what reads() names is handed over, bottom row first if asked.
            std::vector<uint32_t> given;
            for (int32_t y = 0; y < read.height; ++y) {
                const int32_t row = rowsFromBottom ? read.top + read.height - 1 - y : read.top + y;
                const uint32_t* from = picture.data() + size_t(row) * s.pictureWidth + size_t(read.left);
                given.insert(given.end(), from, from + read.width);
            }
            // With rows from the bottom, the stored rows run upward, so scale() gets the last
            // stored row, the top of the read region, and a pitch of minus one row.
            const uint32_t* first = rowsFromBottom ? given.data() + size_t(read.height - 1) * read.width : given.data();
            std::vector<uint32_t> out(size_t(box.width) * box.height);
            scaler.scale(box, first, rowsFromBottom ? -ptrdiff_t(read.width) : read.width, out.data(),
                         size_t(box.width));
            return out;
        };
        const std::vector<uint32_t> whole = stretched(s.on, false);
        int worst = 0;
        for (int32_t y = 0; y < s.on.height; ++y)
            for (int32_t x = 0; x < s.on.width; ++x)
                worst = std::max(worst, channelDifference(whole[size_t(y) * s.on.width + x],
                                                          filtered(picture, s, s.on.left + x, s.on.top + y)));
        // One step per channel is allowed for rounding.
        EXPECT_LE(worst, 1) << "the stretch strays from the linear filter";

        const PixelBox boxes[] = {
            {s.on.left, s.on.top, 1, 1},
            {s.on.left + s.on.width - 1, s.on.top + s.on.height - 1, 1, 1},
            {s.on.left + s.on.width / 3, s.on.top + s.on.height / 4, s.on.width / 2, s.on.height / 2},
            {s.on.left, s.on.top + s.on.height / 2, s.on.width, 1},
        };
        for (const PixelBox& box : boxes)
            for (bool rowsFromBottom : {false, true}) {
                // Each part must equal the same pixels of the whole stretch, so scale() may depend
                // only on the pixels reads() named, not on where the part starts or how its rows
                // are ordered.
                const std::vector<uint32_t> part = stretched(box, rowsFromBottom);
                for (int32_t y = 0; y < box.height; ++y)
                    for (int32_t x = 0; x < box.width; ++x)
                        ASSERT_EQ(part[size_t(y) * box.width + x],
                                  whole[size_t(box.top - s.on.top + y) * s.on.width + size_t(box.left - s.on.left + x)])
                            << "box at " << box.left << "," << box.top << " pixel " << x << "," << y;
            }
    }
}

} // namespace
