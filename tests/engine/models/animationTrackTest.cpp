/*
 * Tests cAnimationTrack, which turns a cAnimationRecord's keys for one named frame into a
 * time-ordered list of matrix keys. evaluate(fraction) then sets the matching scene node's local
 * matrix. Rotation, scale and position keys are merged onto the union of their times. A kind that
 * has no key at a merged time takes its default, or a value sampled between its own keys. At play
 * time neighbouring keys are blended entry by entry, and the fraction runs over the track's
 * length, the time of its last key. A fixture model file checks that the pose at time 0 matches
 * the loader's rest matrix.
 */
#include "engine/models/cAnimationRecord.h"
#include "engine/models/cAnimationTrack.h"
#include "engine/models/cLoadedModel.h"
#include "engine/models/cSceneNode.h"
#include "engine/models/cSceneResource.h"
#include "engine/models/modelFileLoader.h"
#include "platform/gpu/cMesh.h"
#include "platform/gpu/cSkinInfo.h"
#include "platform/gpu/matrixMath.h"
#include "tests/engine/files/testByteStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace {

using platform::Matrix;

// A model with one node "Arm" under the root.
std::unique_ptr<cSceneResource> armModel()
{
    // cTestByteStream serves the text from memory; the single frame Arm starts with a local matrix
    // equal to Matrix{}.
    return std::make_unique<cSceneResource>("arm.x", 0,
                                            std::make_unique<cTestByteStream>("xof 0303txt 0032\nFrame Arm { }"));
}

// Returns a record aimed at frame, with no keys of any kind.
cAnimationRecord record(const char* frame = "Arm")
{
    cAnimationRecord r;
    r.frameName = frame;
    return r;
}

// Compares all 16 entries within 1e-5, labelling each failure with what and the row and column.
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
    // With these two option values the track reports itself open and without linear position.
    r.options[0] = 1;
    r.options[1] = 2;
    cAnimationTrack track(r, *model);
    EXPECT_EQ(track.getLength(), 10.0f);
    EXPECT_TRUE(track.isOpen());
    EXPECT_FALSE(track.hasLinearPosition());
    // Fraction 0.5 is time 5, so each entry is the mean of the two keys: the diagonal 1 and 3
    // gives 2, and 1 and 5 gives 3, which is scaling(2, 3, 1).
    track.evaluate(0.5f);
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
    // None, then a quarter turn about z as files store it: the rotation that takes x to -y.
    r.rotations = {{0, {0, 0, 0, 1}}, {20, {0, 0, half, half}}};
    // Positions at 0, 10 and 20 against rotations at 0 and 20 give three merged keys; the key at
    // 10 takes a rotation sampled half way between its neighbours.
    r.positions = {{0, {0, 0, 0}}, {10, {10, 0, 0}}, {20, {10, 20, 0}}};
    cAnimationTrack track(r, *model);
    ASSERT_EQ(track.getKeys().size(), 3u);
    EXPECT_EQ(track.getKeys()[1].time, 10.0f);
    // At 10 the rotation is an eighth of a turn (spherical half way), the position (10, 0, 0).
    const Matrix expected =
        platform::matrixMultiply(platform::matrixRotationZ(-3.14159265f / 4), platform::matrixTranslation(10, 0, 0));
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
    // Positions only: the key's rotation is none and its scale is one, so it is a pure
    // translation.
    positions.positions = {{0, {1, 2, 3}}, {4, {5, 6, 7}}};
    cAnimationTrack moved(positions, *model);
    ASSERT_EQ(moved.getKeys().size(), 2u);
    expectMatrix(moved.getKeys()[1].matrix, platform::matrixTranslation(5, 6, 7), "position only");

    cAnimationRecord rotations = record();
    // (1, 0, 0, 0) in (x, y, z, w) is a half turn about x, which flips y and z, so the key equals
    // scaling(1, -1, -1).
    rotations.rotations = {{0, {0, 0, 0, 1}}, {8, {1, 0, 0, 0}}};
    cAnimationTrack turned(rotations, *model);
    ASSERT_EQ(turned.getKeys().size(), 2u);
    expectMatrix(turned.getKeys()[1].matrix, platform::matrixScaling(1, -1, -1), "rotation only: a half turn about x");

    cAnimationRecord scales = record();
    scales.scales = {{0, {1, 1, 1}}, {2, {3, 3, 3}}};
    // The position key at 1 adds a merged time between the scale keys at 0 and 2, where scale is
    // sampled half way from 1 to 3, giving 2.
    scales.positions = {{1, {0, 0, 0}}};
    cAnimationTrack scaled(scales, *model);
    ASSERT_EQ(scaled.getKeys().size(), 3u);
    expectMatrix(scaled.getKeys()[1].matrix, platform::matrixScaling(2, 2, 2), "scale sampled between its keys");
}

// A skinned model written the way exporters write them: its rest pose is its first key, so the
// pose at time 0 is the rest pose, and the next key turns on the same way.
TEST(AnimationTrack, AnExportedModelStartsInItsRestPose)
{
    std::ifstream in(OVENRUSH_SOURCE_DIR "/tests/fixtures/models/exported_skin.x", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    cLoadedModel loaded;
    // The same bytes are used twice: loadModelFile gives the frame tree and the animation record,
    // and a cSceneResource built from them is the model the track poses.
    loadModelFile(bytes.data(), bytes.size(), loaded);
    ASSERT_TRUE(loaded.damage.empty()) << loaded.damage.str();
    ASSERT_EQ(loaded.root.children.size(), 1u);
    ASSERT_EQ(loaded.root.children[0]->children.size(), 2u);
    const cSceneFrame& hip = *loaded.root.children[0]->children[0];
    ASSERT_EQ(hip.children.size(), 1u);
    // The matrix of hip's only child, read from the loaded tree, is the rest pose that the Knee
    // node is compared against.
    const Matrix rest = hip.children[0]->matrix;
    ASSERT_EQ(loaded.sets.size(), 1u);
    ASSERT_EQ(loaded.sets[0].animations.size(), 1u);

    cSceneResource model("leg.x", 0, std::make_unique<cTestByteStream>(bytes));
    cAnimationTrack track(loaded.sets[0].animations[0], model);
    // Fraction 0 is the first key's time, and that key equals the rest pose.
    track.evaluate(0.0f);
    const cSceneNode* knee = model.findNode("Knee");
    ASSERT_NE(knee, nullptr);
    expectMatrix(knee->getLocalMatrix(), rest, "posed at time 0");

    // The keys turn by 50 and then 90 degrees about one axis: the turn from the first key to the
    // second is the rest pose's own turn carried 40 degrees further, in the same sense.
    track.evaluate(1.0f);
    const Matrix end = knee->getLocalMatrix();
    // As the subtractions below show, both poses translate by (3, 4, 5), so a point on the unit
    // rotation axis moves only by that offset; only x is checked.
    const platform::Vector3 axis{1.0f / 3, 2.0f / 3, 2.0f / 3};
    const platform::Vector3 moved = platform::transformCoord(axis, end);
    EXPECT_NEAR(moved.x, axis.x + 3, 1e-4f) << "the axis stays put";
    // A unit vector whose dot product with the axis is 2/9 + 2/9 - 4/9 = 0.
    const platform::Vector3 probe{2.0f / 3, 1.0f / 3, -2.0f / 3}; // at right angles to the axis
    const platform::Vector3 atRest = platform::transformCoord(probe, rest);
    const platform::Vector3 atEnd = platform::transformCoord(probe, end);
    // Removing the (3, 4, 5) offset leaves the two rotated unit probes, whose dot product is the
    // cosine of the angle between them: the 40 degrees between the 50 and 90 degree keys.
    const float cosine =
        (atRest.x - 3) * (atEnd.x - 3) + (atRest.y - 4) * (atEnd.y - 4) + (atRest.z - 5) * (atEnd.z - 5);
    EXPECT_NEAR(cosine, std::cos(40.0f * 3.14159265f / 180), 1e-4f);
}

TEST(AnimationTrack, OneKeyHoldsEverywhere)
{
    auto model = armModel();
    cAnimationRecord r = record();
    // A single position key at time 7 sets the length to 7, and every fraction resolves to that
    // key.
    r.positions = {{7, {1, 2, 3}}};
    cAnimationTrack track(r, *model);
    EXPECT_EQ(track.getLength(), 7.0f);
    for (float fraction : {0.0f, 0.3f, 1.0f}) {
        track.evaluate(fraction);
        expectMatrix(model->findNode("Arm")->getLocalMatrix(), platform::matrixTranslation(1, 2, 3), "one key");
    }
}

TEST(AnimationTrack, UnknownNodeOrNoKeysChangeNothing)
{
    auto model = armModel();
    // Frame lookup is case sensitive, so arm finds no node, getNode() is null, and evaluate does
    // nothing.
    cAnimationRecord r = record("arm"); // the case differs
    r.positions = {{0, {1, 2, 3}}, {1, {4, 5, 6}}};
    cAnimationTrack track(r, *model);
    EXPECT_EQ(track.getNode(), nullptr);
    track.evaluate(0.5f);
    expectMatrix(model->findNode("Arm")->getLocalMatrix(), Matrix{}, "untouched");

    // A record with no keys gives length 0, and evaluate(1.0f) on it leaves the node as it was.
    cAnimationTrack empty(record(), *model);
    EXPECT_EQ(empty.getLength(), 0.0f);
    empty.evaluate(1.0f);
    expectMatrix(model->findNode("Arm")->getLocalMatrix(), Matrix{}, "untouched");
}

} // namespace
