/*
 * Tests how a sprite carries a 3D model. Without a model name, every skin and animation query
 * answers empty. With the sample figure, the tests cover listing its skin and bones, starting
 * animations by name, partial bone updates and how the model instance tracks the sprite. A final
 * GPU test draws real frames and checks pixels. The fixture copies the sample model and picture
 * configuration into the test's data folder, and loadModel must run before a sprite names the
 * model so the resource is already loaded.
 */
#include "engine/config/cIniFile.h"
#include "engine/graphics/graphicsFixture.h"
#include "engine/graphics/pixelCheck.h"
#include "engine/models/cModelInstance.h"
#include "engine/models/cSkinInstance.h"
#include "engine/scene/cLogicManager.h"
#include "engine/sprites/testSprite.h"
#include "engine/timer/cTimer.h"
#include "platform/clock/clock.h"
#include "platform/gpu/cMesh.h"
#include "platform/gpu/matrixMath.h"

#include <memory>
#include <vector>

using namespace graphicstest;

namespace {

// Colours are packed as ARGB with the alpha in the top byte, the form that looksLikeColor compares
// rendered pixels against.
constexpr uint32_t black = 0xFF000000u, red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu;

// The sample figure and its picture configuration, copied into the test's data folder.
class SpriteModelTest : public GraphicsTest {
protected:
    // The base fixture is set up first, then each sample file is read from the build's Data folder
    // and written under the same relative path into the test's data folder.
    void SetUp() override
    {
        GraphicsTest::SetUp();
        const std::string sample = OVENRUSH_BINARY_DIR "/app/Data/";
        for (const char* name : {"Models/figure.x", "Config/models.ini"})
            writeBytes(data(name), readBytes(sample + name));
    }
    // The managers start before the load because the figure is loaded through m_resources, which
    // setModelName later looks up.
    void loadModel()
    {
        startManagers();
        m_resources->load("Models/figure.x", 1);
    }
};

// With no model name set, queries give 0, empty names or null, and setters, advanceModel and
// updateSkin do nothing. setModelPosition is not even stored, so it reads back 0. Only
// getSkinBoneOffset fails, throwing a const char* bound message.
TEST_F(SpriteModelTest, WithoutAModelEverySkinOperationAnswersEmpty)
{
    loadModel();
    cTestSprite sprite;
    EXPECT_EQ(sprite.getSkinCount(), 0u);
    EXPECT_EQ(sprite.getSkinName(0).str(), "");
    EXPECT_EQ(sprite.getSkinBoneCount(0), 0u);
    EXPECT_EQ(sprite.getModelAnimationName().str(), "");
    EXPECT_EQ(sprite.getModelInstance(), nullptr);
    sprite.setModelAnimation("wave", 1.0f, 0.0f);
    sprite.advanceModel(0.5f);
    sprite.setModelPosition({5, 5});
    EXPECT_EQ(sprite.getModelPosition().x, 0.0f);
    // One matrix is enough to call updateSkin; with no skin nothing reads it.
    const platform::Matrix one[1];
    sprite.updateSkin(0, one);
    try {
        sprite.getSkinBoneOffset(0, 0);
        ADD_FAILURE() << "no skin, yet an offset";
    } catch (const char* text) {
        EXPECT_STREQ(text, "The index has exceed the bound.");
    }
}

// The figure has one skin, "Figure", with two bones. Skin or bone indices past those give 0 or
// empty names, but getSkinBoneOffset throws for every bad pair. The offset's translation sits in
// row 3, so the arm bone's x shift is m[3][0].
TEST_F(SpriteModelTest, SkinsAndBonesOfTheModelAreListed)
{
    loadModel();
    cTestSprite sprite;
    sprite.setModelName("Models/figure.x");
    ASSERT_EQ(sprite.getSkinCount(), 1u);
    EXPECT_EQ(sprite.getSkinName(0).str(), "Figure");
    EXPECT_EQ(sprite.getSkinName(5).str(), "");
    EXPECT_EQ(sprite.getSkinBoneCount(0), 2u);
    EXPECT_EQ(sprite.getSkinBoneCount(1), 0u);
    EXPECT_EQ(sprite.getSkinBoneName(0, 1).str(), "Arm");
    EXPECT_EQ(sprite.getSkinBoneName(0, 2).str(), "");
    EXPECT_EQ(sprite.getSkinBoneName(3, 0).str(), "");
    EXPECT_EQ(sprite.getSkinBoneOffset(0, 1).m[3][0], -10.0f);
    for (auto [skin, bone] : {std::pair{0u, 2u}, std::pair{1u, 0u}, std::pair{7u, 9u}})
        EXPECT_THROW(sprite.getSkinBoneOffset(skin, bone), const char*) << skin << ", " << bone;

    // Lookup ignores case: "Wave" finds the animation, whose name reads back as "wave". Starting
    // at 0.5 and advancing 0.5 gives a play time of 1.0.
    sprite.setModelAnimation("Wave", 2.0f, 0.5f);
    EXPECT_EQ(sprite.getModelAnimationName().str(), "wave");
    sprite.advanceModel(0.5f);
    EXPECT_FLOAT_EQ(sprite.getModelInstance()->getPlayTime(), 1.0f);
    // A name the model lacks leaves no animation playing, so the name reads back empty.
    sprite.setModelAnimation("Run", 2.0f, 0.0f);
    EXPECT_EQ(sprite.getModelAnimationName().str(), "");
}

// Fewer matrices than bones: only those given are read (the rest keep their last values).
TEST_F(SpriteModelTest, UpdateSkinReadsOnlyTheMatricesGiven)
{
    loadModel();
    cTestSprite sprite;
    sprite.setModelName("Models/figure.x");
    ASSERT_EQ(sprite.getSkinCount(), 1u);
    const cSkinInstance* skin = sprite.getModelInstance()->getSkin(0);
    const std::vector<platform::Matrix> one(1, platform::matrixTranslation(0, 100, 0)); // exactly one, on the heap
    sprite.updateSkin(0, one);
    // Bone 0 took the given translation of y 100. Bone 1 was not read, so its matrix still has a y
    // translation of 0.
    EXPECT_EQ(skin->getBoneMatrices()[0].m[3][1], 100.0f);
    EXPECT_EQ(skin->getBoneMatrices()[1].m[3][1], 0.0f);
    EXPECT_NEAR(skin->getOutputMesh()->position(5).y, 80.0f, 1e-4f) << "a body corner moved by the first bone";
    EXPECT_NEAR(skin->getOutputMesh()->position(1).y, -6.0f, 1e-4f) << "the arm kept its bone";
    // A skin index past the count is ignored rather than thrown on.
    sprite.updateSkin(4, one); // no such skin: nothing
}

// takeModel hands over the scene resource and the instance. The resource is found under the
// lower-case name, and the instance starts with the sprite's x, depth and scale and is marked
// changed.
TEST_F(SpriteModelTest, TheInstanceFollowsTheSpriteAndIsRebuiltOnlyWhenAsked)
{
    loadModel();
    cTestSprite sprite;
    sprite.setPosition({30, 40});
    sprite.setScale(2.0f);
    sprite.setDepth(7.0f);
    sprite.setModelName("Models/figure.x");
    cSceneResource* resource = nullptr;
    cModelInstance* instance = nullptr;
    sprite.takeModel(resource, instance);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(resource, m_resources->getScene("models/figure.x"));
    EXPECT_EQ(instance->m_x, 30.0f);
    EXPECT_EQ(instance->m_depth, 7.0f);
    EXPECT_EQ(instance->m_scaleY, 2.0f);
    EXPECT_TRUE(instance->m_changed);

    // The flag is cleared so the next check shows that setPosition marks the instance changed
    // again.
    instance->m_changed = false;
    sprite.setPosition({50, 60});
    EXPECT_EQ(instance->m_y, 60.0f);
    EXPECT_TRUE(instance->m_changed);
    sprite.setScaleXY({3, 4});
    EXPECT_EQ(instance->m_scaleX, 3.0f);
    sprite.setDepth(9.0f);
    EXPECT_EQ(instance->m_depth, 9.0f);
    // setModelPosition moves only the instance. Later scale and depth changes keep that model
    // position rather than copying the sprite's.
    sprite.setModelPosition({1, 2});
    EXPECT_EQ(sprite.getModelPosition().y, 2.0f);
    EXPECT_EQ(instance->m_x, 1.0f);
    EXPECT_EQ(sprite.getPosition().x, 50.0f) << "the sprite stays where it was";
    sprite.setScale(5.0f);
    sprite.setDepth(11.0f);
    EXPECT_EQ(instance->m_scaleX, 5.0f);
    EXPECT_EQ(instance->m_depth, 11.0f);
    EXPECT_EQ(instance->m_x, 1.0f) << "scale and depth leave the model's own place";
    EXPECT_EQ(instance->m_y, 2.0f);

    // The same name keeps the playing instance; reacquiring makes a new one.
    sprite.setModelAnimation("wave", 2.0f, 0.0f);
    // Setting the same name again keeps the instance and its playing animation.
    sprite.setModelName("Models/figure.x");
    EXPECT_EQ(sprite.getModelInstance(), instance);
    EXPECT_EQ(sprite.getModelAnimationName().str(), "wave");
    // Reacquiring builds a fresh instance at the sprite's own position, x 50, with no animation.
    sprite.reacquireResources();
    EXPECT_NE(sprite.getModelInstance(), nullptr);
    EXPECT_EQ(sprite.getModelAnimationName().str(), "") << "a new instance plays nothing";
    EXPECT_EQ(sprite.getModelInstance()->m_x, 50.0f);

    // Clearing the name drops the model at the next hand-over.
    sprite.setModelName("");
    // Once the name is cleared, the hand-over returns null for both outputs.
    sprite.takeModel(resource, instance);
    EXPECT_EQ(resource, nullptr);
    EXPECT_EQ(instance, nullptr);

    // setModelName accepts a name that was never loaded. The first skin query then throws a
    // std::string, unlike the const char* of the bound errors.
    sprite.setModelName("Models/none.x");
    try {
        sprite.getSkinCount();
        ADD_FAILURE() << "an unknown model was taken";
    } catch (const std::string& text) {
        EXPECT_EQ(text, "Resource 'Models/none.x' is not loaded.");
    }
}

// The sample picture configuration's figure, drawn by the engine's frame on an 800 by 600 screen:
// at the start the body (red, 380..420 by 280..320) and the arm (blue, 400..440 by 294..306) in
// front of it; half way through the wave the body has grown by half and slid 30 pixels right, and
// the arm hangs down from x 436..454 to y 345.
TEST_F(SpriteModelTest, TheSampleFigureIsDrawnMovedTintedAndDepthTested)
{
    if (!platform::gpuAvailable())
        GTEST_SKIP() << "no GL here; run with SDL_VIDEODRIVER=offscreen and Mesa installed";
    // A fixed millisecond source gives the timer a constant clock, so only advanceModel moves the
    // animation.
    platform::setMillisecondSource([] { return 10000u; });
    start("width=800\nheight=600\n");
    m_resources->load("Models/figure.x", 1);
    m_resources->load("Config/models.ini", 1);
    // Each logic->tick draws a frame, and pixel() then reads it back.
    auto timer = std::make_unique<cTimer>();
    auto logic = std::make_unique<cLogicManager>();

    // What the picture element does with its model keys.
    cIniReader* ini = m_resources->getIniFile("Config/models.ini");
    cWideString model, animation, length;
    ini->value(model, L"Figure", L"model");
    ini->value(animation, L"Figure", L"model_animation_name");
    ini->value(length, L"Figure", L"model_animation_length");
    float seconds = 0.0f;
    // If the length key is absent, seconds stays 0.
    length.toFloat(seconds);
    auto figure = std::make_unique<cTestSprite>();
    figure->setModelName(model.toNarrow());
    figure->readParams(*ini, cWideString(L"Figure"));
    figure->setModelAnimation(animation.toNarrow(), seconds, 0.0f);
    ASSERT_EQ(figure->getModelAnimationName().str(), "wave");

    logic->tick();
    EXPECT_TRUE(looksLikeColor(pixel(385, 285), red));
    EXPECT_TRUE(looksLikeColor(pixel(430, 300), blue));
    EXPECT_TRUE(looksLikeColor(pixel(410, 300), blue)) << "the arm lies further and wins the greater-or-equal test";
    EXPECT_TRUE(looksLikeColor(pixel(455, 275), black));

    // Advancing one second, followed by a tick, draws the half-way pose described above.
    figure->advanceModel(1.0f);
    logic->tick();
    EXPECT_TRUE(looksLikeColor(pixel(385, 285), black)) << "the body has moved away";
    EXPECT_TRUE(looksLikeColor(pixel(455, 275), red));
    EXPECT_TRUE(looksLikeColor(pixel(445, 340), blue));
    EXPECT_TRUE(looksLikeColor(pixel(445, 300), blue)) << "where arm and body overlap";

    // The tint applies to the whole figure, so both body and arm now read green.
    figure->setColor(0x00FF00);
    logic->tick();
    EXPECT_TRUE(looksLikeColor(pixel(455, 275), green));
    EXPECT_TRUE(looksLikeColor(pixel(445, 340), green));

    // The sprite, logic manager and timer are released explicitly before the real clock source is
    // restored for later tests.
    figure.reset();
    logic.reset();
    timer.reset();
    platform::setMillisecondSource({});
}

} // namespace
