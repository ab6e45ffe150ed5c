// The picture framebuffer's attachments are read through the extension entry points.
#define GL_GLEXT_PROTOTYPES 1
#include "gpuFixture.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <functional>

namespace {

using namespace platform;

// One pixel to check after a scene: its position, the expected ARGB colour, and the largest
// difference near may allow.
struct Probe {
    uint32_t x, y;
    uint32_t color;
    // Most probes allow 3; the linear-filter probes widen it to 12 because interpolated values
    // need not land on one exact byte.
    int tolerance = 3;
};

// A named scene: draw receives the fixture and its device and issues the draws, and the probes are
// checked afterwards.
struct Scene {
    const char* name;
    std::function<void(GpuTest&, cDevice&)> draw;
    std::vector<Probe> probes;
};

// quad and texture are redeclared public here so the scene lambdas, which receive a GpuTest&, can
// reach them after casting to this class.
class RenderScenes : public GpuTest {
public:
    using GpuTest::quad;
    using GpuTest::texture;
};

// Four texels: red, green / blue, white (with one half-transparent texel for the blend scenes).
std::vector<uint32_t> quadrants()
{
    // Row-major 2 by 2: red then green in the first row, blue then white in the second. A 64 by 64
    // quad shows each colour in one 32-pixel corner.
    return {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
}

TEST_F(RenderScenes, SmallScenesGiveTheExpectedPixels)
{
    const std::vector<Scene> scenes = {
        {"textured quad, point filter",
         [](GpuTest& t, cDevice& d) {
             auto tex = static_cast<RenderScenes&>(t).texture(2, 2, quadrants());
             d.setTexture(0, tex.get());
             // With point filtering the texel edge falls between pixels 31 and 32, so 31, 31 is
             // still red and 32, 32 already white.
             static_cast<RenderScenes&>(t).quad(0, 0, 64, 64, 0xFFFFFFFFu);
             // Each texturing scene unbinds its textures before the local handles go out of scope,
             // so no later draw samples them.
             d.setTexture(0, nullptr);
         },
         {{5, 5, 0xFFFF0000u},
          {60, 5, 0xFF00FF00u},
          {5, 60, 0xFF0000FFu},
          {60, 60, 0xFFFFFFFFu},
          {31, 31, 0xFFFF0000u},
          {32, 32, 0xFFFFFFFFu}}},
        {"vertex colour modulates the texture",
         [](GpuTest& t, cDevice& d) {
             auto tex = static_cast<RenderScenes&>(t).texture(1, 1, {0xFF808080u});
             d.setTexture(0, tex.get());
             // Modulating per channel: red 0xFF × 0x80 / 255 = 0x80, green 0x80 × 0x80 / 255 ≈
             // 0x40, blue 0. That gives 0xFF804000.
             static_cast<RenderScenes&>(t).quad(0, 0, 64, 64, 0xFFFF8000u);
             d.setTexture(0, nullptr);
         },
         {{10, 10, 0xFF804000u}}},
        {"no texture samples as white",
         [](GpuTest& t, cDevice&) { static_cast<RenderScenes&>(t).quad(0, 0, 32, 64, 0xFF00FF00u); },
         {{10, 10, 0xFF00FF00u}, {40, 10, 0xFF000000u}}},
        {"alpha blend: source alpha, inverse source alpha",
         [](GpuTest& t, cDevice&) {
             auto& s = static_cast<RenderScenes&>(t);
             s.quad(0, 0, 64, 64, 0xFF0000FFu);
             // Alpha 0x80 is about 0.502. Red becomes 255 × 0.502 ≈ 0x80, and the blue underneath
             // keeps 255 × 0.498 ≈ 0x7F.
             s.quad(0, 0, 64, 64, 0x80FF0000u);
         },
         {{10, 10, 0xFF80007Fu}}},
        {"overlay blend: destination colour, source alpha",
         [](GpuTest& t, cDevice& d) {
             auto& s = static_cast<RenderScenes&>(t);
             s.quad(0, 0, 64, 64, 0xFF808080u);
             d.setBlendFactors(BlendFactor::destColor, BlendFactor::srcAlpha);
             // Red is 0xFF × 0x80 / 255 + 0x80 × 0.5 = 0x80 + 0x40 = 0xC0. Green is 0x20 + 0x40 =
             // 0x60 and blue 0 + 0x40 = 0x40.
             s.quad(0, 0, 64, 64, 0x80FF4000u); // src*dst + dst*0.5
         },
         {{10, 10, 0xFFC06040u}}},
        {"opaque: blending and alpha test off",
         [](GpuTest& t, cDevice& d) {
             auto& s = static_cast<RenderScenes&>(t);
             s.quad(0, 0, 64, 64, 0xFF0000FFu);
             d.setAlphaBlend(false);
             d.setAlphaTest(false);
             // Alpha 0 would be dropped by the alpha test or made invisible by blending. With both
             // off, the red still replaces the blue.
             s.quad(0, 0, 32, 64, 0x00FF0000u);
         },
         {{10, 10, 0xFFFF0000u}, {40, 10, 0xFF0000FFu}}},
        {"alpha test at reference 0 drops only fully transparent pixels",
         [](GpuTest& t, cDevice& d) {
             auto& s = static_cast<RenderScenes&>(t);
             d.setAlphaBlend(false);
             s.quad(0, 0, 32, 64, 0x00FF0000u);
             // Alpha 0 is dropped and 1 kept.
             s.quad(32, 0, 64, 64, 0x01FF0000u);
         },
         {{10, 10, 0xFF000000u}, {40, 10, 0xFFFF0000u}}},
        {"alpha test at reference 128",
         [](GpuTest& t, cDevice& d) {
             auto& s = static_cast<RenderScenes&>(t);
             d.setAlphaBlend(false);
             d.setAlphaRef(128);
             s.quad(0, 0, 32, 64, 0x80FF0000u);
             // At 128 the same holds one step up: 0x80 is dropped and 0x81 kept. Together with the
             // scene above, this shows the comparison keeps only alphas strictly above the
             // reference.
             s.quad(32, 0, 64, 64, 0x81FF0000u);
         },
         {{10, 10, 0xFF000000u}, {40, 10, 0xFFFF0000u}}},
        {"two texture stages multiply",
         [](GpuTest& t, cDevice& d) {
             auto& s = static_cast<RenderScenes&>(t);
             auto a = s.texture(1, 1, {0xFFFF8080u});
             auto b = s.texture(1, 1, {0xFF80FF00u});
             d.setTexture(0, a.get());
             d.setTexture(1, b.get());
             d.setColorOp(1, TextureOp::modulate);
             // Stage 1 multiplies its texture by stage 0's result: 0xFF8080 × 0x80FF00 gives red
             // 0x80, green 0x80, blue 0, that is 0xFF808000.
             d.setColorArgs(1, TextureArg::texture, TextureArg::current);
             s.quad(0, 0, 64, 64, 0xFFFFFFFFu);
             // Stage 1 is turned off again so its multiply cannot carry into the scenes that
             // follow.
             d.setColorOp(1, TextureOp::disable);
             d.setTexture(1, nullptr);
             d.setTexture(0, nullptr);
         },
         {{10, 10, 0xFF808000u}}},
        {"select argument 1 ignores the vertex colour",
         [](GpuTest& t, cDevice& d) {
             auto& s = static_cast<RenderScenes&>(t);
             auto a = s.texture(1, 1, {0xFF00FF00u});
             d.setTexture(0, a.get());
             d.setColorOp(0, TextureOp::selectArg1);
             s.quad(0, 0, 64, 64, 0xFFFF0000u);
             d.setTexture(0, nullptr);
         },
         {{10, 10, 0xFF00FF00u}}},
        {"texture factor tints",
         [](GpuTest& t, cDevice& d) {
             auto& s = static_cast<RenderScenes&>(t);
             d.setTextureFactor(0xFF00FF00u);
             // With no texture bound, stage 0 samples white. The factor replaces the red vertex
             // colour as the second argument, so white × green gives green.
             d.setColorArgs(0, TextureArg::texture, TextureArg::textureFactor);
             s.quad(0, 0, 64, 64, 0xFFFF0000u);
         },
         {{10, 10, 0xFF00FF00u}}},
        {"point filter keeps texel edges",
         [](GpuTest& t, cDevice& d) {
             auto& s = static_cast<RenderScenes&>(t);
             auto a = s.texture(2, 1, {0xFF000000u, 0xFFFFFFFFu});
             d.setTexture(0, a.get());
             // The 2-texel texture spans 64 pixels, so each texel covers 32 and the edge falls
             // between x = 31 and 32.
             d.setAddress(0, TextureAddress::clamp, TextureAddress::clamp);
             s.quad(0, 0, 64, 64, 0xFFFFFFFFu);
             d.setTexture(0, nullptr);
         },
         {{24, 10, 0xFF000000u}, {31, 10, 0xFF000000u}, {32, 10, 0xFFFFFFFFu}, {40, 10, 0xFFFFFFFFu}}},
        {"linear filter blends neighbouring texels",
         [](GpuTest& t, cDevice& d) {
             auto& s = static_cast<RenderScenes&>(t);
             auto a = s.texture(2, 1, {0xFF000000u, 0xFFFFFFFFu});
             d.setTexture(0, a.get());
             // Clamping keeps the outer pixels on their own texel; with wrapping, linear filtering
             // near the edges would mix in the texel from the other side.
             d.setAddress(0, TextureAddress::clamp, TextureAddress::clamp);
             // Texel centres sit at x = 16 and 48. Pixel 24 is about a quarter of the way from
             // black to white, 0x43, and pixel 40 about three quarters, 0xBC.
             d.setFilter(0, TextureFilter::linear, TextureFilter::linear);
             s.quad(0, 0, 64, 64, 0xFFFFFFFFu);
             d.setTexture(0, nullptr);
         },
         {{5, 10, 0xFF000000u}, {58, 10, 0xFFFFFFFFu}, {24, 10, 0xFF434343u, 12}, {40, 10, 0xFFBCBCBCu, 12}}},
        {"wireframe leaves the inside empty",
         [](GpuTest& t, cDevice& d) {
             d.setFillMode(FillMode::wireframe);
             // Only the triangles' edges are drawn, so 20, 40, off the outline and both diagonals,
             // keeps the clear colour.
             static_cast<RenderScenes&>(t).quad(8, 8, 56, 56, 0xFFFFFFFFu);
             d.setFillMode(FillMode::solid);
         },
         {{20, 40, 0xFF000000u}}},
    };

    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        // Each scene starts from the fixture's standard states plus the stage 0 settings that
        // scenes here change, so one scene's changes do not reach the next.
        standardStates();
        m_device->setTextureFactor(0xFFFFFFFFu);
        m_device->setFilter(0, TextureFilter::point, TextureFilter::point);
        m_device->setAddress(0, TextureAddress::wrap, TextureAddress::wrap);
        // 0.62824595 is the depth the fixture's projection gives z = -2752. The colour is cleared
        // to opaque black, which the probes expect outside drawn areas.
        m_device->clear(clearTarget | clearDepth, 0xFF000000u, 0.62824595f);
        scene.draw(*this, *m_device);
        for (const Probe& p : scene.probes)
            EXPECT_TRUE(near(pixel(p.x, p.y), p.color, p.tolerance)) << "at " << p.x << "," << p.y;
    }
}

// The sprite batcher's depth key: z = -16384 - 2 * key, written into the float's bits exactly.
float depthOfKey(uint32_t key)
{
    // Key 0 gives -16384, key 5 gives -16394 and key 8184 gives -32752, the near end of the
    // fixture's depth range. Each key step moves z by 2.
    return -16384.0f - 2.0f * float(key);
}

TEST_F(RenderScenes, DepthKeyMaskShowsOnlyOverItsWriterWithTheSameKey)
{
    // Key 6 is one step from the writer's key 5, a depth difference of only 2 / 47752, so the
    // equal test must still tell them apart. Key 8184 lands exactly on depth 0.
    for (const uint32_t maskedKey : {5u, 6u, 8184u}) {
        SCOPED_TRACE(maskedKey);
        standardStates();
        m_device->clear(clearTarget | clearDepth, 0xFF000000u, 0.62824595f);
        // Mask writer over the left half, key 5 (and 8184 in the last round).
        const uint32_t writerKey = maskedKey == 8184u ? 8184u : 5u;
        m_device->setDepthTest(true);
        // Always, with writing on, lays the writer's depth over the left half whatever the cleared
        // value.
        m_device->setDepthFunc(CompareFunc::always);
        m_device->setDepthWrite(true);
        quad(0, 0, 32, 64, 0xFF0000FFu, depthOfKey(writerKey));
        // Masked sprite over everything.
        m_device->setDepthFunc(CompareFunc::equal);
        m_device->setDepthWrite(false);
        quad(0, 0, 64, 64, 0xFFFF0000u, depthOfKey(maskedKey));

        const bool same = maskedKey == writerKey;
        EXPECT_TRUE(near(pixel(10, 10), same ? 0xFFFF0000u : 0xFF0000FFu)) << "over the writer";
        // Keys give z at or below -16384, which is depth at most about 0.343, while the clear laid
        // 0.628, so the right half never matches.
        EXPECT_TRUE(near(pixel(50, 10), 0xFF000000u)) << "the cleared depth matches no key";
    }
}

// The picture's depth has no memory until a draw tests it: until then it holds what the last
// clear of all of it laid, and a part cleared to another value holds that one.
TEST_F(RenderScenes, DepthClearedBeforeItIsHeldIsWhatTheFirstTestedDrawMeets)
{
    if (!m_device->picture().persists())
        GTEST_SKIP() << "no picture of the device's own";
    // Asks GL whether the draw framebuffer currently has a depth attachment; GL_NONE means no
    // depth memory is held.
    const auto depthHeld = [] {
        GLint kind = GL_NONE;
        glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &kind);
        return kind != GL_NONE;
    };
    // The fixture's projection lays a sprite's z from -32752 to 15000 over depths 0 to 1.
    const auto zAt = [](float depth) { return -32752.0f + depth * (15000.0f + 32752.0f); };
    standardStates();
    m_device->clear(clearTarget | clearDepth, 0xFF000000u, 0.75f);
    // Depth is cleared twice, then a strip is cleared to 0.4, the value all of it already holds.
    // None of this may make depth memory exist.
    m_device->clear(clearDepth, 0, 0.4f);
    m_device->clearBox({0, 0, 16, 64}, clearDepth, 0, 0.4f);
    m_device->setScissor(0, 0, 0, 0);
    // The quad is drawn without a depth test, so it must not make depth memory exist either.
    quad(0, 0, 64, 64, 0xFF00FF00u);
    EXPECT_FALSE(depthHeld()) << "cleared, and drawn without a test";
    // 0.4 all over (a box cleared to the value all of it holds), then 0.9 in the right half.
    m_device->clearBox({32, 0, 32, 64}, clearDepth, 0, 0.9f);
    EXPECT_TRUE(depthHeld()) << "a part cleared to another value";
    m_device->setScissor(0, 0, 0, 0);
    // Clearing only colour leaves the 0.4 and 0.9 depths in place for the test below.
    m_device->clear(clearTarget, 0xFF000000u, 0.0f);
    m_device->setDepthTest(true);
    m_device->setDepthFunc(CompareFunc::less);
    // With less and no writes, the 0.5 quad shows only where stored depth is greater than 0.5.
    m_device->setDepthWrite(false);
    quad(0, 0, 64, 64, 0xFFFF0000u, zAt(0.5f));
    EXPECT_TRUE(near(pixel(10, 10), 0xFF000000u)) << "0.5 fails before the last value cleared all over, 0.4";
    EXPECT_TRUE(near(pixel(50, 10), 0xFFFF0000u)) << "0.5 passes before 0.9";
}

TEST_F(RenderScenes, FadeQuadFromPositionColourStrip)
{
    struct FadeVertex {
        float x, y, z;
        uint32_t color;
    };
    static_assert(sizeof(FadeVertex) == 16);
    quad(0, 0, 64, 64, 0xFFFFFFFFu);
    // Four 16-byte vertices, each three floats and a 32-bit colour, matching the stride passed to
    // setStreamSource below.
    cVertexBuffer fade(4 * sizeof(FadeVertex));
    const FadeVertex v[4] = {
        {0, 0, 0, 0x80000000u}, {64, 0, 0, 0x80000000u}, {0, 64, 0, 0x80000000u}, {64, 64, 0, 0x80000000u}};
    auto bytes = fade.lock();
    ASSERT_EQ(bytes.size(), sizeof v);
    std::memcpy(bytes.data(), v, sizeof v);
    fade.unlock();
    m_device->setVertexFormat(vfPositionColor);
    m_device->setStreamSource(&fade, sizeof(FadeVertex));
    ASSERT_TRUE(m_device->drawPrimitive(PrimitiveType::triangleStrip, 0, 2));
    // Black at alpha 0x80 over white leaves 255 × (1 − 0.502) ≈ 0x7F in each channel at both
    // corners, under the source-alpha blend the other scenes start from.
    EXPECT_TRUE(near(pixel(0, 0), 0xFF7F7F7Fu));
    EXPECT_TRUE(near(pixel(63, 63), 0xFF7F7F7Fu));
}

TEST_F(RenderScenes, StateBlockRecordsWithoutApplyingAndAppliesOnDemand)
{
    m_device->beginStateBlock();
    m_device->setTextureFactor(0xFF0000FFu);
    m_device->setColorArgs(0, TextureArg::texture, TextureArg::textureFactor);
    // Settings made between beginStateBlock and endStateBlock are recorded under the returned
    // handle, and the test treats 0 as failure.
    const uint32_t block = m_device->endStateBlock();
    ASSERT_NE(block, 0u);

    quad(0, 0, 64, 64, 0xFF00FF00u);
    EXPECT_TRUE(near(pixel(10, 10), 0xFF00FF00u)) << "recording applies nothing";
    m_device->applyStateBlock(block);
    quad(0, 0, 64, 64, 0xFF00FF00u);
    // Applying the block makes the blue factor the second argument, so the untextured quad's white
    // times blue replaces the vertex green.
    EXPECT_TRUE(near(pixel(10, 10), 0xFF0000FFu));
}

TEST_F(RenderScenes, DrawsOutsideTheBuffersAreRefused)
{
    m_device->setStreamSource(m_vertices.get(), sizeof(SpriteVertex));
    m_device->setIndices(m_indices.get(), 0);
    // Starting at index 90, four triangles need indices up to 101, past the end of the index
    // buffer (a lock of 7 from 90 already fails below).
    EXPECT_FALSE(m_device->drawIndexed(PrimitiveType::triangleList, 0, 4, 90, 4)) << "indices past the end";
    auto idx = m_indices->lock(0, 3);
    idx[0] = 0;
    idx[1] = 1;
    idx[2] = 64; // one past the last vertex
    m_indices->unlock();
    // The vertex buffer holds 64 sprite vertices, so valid indices run 0 to 63.
    EXPECT_FALSE(m_device->drawIndexed(PrimitiveType::triangleList, 0, 4, 0, 1)) << "a vertex past the buffer";
    m_device->setIndices(m_indices.get(), 60);
    idx = m_indices->lock(0, 3);
    // With a base vertex of 60, index 4 reaches vertex 64, one past the last.
    idx[2] = 4;
    m_indices->unlock();
    EXPECT_FALSE(m_device->drawIndexed(PrimitiveType::triangleList, 0, 4, 0, 1)) << "base vertex pushes it past";
    // A two-triangle strip from vertex 62 needs vertices 62 to 65, past the last at 63.
    EXPECT_FALSE(m_device->drawPrimitive(PrimitiveType::triangleStrip, 62, 2));
    m_device->setStreamSource(m_vertices.get(), 16);
    EXPECT_FALSE(m_device->drawPrimitive(PrimitiveType::triangleStrip, 0, 2)) << "stride below the vertex size";

    // Locks that reach past the end return an empty span, here 16 bytes starting 8 before the end.
    EXPECT_TRUE(m_vertices->lock(64 * sizeof(SpriteVertex) - 8, 16).empty());
    EXPECT_TRUE(m_indices->lock(90, 7).empty());
    auto whole = m_vertices->lock();
    EXPECT_EQ(whole.size(), 64 * sizeof(SpriteVertex));
    // A second lock while the whole buffer is still locked is refused with an empty span; the
    // unlock releases the first.
    EXPECT_TRUE(m_vertices->lock().empty()) << "locked twice";
    m_vertices->unlock();
}

TEST_F(RenderScenes, DeviceLossResetAndModeChange)
{
    m_device->markLost();
    // A lost device reports notReset until reset is called.
    EXPECT_EQ(m_device->testCooperativeLevel(), DeviceState::notReset);
    PresentParams params = m_device->params();
    params.windowed = false;
    EXPECT_TRUE(m_device->reset(params));
    // Resetting with windowed off switches the window to fullscreen. The second reset returns it
    // to a window of the fixture's size.
    EXPECT_TRUE(m_window->isFullscreen());
    EXPECT_EQ(m_device->testCooperativeLevel(), DeviceState::ok);
    params.windowed = true;
    params.vsync = true;
    EXPECT_TRUE(m_device->reset(params));
    EXPECT_FALSE(m_window->isFullscreen());
    EXPECT_EQ(m_window->clientWidth(), size);

    m_device->clear(clearTarget, 0xFF102030u, 1.0f);
    quad(0, 0, 16, 16, 0xFFFFFFFFu);
    EXPECT_TRUE(near(pixel(8, 8), 0xFFFFFFFFu)) << "drawing works after the reset";
    EXPECT_TRUE(near(pixel(40, 40), 0xFF102030u));
    EXPECT_TRUE(m_device->beginScene());
    // A second beginScene before endScene is refused; endScene then closes the first.
    EXPECT_FALSE(m_device->beginScene());
    EXPECT_TRUE(m_device->endScene());
}

// A first stage without a texture that only multiplies by it draws without sampling the white
// stand-in: every alpha of a colour quad over a picture of varied colours, under the plain and the
// multiplying blend and the half-alpha cut, lays exactly the pixels a white texture gives.
TEST_F(RenderScenes, AQuadWithoutATextureLaysWhatAWhiteTextureGives)
{
    std::vector<uint32_t> varied(size_t(size) * size);
    // Multiplying the index by a large odd constant and keeping 24 bits gives neighbouring pixels
    // unlike colours, all opaque.
    for (size_t i = 0; i < varied.size(); ++i)
        varied[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8 & 0xFFFFFFu);
    const auto under = texture(size, size, varied);
    const auto white = texture(1, 1, {0xFFFFFFFFu});
    const struct {
        const char* name;
        BlendFactor source, destination;
        // A reference of 128 makes the alpha test drop alphas up to 128, so those rows leave the
        // varied picture untouched.
        uint32_t alphaRef;
    } blends[] = {{"plain", BlendFactor::srcAlpha, BlendFactor::invSrcAlpha, 0},
                  {"multiplying", BlendFactor::destColor, BlendFactor::srcAlpha, 0},
                  {"half-alpha cut", BlendFactor::srcAlpha, BlendFactor::invSrcAlpha, 128}};
    // A row a quad: four rounds of 64 rows give every alpha.
    const auto draw = [&](const cTexture* stage, uint32_t round, BlendFactor source, BlendFactor destination,
                          uint32_t alphaRef) {
        standardStates();
        m_device->clear(clearTarget, 0xFF000000u, 1.0f);
        m_device->setTexture(0, under.get());
        quad(0, 0, float(size), float(size), 0xFFFFFFFFu);
        m_device->setTexture(0, stage);
        m_device->setBlendFactors(source, destination);
        m_device->setAlphaRef(alphaRef);
        for (uint32_t row = 0; row < size; ++row) {
            // alpha = round × size + row. With size 64, round 2 row 10 gives 138, and the 256 /
            // size rounds reach 0 to 255 exactly.
            const uint32_t alpha = round * size + row;
            // Each row also gets its own colour, row × 0x030507 kept to 24 bits, so every alpha is
            // tried with a different colour.
            quad(0, float(row), float(size), float(row + 1), alpha << 24 | (row * 0x030507u & 0xFFFFFFu));
        }
        m_device->setTexture(0, nullptr);
        // The whole picture is read back and compared exactly, so any rounding difference between
        // the textured and untextured paths fails.
        return m_device->readPixels(0, 0, size, size);
    };
    for (const auto& blend : blends) {
        SCOPED_TRACE(blend.name);
        for (uint32_t round = 0; round < 256 / size; ++round) {
            const std::vector<uint32_t> sampled =
                draw(white.get(), round, blend.source, blend.destination, blend.alphaRef);
            ASSERT_EQ(sampled.size(), size_t(size) * size);
            // Draws the same round with no texture on stage 0 and demands pixels equal to the
            // white-texture draw.
            EXPECT_EQ(draw(nullptr, round, blend.source, blend.destination, blend.alphaRef), sampled)
                << "round " << round;
        }
    }
}

// A copy's memory given ahead holds no picture: nothing is laid back from it until a keep fills
// it, and the copy kept then lays the picture back over whatever was drawn since.
TEST_F(RenderScenes, AKeptCopyLaysThePictureBackAndMemoryGivenAheadIsNone)
{
    cPicture& picture = m_device->picture();
    // Skipped when the device has no persisting picture of its own or cannot copy images.
    if (!picture.persists() || !picture.abilities().copyImage)
        GTEST_SKIP() << "no copies of the device's own picture";
    quad(0, 0, 32, 64, 0xFFFF0000u);
    // prepareKeep only gives memory and copies nothing, so there is nothing to restore and restore
    // leaves the picture as drawn.
    EXPECT_TRUE(picture.prepareKeep());
    EXPECT_FALSE(picture.hasKept());
    EXPECT_FALSE(picture.restore());
    EXPECT_TRUE(near(pixel(10, 10), 0xFFFF0000u)) << "left as drawn";
    EXPECT_TRUE(picture.keep());
    EXPECT_TRUE(picture.hasKept());
    quad(0, 0, 64, 64, 0xFF00FF00u);
    // Restore lays back the kept picture over the green drawn since: red on the left and the
    // earlier black on the right.
    EXPECT_TRUE(picture.restore());
    EXPECT_TRUE(near(pixel(10, 10), 0xFFFF0000u));
    EXPECT_TRUE(near(pixel(50, 10), 0xFF000000u));
    picture.forgetKept();
    EXPECT_FALSE(picture.hasKept());
    EXPECT_TRUE(picture.prepareKeep());
    // After forgetKept, the fresh memory from prepareKeep holds no picture again, so restore
    // fails.
    EXPECT_FALSE(picture.restore()) << "memory given again after a copy was forgotten";
}

TEST(GpuProbe, ReportsDisplayModesAndAvailability)
{
    if (!gpuAvailable())
        GTEST_SKIP() << "No OpenGL in this video driver.";
    EXPECT_FALSE(displayModes().empty());
    const DisplayMode mode = currentDisplayMode();
    EXPECT_GT(mode.width, 0u);
    EXPECT_GE(mode.bitsPerPixel, 16u);
    EXPECT_TRUE(supportsDepthFormat(DepthFormat::d16));
}

} // namespace
