/*
 * Checks how cMgBelt lays, moves, stops and loses items. Every case starts from one fixture: a
 * belt that starts at (100, 0) and runs 600 down at 60 a second with items 90 apart, a manager
 * that needs one item of type 1, and a fixed random seed. Each update takes a frame time, a
 * capture height and a handler for lost items. A capture height of 10000 lies below the whole
 * belt, so only the last case makes items fall faster.
 */
#include "engine/base/cRandom.h"
#include "minigame/cMgBelt.h"
#include "minigame/cMgItemManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct MgBeltTest : ::testing::Test {
    MgBeltTest()
    {
        settings.distanceBetweenItems = 90.0f;
        settings.moveSpeed = 60.0f;
        settings.fallSpeedMultiplier = 2.0f;
        settings.start = {100, 0};
        settings.belt = {0, 600};
        // Without one waiting need the belt lays nothing, as the empty manager in the second case
        // shows.
        manager.addNeeded(this, 1);
        cRandom::srand(5);
    }
    // Heights in the belt's own order, so neighbouring entries are neighbouring items.
    std::vector<float> ys(const cMgBelt& belt) const
    {
        std::vector<float> out;
        for (const auto& item : belt.items())
            out.push_back(item->position.y);
        return out;
    }
    cMgConveyorSettings settings;
    cMgItemManager manager;
    // An empty handler, for cases that expect no item to run off the end.
    const cMgBelt::cLostHandler none;
};

TEST_F(MgBeltTest, FastStartThenExactSpacingAtUnevenFrames)
{
    cMgBelt belt(settings, manager, false);
    belt.update(1.0f / 60.0f, 10000.0f, none);
    ASSERT_EQ(belt.items().size(), 1u);
    EXPECT_EQ(belt.items().front()->position.x, 100.0f);
    EXPECT_EQ(belt.items().front()->position.y, 0.0f);
    EXPECT_EQ(belt.items().front()->type, 1);

    // The first four come at five times the pace: 18 frames apart, then 90.
    std::vector<int> layFrames = {0};
    for (int frame = 1; belt.spawned() < 6; ++frame) {
        const uint32_t before = belt.spawned();
        // Frames alternate one and two sixtieths, 1.5 sixtieths on average, so 18 sixtieths take
        // about 12 frames and 90 take about 60. The bounds 3 * 13 and 55 leave slack for where a
        // lay falls within a frame.
        belt.update(frame % 2 ? 1.0f / 60.0f : 1.0f / 30.0f, 10000.0f, none);
        if (belt.spawned() != before)
            layFrames.push_back(frame);
    }
    EXPECT_LE(layFrames[3], 3 * 13);
    EXPECT_GE(layFrames[5] - layFrames[4], 55);
    const std::vector<float> y = ys(belt);
    // However uneven the frames, each item ends exactly 90 above the one before.
    for (size_t i = 1; i < y.size(); ++i)
        EXPECT_FLOAT_EQ(y[i - 1] - y[i], 90.0f) << i;
}

TEST_F(MgBeltTest, NothingNeededLaysNothingAndStopFreezes)
{
    cMgItemManager empty;
    cMgBelt idle(settings, empty, false);
    idle.update(1.0f / 60.0f, 10000.0f, none);
    EXPECT_TRUE(idle.items().empty());

    cMgBelt belt(settings, manager, true);
    // With accelerate at 6 a second, 60 frames of a sixtieth reach 60 + 6 * 1 = 66.
    settings.accelerate = 6.0f;
    cMgBelt endless(settings, manager, true);
    for (int i = 0; i < 60; ++i)
        endless.update(1.0f / 60.0f, 10000.0f, none);
    EXPECT_NEAR(endless.speed(), 66.0f, 0.01f);
    belt.update(1.0f / 60.0f, 10000.0f, none);
    // After stop, an update moves nothing, so the heights match exactly.
    belt.stop();
    const std::vector<float> before = ys(belt);
    belt.update(1.0f / 60.0f, 10000.0f, none);
    EXPECT_EQ(ys(belt), before);
}

TEST_F(MgBeltTest, ItemsPastTheEndAreLostAndHandlersMayTouchTheBelt)
{
    // With 800 frames and a belt only 600 long, items are sure to run off the end.
    settings.distanceBetweenItems = 0.0f; // one item every frame
    cMgBelt belt(settings, manager, false);
    int lost = 0;
    // The handler deletes the lost item and takes another one off the belt.
    const cMgBelt::cLostHandler handler = [&](std::unique_ptr<cMgBeltItem> item) {
        ++lost;
        EXPECT_GT(item->position.y, 600.0f);
        if (!belt.items().empty())
            belt.take(belt.items().front().get());
    };
    for (int i = 0; i < 800; ++i)
        belt.update(1.0f / 60.0f, 10000.0f, handler);
    EXPECT_GT(lost, 0);
    for (const auto& item : belt.items())
        EXPECT_LE(item->position.y, 600.0f);
    // A null item taken from the belt gives null back.
    EXPECT_EQ(belt.take(nullptr), nullptr);
}

TEST_F(MgBeltTest, ItemsBelowTheCaptureFallFaster)
{
    cMgBelt belt(settings, manager, false);
    belt.update(1.0f / 60.0f, 10000.0f, none);
    for (int i = 0; i < 4; ++i)
        belt.update(1.0f / 60.0f, 10000.0f, none);
    const float y0 = belt.items().front()->position.y;
    // A capture height of -1 puts the item below the capture. One frame at 60 a second is 1 unit,
    // scaled by both factors.
    belt.update(1.0f / 60.0f, -1.0f, none);
    EXPECT_FLOAT_EQ(belt.items().front()->position.y - y0, 10.0f); // 5x fast start, 2x fall
}

} // namespace
