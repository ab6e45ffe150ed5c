/*
 * Tests how .x text is loaded into a node tree, meshes with skin bones, and animation sets, and
 * how model instances play those sets and skin the meshes. Most tests parse the same small rig
 * from memory through load(), so each matrix, bone offset and key time below can be traced by
 * hand. The last two tests read files through the resource manager instead. Posing is shared
 * state: setAnimation and advance write the scene's node local matrices, and the skin instances
 * read those matrices to rebuild their output meshes.
 */
#include "engine/core/resourceKinds.h"
#include "engine/files/testByteStream.h"
#include "engine/log/cLogManager.h"
#include "engine/models/cAnimation.h"
#include "engine/models/cModelInstance.h"
#include "engine/models/cSceneMesh.h"
#include "engine/models/cSceneNode.h"
#include "engine/models/cSceneResource.h"
#include "engine/models/cSkinInstance.h"
#include "engine/resources/cResourceManager.h"
#include "engine/storage/fileManagerFixture.h"
#include "platform/gpu/cMesh.h"
#include "platform/gpu/matrixMath.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Hips at (0, 0, 0) with a child Arm at (10, 0, 0); a skinned mesh whose vertex 0 follows Hips and
// vertex 1 follows Arm, and a rigid mesh in Arm; the set "Walk" moves Arm along x from 0 to 100.
const char* const rig = R"(xof 0303txt 0032
Frame Hips {
  Frame Arm {
    FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 10,0,0,1;; }
    Mesh Stick { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }
  }
  Mesh Body {
    3; 0;0;0;, 10;0;0;, 0;1;0;;
    1; 3;0,1,2;;
    SkinWeights { "Hips"; 1; 0; 1.0; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
    SkinWeights { "Arm"; 1; 1; 1.0; 1,0,0,0, 0,1,0,0, 0,0,1,0, -10,0,0,1;; }
    SkinWeights { "Missing"; 0; ; ; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
  }
}
AnimationSet Walk { Animation { {Arm} AnimationKey { 2; 2; 0;3;0,0,0;;, 100;3;100,0,0;;; } } }
AnimationSet { Animation { {Arm} AnimationKey { 2; 1; 0;3;1,1,1;;; } } }
AnimationSet WALK { Animation { {Arm} AnimationKey { 2; 1; 0;3;5,5,5;;; } } }
AnimationSet { Animation { {Hips} AnimationKey { 2; 1; 0;3;2,2,2;;; } } }
)";

// Builds the scene straight from an in-memory byte stream, with no file or resource manager
// involved.
std::unique_ptr<cSceneResource> load(const std::string& text)
{
    return std::make_unique<cSceneResource>("rig.x", 3, std::make_unique<cTestByteStream>(text));
}

TEST(SceneResource, NodesMeshesAndBonesAreBuiltFromTheFrames)
{
    auto scene = load(rig);
    EXPECT_EQ(scene->getKind(), 1);
    ASSERT_NE(scene->getRoot(), nullptr);
    // The root is a node of its own above Hips, not one of the frames in the text.
    EXPECT_EQ(scene->getRoot()->getName().str(), "<root>");
    cSceneNode* arm = scene->findNode("Arm");
    ASSERT_NE(arm, nullptr);
    // Arm's bind matrix holds the frame's translation in its last row, so m[3][0] is the x move of
    // 10.
    EXPECT_EQ(arm->getBindMatrix().m[3][0], 10.0f);
    // Node lookup is case-sensitive, unlike the animation lookup tested below.
    EXPECT_EQ(scene->findNode("arm"), nullptr);
    EXPECT_EQ(scene->findNode("Hips")->getChildren().size(), 1u);
    // Children's meshes are made before their parent's.
    ASSERT_EQ(scene->getMeshes().size(), 2u);
    EXPECT_EQ(scene->getMeshes()[0]->getName().str(), "Stick");
    const cSceneMesh& body = *scene->getMeshes()[1];
    // Each SkinWeights block gives one bone, even "Missing", which names no frame and weights no
    // vertex; its node stays null and the load does not fail.
    ASSERT_EQ(body.getBoneCount(), 3u);
    EXPECT_EQ(body.getBoneNode(0), scene->findNode("Hips"));
    EXPECT_EQ(body.getBoneNode(1), arm);
    EXPECT_EQ(body.getBoneNode(2), nullptr);
    // The offset is kept as written: Arm's -10 cancels Arm's bind position, so body vertex 1 at x
    // 10 sits at 0 in Arm's space.
    EXPECT_EQ(body.getBoneOffset(1).m[3][0], -10.0f);
    EXPECT_FALSE(scene->getMeshes()[0]->isSkinned());
}

TEST(SceneResource, AnimationSetsAreNamedInLowerCaseFirstOneKept)
{
    auto scene = load(rig);
    // The text holds four sets, but "WALK" lowers to "walk", which is already taken, so it is
    // dropped. The two nameless sets are numbered unnamed_1 and unnamed_2 in file order.
    EXPECT_EQ(scene->getAnimationCount(), 3u);
    ASSERT_NE(scene->findAnimation("walk"), nullptr);
    EXPECT_EQ(scene->findAnimation("Walk"), scene->findAnimation("walk"));
    ASSERT_NE(scene->findAnimation("unnamed_1"), nullptr);
    ASSERT_NE(scene->findAnimation("unnamed_2"), nullptr);
    EXPECT_EQ(scene->findAnimation("unnamed_2")->getName().str(), "unnamed_2");
    // "Walk" came before "WALK": its track runs to 100, the other one's to 0.
    auto instance = std::unique_ptr<cModelInstance>(scene->createInstance());
    // setAnimation poses the nodes at once. A start of 0.5 in a length of 1 is half the key span
    // 0..100, and the key's position replaces Arm's bind translation, giving 50 rather than 60.
    instance->setAnimation("walk", 1.0f, 0.5f);
    EXPECT_NEAR(scene->findNode("Arm")->getLocalMatrix().m[3][0], 50.0f, 1e-4f);
}

TEST(ModelInstance, PlayTimeWrapsIntoTheLength)
{
    auto scene = load(rig);
    auto instance = std::unique_ptr<cModelInstance>(scene->createInstance());
    EXPECT_EQ(instance->getAnimationName().str(), "");
    instance->setAnimation("walk", 2.0f, 1.5f);
    EXPECT_EQ(instance->getAnimationName().str(), "walk");
    // Starting at 1.5 in a length of 2, advancing by 1 reaches 2.5, which wraps to 0.5. That is a
    // quarter of the span 0..100, so Arm sits at 25.
    instance->advance(1.0f);
    EXPECT_FLOAT_EQ(instance->getPlayTime(), 0.5f);
    EXPECT_NEAR(scene->findNode("Arm")->getLocalMatrix().m[3][0], 25.0f, 1e-4f);

    // A length of 0 applies the start of the animation and keeps the play time.
    instance->setAnimation("walk", 0.0f, 0.7f);
    instance->advance(5.0f);
    EXPECT_FLOAT_EQ(instance->getPlayTime(), 0.7f);
    EXPECT_NEAR(scene->findNode("Arm")->getLocalMatrix().m[3][0], 0.0f, 1e-4f);

    // An unknown name plays nothing: the bind pose shows.
    instance->setAnimation("run", 1.0f, 0.0f);
    EXPECT_EQ(instance->getAnimationName().str(), "");
    // An exact compare, since the bind matrix comes back as stored rather than interpolated.
    EXPECT_EQ(scene->findNode("Arm")->getLocalMatrix().m[3][0], 10.0f);
}

TEST(ModelInstance, SkinsFollowTheirBones)
{
    auto scene = load(rig);
    auto instance = std::unique_ptr<cModelInstance>(scene->createInstance());
    // There is one skin instance per scene mesh, in the scene's mesh order, rigid meshes included.
    ASSERT_EQ(instance->getSkinCount(), 2u);
    cSkinInstance* body = instance->getSkin(1);
    ASSERT_NE(body, nullptr);
    // There is one matrix per bone, including the bone whose node is missing.
    ASSERT_EQ(body->getBoneMatrices().size(), 3u);
    // The rigid mesh draws its own mesh; the skinned one a copy of its own.
    EXPECT_EQ(instance->getSkin(0)->getOutputMesh(), scene->getMeshes()[0]->getMesh());
    EXPECT_NE(body->getOutputMesh(), scene->getMeshes()[1]->getMesh());

    instance->setAnimation("walk", 1.0f, 0.25f);
    // Arm's world is (25, 0, 0): its bone matrix is the offset (-10) then that world.
    EXPECT_NEAR(body->getBoneMatrices()[1].m[3][0], 15.0f, 1e-4f);
    // Vertex 1 at x 10, under Arm's bone matrix of 15, lands at 25. Vertex 0 follows Hips, which
    // the walk set does not key, so it stays at 0.
    EXPECT_NEAR(body->getOutputMesh()->position(1).x, 25.0f, 1e-4f);
    EXPECT_NEAR(body->getOutputMesh()->position(0).x, 0.0f, 1e-4f);

    // Matrices given by hand: fewer than bones replace only those given.
    const platform::Matrix one[1] = {platform::matrixTranslation(0, 7, 0)};
    // Replaces bone 0 with a move of 7 in y. The other bones keep the matrices from the pose, so
    // vertex 1 stays at 25.
    body->update(std::span<const platform::Matrix>(one, 1));
    EXPECT_NEAR(body->getOutputMesh()->position(0).y, 7.0f, 1e-4f);
    EXPECT_NEAR(body->getOutputMesh()->position(1).x, 25.0f, 1e-4f);
}

TEST(ModelInstance, DeviceLossReplacesTheOutputMeshes)
{
    auto scene = load(rig);
    auto instance = std::unique_ptr<cModelInstance>(scene->createInstance());
    instance->setAnimation("walk", 1.0f, 0.5f);
    // Releasing the scene's device objects also drops each instance's skinned output mesh.
    scene->releaseDeviceObjects();
    EXPECT_EQ(instance->getSkin(1)->getOutputMesh(), nullptr);
    instance->advance(0.0f); // nothing to rebuild, nothing breaks
    scene->restoreDeviceObjects();
    ASSERT_NE(instance->getSkin(1)->getOutputMesh(), nullptr);
    // The rebuilt mesh is skinned from the pose the nodes still hold: play time 0.5 of length 1
    // puts Arm at 50, and vertex 1 moves with it.
    EXPECT_NEAR(instance->getSkin(1)->getOutputMesh()->position(1).x, 50.0f, 1e-4f);
}

TEST(ModelInstance, TransformScalesThenMoves)
{
    auto scene = load(rig);
    auto instance = std::unique_ptr<cModelInstance>(scene->createInstance());
    instance->m_x = 100;
    instance->m_y = 50;
    instance->m_depth = 3;
    instance->m_scaleX = 2;
    instance->m_scaleY = 4;
    // Scales x and y but leaves z unscaled, then moves by position and depth: (1, 1, 1) becomes
    // (1*2+100, 1*4+50, 1+3).
    instance->makeTransform2D();
    const platform::Vector3 p = platform::transformCoord({1, 1, 1}, instance->getTransform());
    EXPECT_FLOAT_EQ(p.x, 102.0f);
    EXPECT_FLOAT_EQ(p.y, 54.0f);
    EXPECT_FLOAT_EQ(p.z, 4.0f);
}

class SceneFilesTest : public filetest::FileManagerTest {};

TEST_F(SceneFilesTest, TheResourceManagerLoadsModelsAndLogsDamagedOnes)
{
    filetest::writeBytes(data("Models/Rig.X"), rig);
    filetest::writeBytes(data("Models/broken.x"), "xof 0303txt 0032\nFrame Kept { }\nFrame Lost { 1,2");
    auto files = make();
    cLogManager logs;
    cResourceManager resources;
    // load() relies on these kinds being registered before it can make a scene from a .x path.
    registerDocumentKinds(resources);
    resources.load("Models/Rig.X", 4);
    // The lower-case path still finds the resource, so names are matched without regard to case.
    cSceneResource* scene = resources.getScene("models/rig.x");
    EXPECT_EQ(scene->getGroup(), 4);
    EXPECT_EQ(scene->getName().str(), "Models/Rig.X") << "named as the loader spells it";
    EXPECT_NE(scene->findNode("Arm"), nullptr);
    // Asking for a resource as the wrong kind throws a const char* rather than returning null.
    EXPECT_THROW(resources.getIniFile("models/rig.x"), const char*);

    // A damaged file still loads: frames read before the break are kept, the rest are dropped, and
    // the damage is logged instead of thrown.
    resources.load("Models/broken.x", 4);
    cSceneResource* broken = resources.getScene("models/broken.x");
    EXPECT_NE(broken->findNode("Kept"), nullptr);
    EXPECT_EQ(broken->findNode("Lost"), nullptr);
    // The log manager made above writes to common/game.log under the test's folder.
    const std::string log = filetest::readBytes(m_folder / "common/game.log");
    EXPECT_NE(log.find("The model file 'Models/broken.x' is damaged"), std::string::npos) << log;
}

} // namespace

namespace {

// The sample figure that the build writes into the data folder.
TEST_F(SceneFilesTest, TheSampleFigureWavesItsArm)
{
    // Points the file manager at the build's data folder, so the real sample figure is read.
    m_env.set("OVENRUSH_DATA_DIR", OVENRUSH_BINARY_DIR "/app/Data");
    cFileManager files("Data", "qrf");
    cResourceManager resources;
    registerDocumentKinds(resources);
    resources.load("Models/figure.x", 10);
    cSceneResource* figure = resources.getScene("Models/figure.x");
    ASSERT_EQ(figure->getMeshes().size(), 1u);
    const cSceneMesh& mesh = *figure->getMeshes()[0];
    ASSERT_EQ(mesh.getBoneCount(), 2u);
    EXPECT_NE(mesh.getBoneNode(0), nullptr);
    EXPECT_NE(mesh.getBoneNode(1), nullptr);
    auto instance = std::unique_ptr<cModelInstance>(figure->createInstance());
    instance->setAnimation("Wave", 2.0f, 0.0f);
    // The name is stored lower-cased, matching the way set names are stored.
    EXPECT_EQ(instance->getAnimationName().str(), "wave");
    // The pointer is taken only once. Reading through it after advance shows that the skin is
    // rewritten in place, not replaced.
    const platform::cMesh* output = instance->getSkin(0)->getOutputMesh();
    // The arm's tip (vertex 1) points right at the start and down half way through the wave, when
    // the body has also grown by half and slid 30 pixels right.
    EXPECT_NEAR(output->position(1).x, 40.0f, 1e-3f);
    instance->advance(1.0f);
    // Advancing 1 in a length of 2 is half way through the wave. The expected x is the body's 20
    // scaled by 1.5, plus the 30-pixel slide: 60.
    EXPECT_NEAR(output->position(5).x, 30.0f + 20.0f * 1.5f, 1e-3f);
    // A y past 20 is the arm's tip turned down.
    EXPECT_GT(output->position(1).y, 20.0f);
}

} // namespace
