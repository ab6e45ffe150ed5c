/*
 * Tests cAnimationTrack, which takes the matrix, rotation, position and scale keys of a
 * cAnimationRecord. It merges them into one list of matrix keys on their combined times and binds
 * the track to the node named by frameName in a cSceneResource. Each test loads a one-frame model,
 * builds a record, and constructs a track over the model. evaluate(fraction) then sets the node's
 * local matrix from the keys at fraction times the length, blending neighbouring keys element by
 * element.
 */
#include "engine/core/cAnimationRecord.h"
#include "engine/core/cSceneNode.h"
#include "engine/core/cSceneResource.h"
#include "engine/devices/cAnimationTrack.h"
#include "platform/gpu/matrixMath.h"
#include "tests/engine/core/testByteStream.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::Matrix;

// A model with one node "Arm" under the root.
std::unique_ptr<cSceneResource> armModel()
{
    // The model text holds a single frame named "Arm" and nothing else.
    return std::make_unique<cSceneResource>("arm.x", 0, std::make_unique<cTestByteStream>("xof 0303txt 0032\nFrame Arm { }"));
}

cAnimationRecord record(const char* frame = "Arm")
{
    cAnimationRecord r;
    r.frameName = frame;
    return r;
}

void expectMatrix(const Matrix& actual, const Matrix& expected, const char* what)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual.m[r][c], expected.m[r][c], 1e-5f) << what << " [" << r << "][" << c << "]";
}

TEST(AnimationTrack, MatrixKeysBlendElementByElement)
{
    auto model = armModel();
    cAnimationRecord r = record();
    r.matrices.push_back({0, platform::matrixTranslation(0, 0, 0)});
    r.matrices.push_back({10, platform::matrixScaling(3, 5, 1)});
    r.options[0] = 1;
    r.options[1] = 2;
    cAnimationTrack track(r, *model);
    EXPECT_EQ(track.getLength(), 10.0f);
    EXPECT_TRUE(track.isOpen());
    EXPECT_FALSE(track.hasLinearPosition());
    // With a length of 10, fraction 0.5 is time 5, half way between the two keys.
    track.evaluate(0.5f);
    // Identity and scaling (3, 5, 1) averaged element by element give scaling (2, 3, 1).
    Matrix average = platform::matrixScaling(2, 3, 1);
    expectMatrix(model->findNode("Arm")->getLocalMatrix(), average, "half way");
    track.evaluate(1.0f);
    expectMatrix(model->findNode("Arm")->getLocalMatrix(), platform::matrixScaling(3, 5, 1), "at the end");
}

TEST(AnimationTrack, RotationAndPositionKeysMergeOnTheirTimes)
{
    auto model = armModel();
    cAnimationRecord r = record();
    const float half = std::sqrt(0.5f);
    r.rotations = {{0, {0, 0, 0, 1}}, {20, {0, 0, half, half}}}; // none, then a quarter turn about z
    r.positions = {{0, {0, 0, 0}}, {10, {10, 0, 0}}, {20, {10, 20, 0}}};
    cAnimationTrack track(r, *model);
    // Rotations at 0 and 20 and positions at 0, 10 and 20 share their times, so three keys result.
    ASSERT_EQ(track.getKeys().size(), 3u);
    EXPECT_EQ(track.getKeys()[1].time, 10.0f);
    // At 10 the rotation is an eighth of a turn (spherical half way), the position (10, 0, 0).
    const Matrix expected = platform::matrixMultiply(platform::matrixRotationZ(3.14159265f / 4), platform::matrixTranslation(10, 0, 0));
    expectMatrix(track.getKeys()[1].matrix, expected, "key at 10");
    // Between keys at play time the matrices are blended linearly.
    track.evaluate(0.75f);
    Matrix blended;
    const Matrix& a = track.getKeys()[1].matrix;
    const Matrix& b = track.getKeys()[2].matrix;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            blended.m[i][j] = 0.5f * a.m[i][j] + 0.5f * b.m[i][j];
    expectMatrix(model->findNode("Arm")->getLocalMatrix(), blended, "at 15");
}

TEST(AnimationTrack, MissingKindsTakeTheirDefaults)
{
    auto model = armModel();
    cAnimationRecord positions = record();
    positions.positions = {{0, {1, 2, 3}}, {4, {5, 6, 7}}};
    cAnimationTrack moved(positions, *model);
    ASSERT_EQ(moved.getKeys().size(), 2u);
    expectMatrix(moved.getKeys()[1].matrix, platform::matrixTranslation(5, 6, 7), "position only");

    cAnimationRecord rotations = record();
    rotations.rotations = {{0, {0, 0, 0, 1}}, {8, {1, 0, 0, 0}}};
    cAnimationTrack turned(rotations, *model);
    ASSERT_EQ(turned.getKeys().size(), 2u);
    // A quaternion with x = 1 and w = 0 is a half turn about x, giving the diagonal (1, -1, -1).
    // Position is at its zero default.
    expectMatrix(turned.getKeys()[1].matrix, platform::matrixScaling(1, -1, -1), "rotation only: a half turn about x");

    cAnimationRecord scales = record();
    scales.scales = {{0, {1, 1, 1}}, {2, {3, 3, 3}}};
    scales.positions = {{1, {0, 0, 0}}};
    cAnimationTrack scaled(scales, *model);
    // Scale keys at 0 and 2 plus a position key at 1 give three keys. At time 1 the scale is
    // interpolated to 2.
    ASSERT_EQ(scaled.getKeys().size(), 3u);
    expectMatrix(scaled.getKeys()[1].matrix, platform::matrixScaling(2, 2, 2), "scale sampled between its keys");
}

TEST(AnimationTrack, OneKeyHoldsEverywhere)
{
    auto model = armModel();
    cAnimationRecord r = record();
    r.positions = {{7, {1, 2, 3}}};
    cAnimationTrack track(r, *model);
    // The length is the single key's time, 7, and every fraction yields that key's matrix.
    EXPECT_EQ(track.getLength(), 7.0f);
    for (float fraction : {0.0f, 0.3f, 1.0f}) {
        track.evaluate(fraction);
        expectMatrix(model->findNode("Arm")->getLocalMatrix(), platform::matrixTranslation(1, 2, 3), "one key");
    }
}

TEST(AnimationTrack, UnknownNodeOrNoKeysChangeNothing)
{
    auto model = armModel();
    // Node names match exactly, so "arm" binds to nothing, getNode is null, and evaluate leaves
    // the node alone.
    cAnimationRecord r = record("arm"); // the case differs
    r.positions = {{0, {1, 2, 3}}, {1, {4, 5, 6}}};
    cAnimationTrack track(r, *model);
    EXPECT_EQ(track.getNode(), nullptr);
    track.evaluate(0.5f);
    expectMatrix(model->findNode("Arm")->getLocalMatrix(), Matrix{}, "untouched");

    cAnimationTrack empty(record(), *model);
    // A record with no keys gives length 0, and evaluate changes nothing.
    EXPECT_EQ(empty.getLength(), 0.0f);
    empty.evaluate(1.0f);
    expectMatrix(model->findNode("Arm")->getLocalMatrix(), Matrix{}, "untouched");
}

} // namespace
