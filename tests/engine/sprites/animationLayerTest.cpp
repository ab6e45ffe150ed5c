/*
 * Tests the arithmetic of cAnimationLayer with no texture or clock. currentFrame maps time to a
 * 1-based frame. settleTime wraps or clamps the time and reports an end. computeGrid and
 * frameCoords lay frames out in a grid row by row. frameStartTime turns a frame number back into
 * its start time.
 */
#include "engine/records/cRenderBlock.h"
#include "engine/sprites/cAnimationLayer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Sets only frame count, length, time and looped. Every other field keeps its default.
cAnimationLayer layer(uint32_t frames, float length, float time, bool looped = true)
{
    cAnimationLayer l;
    l.frameCount = frames;
    l.length = length;
    l.time = time;
    l.looped = looped;
    return l;
}

TEST(AnimationLayer, TimeGivesTheFrame)
{
    // Each of 8 frames over 2 s lasts 0.25 s. So 0.99 s gives floor(0.99 / 0.25) + 1 = 4, and 1.0
    // s gives 5. Times at or past the length give the last frame, and negative or NaN times give
    // frame 1. With a zero length, any time above zero gives the last frame.
    const struct {
        uint32_t frames;
        float length, time;
        uint32_t frame;
    } cases[] = {
        {8, 2.0f, 0.0f, 1},
        {8, 2.0f, 0.99f, 4},
        {8, 2.0f, 1.0f, 5},
        {8, 2.0f, 2.0f, 8},
        {8, 2.0f, 7.0f, 8},
        {8, 2.0f, -1.0f, 1},
        {8, 0.0f, 0.5f, 8},
        {8, 0.0f, 0.0f, 1},
        {8, 2.0f, NAN, 1},
        {8, 2.0f, INFINITY, 8},
        {8, 1e-30f, 1e30f, 8},
        // The start of frame 3 of 3 over 0.3 s, as frameStartTime gives it.
        {3, 0.3f, 2.0f * 0.3f / 3.0f, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layer(c.frames, c.length, c.time).currentFrame(), c.frame) << c.length << " " << c.time;
}

TEST(AnimationLayer, TimePastAnEndWrapsOrStops)
{
    // Looped times wrap by the length: 5 gives 1, and -0.5 gives 1.5. Exactly 4 gives 0, but
    // exactly 2 stays 2. A one-shot time is clamped into [0, length], and true is returned only
    // when it lay outside.
    const struct {
        float length, time;
        bool looped;
        float settled;
        bool ended;
    } cases[] = {
        {2.0f, 5.0f, true, 1.0f, false},
        {2.0f, -0.5f, true, 1.5f, false},
        {2.0f, 4.0f, true, 0.0f, false},
        {2.0f, 2.0f, true, 2.0f, false},
        {2.0f, 3.0f, false, 2.0f, true},
        {2.0f, 2.0f, false, 2.0f, false},
        {2.0f, -1.0f, false, 0.0f, true},
        // A zero length has no cycle: the time rests at the start, never NaN.
        {0.0f, 3.0f, true, 0.0f, false},
        {0.0f, -3.0f, true, 0.0f, false},
        {0.0f, 1.0f, false, 0.0f, true},
        {2.0f, INFINITY, true, 0.0f, false},
    };
    for (const auto& c : cases) {
        cAnimationLayer l = layer(8, c.length, c.time, c.looped);
        EXPECT_EQ(l.settleTime(), c.ended) << c.length << " " << c.time;
        EXPECT_FLOAT_EQ(l.time, c.settled) << c.length << " " << c.time;
    }
}

TEST(AnimationLayer, FramesAreCellsOfAGridRowByRow)
{
    cAnimationLayer l = layer(8, 2.0f, 0.0f);
    l.frameSize = {64.0f, 64.0f};
    // 256 / 64 gives 4 columns and 128 / 64 gives 2 rows. Frame 6 is index 5, which is column 1 of
    // row 1, so u runs 0.25..0.5 and v runs 0.5..1.
    l.computeGrid(256, 128);
    EXPECT_EQ(l.columns, 4u);
    EXPECT_EQ(l.rows, 2u);
    float start = -1.0f;
    ASSERT_TRUE(l.frameStartTime(6, start));
    l.time = start;
    EXPECT_EQ(l.currentFrame(), 6u);
    cTexCoords c;
    l.frameCoords(256, 128, c);
    EXPECT_FLOAT_EQ(c.left, 0.25f);
    EXPECT_FLOAT_EQ(c.top, 0.5f);
    EXPECT_FLOAT_EQ(c.right, 0.5f);
    EXPECT_FLOAT_EQ(c.bottom, 1.0f);
}

TEST(AnimationLayer, DegenerateFramesMakeOneCellWithoutDividingByZero)
{
    const struct {
        cPoint frameSize;
        uint32_t width, height;
    } cases[] = {
        {{300.0f, 300.0f}, 256, 128}, // larger than its image
        {{0.0f, 64.0f}, 256, 128},    {{-64.0f, 64.0f}, 256, 128}, {{64.0f, 64.0f}, 0, 0}, // no texture
        {{1e-30f, 1e-30f}, 256, 128},
    };
    // Whatever the sizes, the grid is at least one cell and the coordinates stay finite.
    for (const auto& c : cases) {
        cAnimationLayer l = layer(4, 1.0f, 0.9f);
        l.frameSize = c.frameSize;
        l.computeGrid(c.width, c.height);
        EXPECT_GE(l.columns, 1u);
        EXPECT_GE(l.rows, 1u);
        cTexCoords t;
        l.frameCoords(c.width, c.height, t);
        for (float v : {t.left, t.top, t.right, t.bottom})
            EXPECT_TRUE(std::isfinite(v)) << c.frameSize.x << " on " << c.width;
    }
}

// Frame k starts at (k - 1) × length / frames, so frame 5 of 8 over 2 s starts at 1.0. frames + 1
// gives the end itself. Frame 0, higher frames or a zero frame count return false and leave start
// untouched.
TEST(AnimationLayer, AFrameStartsWithinTheLength)
{
    const struct {
        uint32_t frames;
        float length;
        uint32_t frame;
        bool valid;
        float start;
    } cases[] = {
        {8, 2.0f, 1, true, 0.0f},   {8, 2.0f, 5, true, 1.0f},  {8, 2.0f, 9, true, 2.0f}, // the end itself
        {8, 2.0f, 10, false, 0.0f}, {8, 2.0f, 0, false, 0.0f}, {0, 2.0f, 1, false, 0.0f},
        {0, 0.0f, 1, false, 0.0f},  {8, 0.0f, 3, true, 0.0f},
    };
    for (const auto& c : cases) {
        float start = -7.0f;
        EXPECT_EQ(layer(c.frames, c.length, 0.0f).frameStartTime(c.frame, start), c.valid) << c.frame;
        if (c.valid)
            EXPECT_FLOAT_EQ(start, c.start) << c.frame;
        else
            EXPECT_EQ(start, -7.0f);
    }
}

} // namespace
