/*
 * Tests loadModelFile on short text-format model bodies, each of which load() prefixes with the
 * format header. The loader fills a cLoadedModel with a frame tree under a root named <root> and
 * with animation sets of cAnimationRecord entries. It also records a damage message when parsing
 * stops early. Bad key blocks throw a C string, which thrown() turns into text. Other damage stops
 * the walk but keeps what was parsed before it.
 */
#include "engine/models/modelFileLoader.h"
#include "platform/gpu/cMesh.h"
#include "platform/gpu/cSkinInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

cLoadedModel load(const std::string& body)
{
    // Every body gets the same header line, so each test writes only the content.
    const std::string text = "xof 0303txt 0032\n" + body;
    cLoadedModel model;
    loadModelFile(text.data(), text.size(), model);
    return model;
}

std::string thrown(const std::string& body)
{
    // Only const char* errors are caught here; any other exception escapes and fails the test, and
    // a body that loads without throwing yields an empty string.
    try {
        load(body);
    } catch (const char* text) {
        return text;
    }
    return "";
}

TEST(ModelFileLoader, FrameWithMeshAndMatrixHangsUnderTheRoot)
{
    // One frame with a scale-and-translate matrix and a three-vertex, one-face mesh whose skin
    // weights name one bone.
    const cLoadedModel model = load(R"(
Frame Body {
  FrameTransformMatrix { 2,0,0,0, 0,2,0,0, 0,0,2,0, 5,6,7,1;; }
  Mesh Skin { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;
    SkinWeights { "Body"; 3; 0,1,2; 1,1,1; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; } }
})");
    EXPECT_TRUE(model.damage.empty()) << model.damage.str();
    EXPECT_EQ(model.root.name.str(), "<root>");
    // The root is made by the loader rather than read from the file; its translation entry holds
    // 0, while Body's row holds 5, 6, 7.
    EXPECT_EQ(model.root.matrix.m[3][0], 0.0f);
    ASSERT_EQ(model.root.children.size(), 1u);
    const cSceneFrame& body = *model.root.children[0];
    EXPECT_EQ(body.name.str(), "Body");
    EXPECT_EQ(body.matrix.m[0][0], 2.0f);
    EXPECT_EQ(body.matrix.m[3][2], 7.0f);
    ASSERT_EQ(body.meshes.size(), 1u);
    EXPECT_EQ(body.meshes[0].name.str(), "Skin");
    EXPECT_EQ(body.meshes[0].mesh->vertexCount(), 3u);
    ASSERT_TRUE(body.meshes[0].skin);
    EXPECT_EQ(body.meshes[0].skin->boneName(0), "Body");
}

TEST(ModelFileLoader, AnimationKeysByType)
{
    // The assertions fix the key types: 0 is rotation, 1 scale, 2 position and 4 matrix. Each
    // block reads type; key count; time; value count; values.
    const cLoadedModel model = load(R"(
Frame Arm { }
AnimationSet Wave {
  Animation A1 { {Arm}
    AnimationKey { 0; 1; 5; 4; 0.1,0.2,0.3,0.4;;; }
    AnimationKey { 1; 1; 6; 3; 2,3,4;;; }
    AnimationKey { 2; 1; 7; 3; 8,9,10;;; }
    AnimationOptions { 1; 1; }
  }
  Animation { {Arm} AnimationKey { 4; 1; 9; 16; 1,0,0,0, 0,1,0,0, 0,0,1,0, 3,4,5,1;;; } }
})");
    ASSERT_TRUE(model.damage.empty()) << model.damage.str();
    ASSERT_EQ(model.sets.size(), 1u);
    EXPECT_EQ(model.sets[0].name.str(), "Wave");
    ASSERT_EQ(model.sets[0].animations.size(), 2u);
    const cAnimationRecord& a = model.sets[0].animations[0];
    EXPECT_EQ(a.name.str(), "A1");
    EXPECT_EQ(a.frameName.str(), "Arm");
    EXPECT_EQ(a.options[0], 1u);
    EXPECT_EQ(a.options[1], 1u);
    // Stored (w, x, y, z) in the file, (x, y, z, w) in the record.
    ASSERT_EQ(a.rotations.size(), 1u);
    EXPECT_EQ(a.rotations[0].time, 5u);
    EXPECT_FLOAT_EQ(a.rotations[0].value.x, 0.2f);
    EXPECT_FLOAT_EQ(a.rotations[0].value.y, 0.3f);
    EXPECT_FLOAT_EQ(a.rotations[0].value.z, 0.4f);
    EXPECT_FLOAT_EQ(a.rotations[0].value.w, 0.1f);
    EXPECT_EQ(a.scales.at(0).value.y, 3.0f);
    EXPECT_EQ(a.positions.at(0).value.z, 10.0f);
    const cAnimationRecord& b = model.sets[0].animations[1];
    // An Animation written without a name gets an empty name.
    EXPECT_EQ(b.name.str(), "");
    ASSERT_EQ(b.matrices.size(), 1u);
    EXPECT_EQ(b.matrices[0].time, 9u);
    EXPECT_EQ(b.matrices[0].value.m[3][1], 4.0f);
}

TEST(ModelFileLoader, UnknownKeyTypesAndEmptyAnimationsThrow)
{
    // Type 3 is not among the accepted 0, 1, 2 and 4, and neither is 7, even with no keys.
    EXPECT_EQ(thrown("Frame A { } AnimationSet S { Animation { {A} AnimationKey { 3; 1; 0; 3; 1,2,3;;; } } }"),
              "Unknown type of keys was found.");
    EXPECT_EQ(thrown("Frame A { } AnimationSet S { Animation { {A} AnimationKey { 7; 0; } } }"),
              "Unknown type of keys was found.");
    // An Animation with options but no key block, or a key block of an accepted type that declares
    // zero keys, throws the second message.
    EXPECT_EQ(thrown("Frame A { } AnimationSet S { Animation { {A} AnimationOptions { 0; 0; } } }"),
              "No animaton keys are loaded.");
    EXPECT_EQ(thrown("Frame A { } AnimationSet S { Animation { {A} AnimationKey { 2; 0; } } }"),
              "No animaton keys are loaded.");
}

// A file that fails part-way keeps what came before and says why, instead of passing for whole.
TEST(ModelFileLoader, DamageStopsTheWalkAndIsReported)
{
    // frames counts the top-level frames that survive. In the first case B is unfinished and
    // dropped, leaving A; in the second B keeps its place despite the short matrix, and C is never
    // read.
    const struct {
        const char* name;
        const char* body;
        size_t frames;
    } cases[] = {
        {"cut off", "Frame A { } Frame B { Frame C { FrameTransformMatrix { 1,0", 1},
        {"matrix too short", "Frame A { } Frame B { FrameTransformMatrix { 1,0,0; } } Frame C { }", 2},
        {"rotation key of three values",
         "Frame A { } AnimationSet S { Animation { {A} AnimationKey { 0; 1; 0; 3; 1,0,0;;; } } } Frame D { }", 1},
        {"mesh index out of range", "Frame A { Mesh { 1; 0;0;0;; 1; 3;0,0,5;; } } Frame B { }", 1},
    };
    for (const auto& c : cases) {
        const cLoadedModel model = load(c.body);
        EXPECT_FALSE(model.damage.empty()) << c.name;
        EXPECT_EQ(model.root.children.size(), c.frames) << c.name;
    }
}

TEST(ModelFileLoader, ReferencesCannotMakeTheWalkExplode)
{
    // Each frame names the one before it twice: 2^40 visits if followed blindly.
    std::string body = "Frame F0 { }\n";
    for (int i = 1; i <= 40; ++i)
        body +=
            "Frame F" + std::to_string(i) + " { {F" + std::to_string(i - 1) + "} {F" + std::to_string(i - 1) + "} }\n";
    const cLoadedModel model = load(body);
    // The loader must report damage instead of following every reference; only the damage is
    // checked, not which frames remain.
    EXPECT_FALSE(model.damage.empty());
}

} // namespace
