#include "engine/graphics/cShaderResource.h"
#include "engine/graphics/graphicsFixture.h"
#include "engine/graphics/pixelCheck.h"
#include "engine/models/cModelInstance.h"
#include "engine/models/cSceneResource.h"

using namespace graphicstest;

namespace {

constexpr uint32_t black = 0xFF000000u, red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu, white = 0xFFFFFFFFu;

// The sample figure and shader as the build writes them, copied into the test's data folder.
class ModelServicesTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        if (!platform::gpuAvailable())
            GTEST_SKIP() << "no GL here; run with SDL_VIDEODRIVER=offscreen and Mesa installed";
        for (const char* name : {"Models/figure.x", "Shaders/plain.sh"})
            writeBytes(data(name), readBytes(std::string(OVENRUSH_BINARY_DIR "/app/Data/") + name));
    }

    cSceneResource* startWithFigure()
    {
        startScreen();
        m_resources->load("Models/figure.x", 1);
        return m_resources->getScene("models/figure.x");
    }
    // At half size with its body centred on (24, 32).
    cModelInstance* placedFigure(cSceneResource* figure)
    {
        cModelInstance* instance = figure->createInstance();
        instance->m_x = 24;
        instance->m_y = 32;
        instance->m_scaleX = instance->m_scaleY = 0.5f;
        return instance;
    }

    // A model record: the block carries the model's colour in its top-left vertex.
    cDrawRecord modelRecord(const cRenderBlock& block, cSceneResource* scene, cModelInstance* instance)
    {
        cDrawRecord r = record(block);
        r.model = scene;
        r.modelInstance = instance;
        return r;
    }
};

// The figure at half size with its body centred on (24, 32): the red body covers 14..34 by
// 22..42, the blue arm 24..44 by 29..35, lying in front of the body though drawn first.
TEST_F(ModelServicesTest, ModelChunksAreSkinnedTintedAndDepthTested)
{
    cSceneResource* figure = startWithFigure();
    std::unique_ptr<cModelInstance> instance(placedFigure(figure));
    instance->m_changed = true;
    instance->setAnimation("wave", 2.0f, 0.0f);
    const cRenderBlock plain = quad(0, 0, 0, 0, white);

    frame({modelRecord(plain, figure, instance.get())});
    EXPECT_TRUE(looksLikeColor(pixel(18, 25), red));
    EXPECT_TRUE(looksLikeColor(pixel(40, 32), blue));
    EXPECT_TRUE(looksLikeColor(pixel(28, 32), blue)) << "the arm lies further, so the greater-or-equal test keeps it";
    EXPECT_TRUE(looksLikeColor(pixel(50, 50), black));
    EXPECT_EQ(m_graphics->getTriangleCount(), 0u) << "model triangles are not counted";

    // Half way through the wave the body has grown and slid right, the arm points down.
    instance->advance(1.0f);
    frame({modelRecord(plain, figure, instance.get())});
    EXPECT_TRUE(looksLikeColor(pixel(18, 25), black));
    EXPECT_TRUE(looksLikeColor(pixel(50, 20), red));
    EXPECT_TRUE(looksLikeColor(pixel(46, 52), blue));

    // A colour other than opaque white replaces the vertex colours as the texture factor.
    const cRenderBlock tinted = quad(0, 0, 0, 0, 0xFF00FF00u);
    frame({modelRecord(tinted, figure, instance.get())});
    EXPECT_TRUE(looksLikeColor(pixel(50, 20), green));
    EXPECT_TRUE(looksLikeColor(pixel(46, 52), green));

    // States return: a flat sprite after the model is drawn with its own colour, unmoved.
    const cRenderBlock after = quad(0, 0, 8, 8, red);
    frame({modelRecord(tinted, figure, instance.get()), record(after)});
    EXPECT_TRUE(looksLikeColor(pixel(4, 4), red));
}

// Placed behind the cleared depth, the model shows only over a mask writer's lower depth.
TEST_F(ModelServicesTest, ModelBehindTheClearedDepthShowsOnlyOverAMask)
{
    cSceneResource* figure = startWithFigure();
    std::unique_ptr<cModelInstance> instance(placedFigure(figure));
    instance->m_depth = -5000.0f;
    instance->advance(0.0f);
    const cRenderBlock plain = quad(0, 0, 0, 0, white);
    const cRenderBlock mask = quad(0, 0, 32, 64, 0xFF202020u);
    frame({record(mask, spriteWriteToStencil), modelRecord(plain, figure, instance.get())});
    EXPECT_TRUE(looksLikeColor(pixel(18, 25), red)) << "over the mask";
    EXPECT_TRUE(looksLikeColor(pixel(40, 32), black)) << "the arm beyond the mask is hidden";
    EXPECT_TRUE(looksLikeColor(pixel(5, 5), 0xFF202020u));
}

TEST_F(ModelServicesTest, ShadersAreMadeFromTheirFilesAndRemadeAfterAReset)
{
    writeBytes(data("Shaders/broken.sh"), std::string("\x01\x01\xFE\xFF\x63\x00\x00\x00", 8));
    startScreen();
    m_resources->load("Shaders/plain.sh", 1);
    cShaderResource* shader = m_resources->getShader("shaders/PLAIN.sh");
    EXPECT_EQ(shader->getKind(), 5);
    EXPECT_NE(shader->getHandle(), 0u);
    m_resources->releaseAllDeviceObjects();
    EXPECT_EQ(shader->getHandle(), 0u);
    m_resources->restoreAllDeviceObjects();
    EXPECT_NE(shader->getHandle(), 0u);

    // A sprite drawn through the shader lands where the fixed pipeline puts it.
    cRenderBlock block = quad(8, 8, 24, 24, blue);
    block.shader = shader;
    frame({record(block)});
    EXPECT_TRUE(looksLikeColor(pixel(16, 16), blue));
    EXPECT_TRUE(looksLikeColor(pixel(30, 16), black));

    try {
        m_resources->load("Shaders/broken.sh", 1);
        ADD_FAILURE() << "a broken shader was accepted";
    } catch (const cNarrowString& text) {
        EXPECT_EQ(text.str().rfind("OpenGL call failed\nMaking a vertex shader\n", 0), 0u) << text.str();
    }
    EXPECT_THROW(m_resources->getScene("shaders/plain.sh"), const char*);
}

} // namespace
