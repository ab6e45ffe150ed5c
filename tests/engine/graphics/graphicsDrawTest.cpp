/*
 * Pixel tests of cGraphics drawing: grouping draw records into chunks, grid and transform
 * geometry, stencil masks, blend modes, texture sampling and layers, fade, the half-alpha cut,
 * buffer growth and shrinking, the 16-bit index limit and the statistics text. Each test starts a
 * 64 by 64 screen through the fixture and feeds records through frame(), which calls beginFrame,
 * then drawItem for each record, then endFrame. It then reads pixels of the picture not yet
 * presented. Colours are compared with looksLike so that small rounding in the GL pipeline passes.
 * Textures are written as files before startScreen and loaded after it.
 */
#include "graphicsFixture.h"

#include "engine/scene/cDrawable.h"

using namespace graphicstest;

namespace {

// Channel-wise closeness of two colours, alpha ignored.
::testing::AssertionResult looksLike(uint32_t actual, uint32_t expected, int tolerance = 3)
{
    // Shifts 0, 8 and 16 take blue, green and red; alpha at 24 is never checked. For example,
    // 0xFF807F7F against 0xFF7F7F7F differs by 1 in red only and passes at the default tolerance
    // of 3.
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = int((actual >> shift) & 255), e = int((expected >> shift) & 255);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "got 0x" << actual << ", expected 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

constexpr uint32_t black = 0xFF000000u, red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu, white = 0xFFFFFFFFu;

class GraphicsDrawTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        if (!platform::gpuAvailable())
            GTEST_SKIP() << "no GL here; run with SDL_VIDEODRIVER=offscreen and Mesa installed";
    }
};

TEST_F(GraphicsDrawTest, RecordsOfOneKeyShareAChunkAndAnotherKeyStartsTheNext)
{
    writeTexture("a.dds", 1, 1, {white});
    writeTexture("b.dds", 1, 1, {green});
    startScreen();
    cTextureResource* white1 = loadTexture("a.dds");
    cTextureResource* green1 = loadTexture("b.dds");
    const cRenderBlock left = quad(0, 0, 20, 64, red), middle = quad(20, 0, 40, 64, blue),
                       right = quad(40, 0, 64, 64, white);
    frame({record(left, 0, white1), record(middle, 0, white1), record(right, 0, green1)});
    // Left and middle share the white texture and form one chunk; right switches to the green
    // texture and starts a second chunk; three quads give 6 triangles.
    EXPECT_EQ(m_graphics->getChunkCount(), 2u);
    EXPECT_EQ(m_graphics->getTriangleCount(), 6u);
    EXPECT_TRUE(looksLike(pixel(10, 30), red));
    EXPECT_TRUE(looksLike(pixel(30, 30), blue));
    EXPECT_TRUE(looksLike(pixel(50, 30), green)) << "the second chunk draws from its own first vertex";
}

TEST_F(GraphicsDrawTest, EveryKeyWordSeparatesChunks)
{
    writeTexture("a.dds", 1, 1, {white});
    startScreen();
    cTextureResource* tex = loadTexture("a.dds");
    cRenderBlock base = quad(0, 0, 8, 8);
    cShaderConstantList constants;
    const struct {
        const char* name;
        std::function<void(cDrawRecord&, cRenderBlock&)> change;
    } cases[] = {
        {"texture 0", [&](cDrawRecord& r, cRenderBlock&) { r.textures[0] = tex; }},
        {"texture 1", [&](cDrawRecord& r, cRenderBlock&) { r.textures[1] = tex; }},
        {"flags", [](cDrawRecord& r, cRenderBlock&) { r.flags = spriteClearStencil; }},
        {"draw mode", [](cDrawRecord& r, cRenderBlock&) { r.flags = spriteHalfAlphaCutout; }},
        {"constants", [&](cDrawRecord&, cRenderBlock& b) { b.shaderConstants = &constants; }},
    };
    // Each case changes one part of the middle record's key, so base, changed, base cannot merge
    // and give 3 chunks of one quad each.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, so the constants case changes only the middle block and the outer records keep
        // the base key.
        cRenderBlock other = base;
        cDrawRecord changed = record(other);
        c.change(changed, other);
        frame({record(base), changed, record(base)});
        EXPECT_EQ(m_graphics->getChunkCount(), 3u);
        EXPECT_EQ(m_graphics->getTriangleCount(), 6u);
    }
}

TEST_F(GraphicsDrawTest, GridSpritesInterpolateCornerColoursCellByCell)
{
    startScreen();
    cRenderBlock grid = quad(0, 0, 64, 64);
    grid.vertices[0].color = red;
    grid.vertices[1].color = green;
    grid.vertices[2].color = blue;
    grid.vertices[3].color = white;
    // Multiplier 4 splits the quad into 4 by 4 cells of 2 triangles each, so 32 triangles.
    grid.m_multiplier = 4;
    frame({record(grid)});
    EXPECT_EQ(m_graphics->getTriangleCount(), 32u) << "4 x 4 cells";
    // Bilinear between the corners: the centre is their mean, the top edge's middle half red, half green.
    EXPECT_TRUE(looksLike(pixel(32, 32), 0xFF807F7Fu, 4));
    // Half of 0xFF in red and in green rounds to 0x7F or 0x80, which the tolerance of 5 covers.
    EXPECT_TRUE(looksLike(pixel(32, 0), 0xFF7F7F00u, 5));
    EXPECT_TRUE(looksLike(pixel(0, 0), red, 5));
    EXPECT_TRUE(looksLike(pixel(63, 63), white, 5));
}

TEST_F(GraphicsDrawTest, TransformOffsetsAndScreenShiftPlaceTheQuad)
{
    startScreen();
    cRenderBlock block = quad(0, 0, 8, 8, red);
    // Traced: x goes from 0..8 to 0..16 by the scale, then to 4..20 by the move; y goes to 10..18
    // by the shift. The pulled corner (16, 16) lands at (16*2+4, 16+10) = (36, 26).
    block.offsets[3] = {8, 8}; // bottom-right corner pulled out
    block.transform[0][0] = 2.0f; // twice as wide
    block.transform[2][0] = 4.0f; // moved right
    block.screenShift = {0.0f, 10.0f}; // and down
    frame({record(block)});
    EXPECT_TRUE(looksLike(pixel(5, 11), red));
    EXPECT_TRUE(looksLike(pixel(18, 17), red));
    EXPECT_TRUE(looksLike(pixel(3, 11), black));
    EXPECT_TRUE(looksLike(pixel(5, 9), black));
    EXPECT_TRUE(looksLike(pixel(30, 24), red)) << "the pulled corner reaches (36, 26)";
}

TEST_F(GraphicsDrawTest, MaskedSpritesShowOnlyOverAMaskOfTheSameDepthKey)
{
    startScreen();
    const struct {
        int32_t maskKey, maskedKey;
        uint32_t maskFlags;
        bool shows;
    } cases[] = {
        {5, 5, spriteWriteToStencil, true},
        {5, 6, spriteWriteToStencil, false},
        {0, 0, spriteWriteToStencil, true},
        {8184, 8184, spriteWriteToStencil, true},
        {5, 5, spriteWriteToStencil | spriteUseStencil, true}, // both: the writer's states
        {9000, 8184, spriteWriteToStencil, true}, // keys are kept within 0..8184
        {-3, 0, spriteWriteToStencil, true},
    };
    // The mask writes stencil over the left half only, and the masked quad covers the whole
    // screen. Red shows on the left only when the two keys match after clamping, as 9000 becomes
    // 8184 and -3 becomes 0, and the right half stays black.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maskKey << " / " << c.maskedKey);
        cRenderBlock mask = quad(0, 0, 32, 64, blue);
        mask.depthKey = c.maskKey;
        cRenderBlock masked = quad(0, 0, 64, 64, red);
        masked.depthKey = c.maskedKey;
        frame({record(mask, c.maskFlags), record(masked, spriteUseStencil)});
        EXPECT_TRUE(looksLike(pixel(16, 32), c.shows ? red : blue));
        EXPECT_TRUE(looksLike(pixel(48, 32), black)) << "nothing outside the mask";
    }
}

TEST_F(GraphicsDrawTest, OverlayBlendMultipliesTheScene)
{
    startScreen();
    // Both overlay flags must give the same multiply result.
    for (uint32_t flag : {spriteOverlay, spriteOverlayLess1}) {
        SCOPED_TRACE(flag);
        const cRenderBlock scene = quad(0, 0, 64, 64, 0xFFC86432u);
        const cRenderBlock overlay = quad(0, 0, 32, 64, 0xFF808080u);
        frame({record(scene), record(overlay, flag)});
        // source x destination + destination x source alpha
        EXPECT_TRUE(looksLike(pixel(16, 32), 0xFFFF964Bu));
        EXPECT_TRUE(looksLike(pixel(48, 32), 0xFFC86432u));
    }
}

TEST_F(GraphicsDrawTest, AlphaBlendsUnlessAlphaless)
{
    startScreen();
    const cRenderBlock scene = quad(0, 0, 64, 64, white);
    const cRenderBlock half = quad(0, 0, 64, 64, 0x80FF0000u);
    frame({record(scene), record(half)});
    // Red at alpha 0x80 over white keeps red at 0xFF and halves green and blue to about 0x7F.
    EXPECT_TRUE(looksLike(pixel(32, 32), 0xFFFF7F7Fu));
    frame({record(scene), record(half, spriteAlphaless)});
    // Alphaless ignores the source alpha and writes full red.
    EXPECT_TRUE(looksLike(pixel(32, 32), red));
    const cRenderBlock clear = quad(0, 0, 64, 64, 0x00FF0000u);
    frame({record(scene), record(clear)});
    EXPECT_TRUE(looksLike(pixel(32, 32), white)) << "fully transparent pixels are discarded";
}

TEST_F(GraphicsDrawTest, FilteringFlagSelectsBilinearOverPointSampling)
{
    writeTexture("stripes.dds", 2, 1, {black, white});
    startScreen();
    cTextureResource* stripes = loadTexture("stripes.dds");
    cRenderBlock block = quad(0, 0, 64, 64);
    // Point sampling splits the 2 by 1 texture at x = 32, so 28 is black and 36 is white.
    block.texCoords[0] = {0.0f, 0.0f, 1.0f, 1.0f};
    frame({record(block, 0, stripes)});
    EXPECT_TRUE(looksLike(pixel(28, 10), black));
    EXPECT_TRUE(looksLike(pixel(36, 10), white));
    frame({record(block, spriteUseFiltering, stripes)});
    // Only the blue channel is taken; with bilinear filtering, pixel 28 lies near the seam and
    // must land between the two texels.
    const uint32_t between = pixel(28, 10) & 0xFFu;
    EXPECT_GT(between, 0x20u);
    EXPECT_LT(between, 0xE0u);
}

TEST_F(GraphicsDrawTest, SecondLayerModulatesTheFirst)
{
    writeTexture("y.dds", 1, 1, {0xFFFFFF00u});
    writeTexture("c.dds", 1, 1, {0xFF00FFFFu});
    startScreen();
    cTextureResource* yellow = loadTexture("y.dds");
    cTextureResource* cyan = loadTexture("c.dds");
    const cRenderBlock block = quad(0, 0, 64, 64);
    cDrawRecord both = record(block, 0, yellow);
    both.textures[1] = cyan;
    frame({both});
    // Channel-wise product: yellow FF,FF,00 times cyan 00,FF,FF gives 00,FF,00, green.
    EXPECT_TRUE(looksLike(pixel(32, 32), green));
    frame({record(block, 0, yellow)});
    EXPECT_TRUE(looksLike(pixel(32, 32), 0xFFFFFF00u));
}

TEST_F(GraphicsDrawTest, FadeCoversTheSceneWhateverTheLastChunkWas)
{
    startScreen();
    const cRenderBlock scene = quad(0, 0, 64, 64, white);
    cRenderBlock mask = quad(0, 0, 64, 64, white);
    mask.depthKey = 7;
    const struct {
        float fade;
        uint32_t expected;
    } cases[] = {{255.0f, white}, {0.0f, black}, {127.5f, 0xFF808080u}, {300.0f, white}, {-5.0f, black}};
    for (const auto& c : cases) {
        m_graphics->setFade(c.fade);
        // The last chunk's flags vary, so the fade must not depend on alpha or stencil states left
        // over from it.
        for (uint32_t lastFlags : {0u, uint32_t(spriteAlphaless), uint32_t(spriteUseStencil)}) {
            SCOPED_TRACE(testing::Message() << c.fade << " after flags " << lastFlags);
            frame({record(mask, spriteWriteToStencil), record(scene, lastFlags)});
            EXPECT_TRUE(looksLike(pixel(32, 32), c.expected));
        }
    }
}

TEST_F(GraphicsDrawTest, TheCutAtHalfAlphaHoldsForItsOwnChunkAlone)
{
    writeTexture("half.dds", 2, 1, {0x80FFFFFFu, 0x81FFFFFFu});
    startScreen();
    cTextureResource* half = loadTexture("half.dds");
    const cRenderBlock whiteTop = quad(0, 0, 64, 32), whiteBottom = quad(0, 32, 64, 64);
    frame({record(whiteTop, spriteHalfAlphaCutout, half), record(whiteBottom, 0, half)});
    // Texels of alpha 0x80 are cut. Texels of 0x81 are drawn white over black at that alpha,
    // giving about 0x81 grey.
    EXPECT_TRUE(looksLike(pixel(16, 16), black)) << "alpha 128 is cut";
    EXPECT_TRUE(looksLike(pixel(48, 16), 0xFF818181u)) << "alpha 129 is drawn";
    // The bottom chunk has no cutout flag, so alpha 0x80 blends to about 0x80 grey.
    EXPECT_TRUE(looksLike(pixel(16, 48), 0xFF808080u)) << "the next chunk cuts nothing";
}

TEST_F(GraphicsDrawTest, NothingIsDrawnOutsideAFrame)
{
    startScreen();
    const cRenderBlock block = quad(0, 0, 64, 64, red);
    // drawItem and endFrame without beginFrame are ignored; the next empty frame shows 0 triangles
    // and the black clear.
    m_graphics->drawItem(record(block));
    m_graphics->endFrame();
    frame({});
    EXPECT_EQ(m_graphics->getTriangleCount(), 0u);
    EXPECT_TRUE(looksLike(pixel(32, 32), black));
}

TEST_F(GraphicsDrawTest, FramesLargerThanTheReservedBuffersAreDrawnWhole)
{
    // 64 one-pixel strips, blue at even x and red at odd x, against room for 2 sprites; all 128
    // triangles are drawn, and the reported capacity stays 2.
    startScreen("reserve_sprite_count=2\n");
    std::vector<cRenderBlock> blocks;
    for (int i = 0; i < 64; ++i)
        blocks.push_back(quad(float(i), 0, float(i + 1), 64, i % 2 ? red : blue));
    std::vector<cDrawRecord> records;
    for (const cRenderBlock& b : blocks)
        records.push_back(record(b));
    frame(records);
    EXPECT_EQ(m_graphics->getTriangleCount(), 128u);
    EXPECT_EQ(m_graphics->getSpriteCapacity(), 2u);
    EXPECT_TRUE(looksLike(pixel(0, 5), blue));
    EXPECT_TRUE(looksLike(pixel(63, 5), red));

    // A new capacity asked for inside a frame applies once the frame has ended.
    m_graphics->beginFrame();
    m_graphics->drawItem(records[0]);
    // Asked for between draws; the rest of the frame is still drawn, and getSpriteCapacity reports
    // 5 only after endFrame.
    m_graphics->setSpriteCapacity(5);
    for (size_t i = 1; i < records.size(); ++i)
        m_graphics->drawItem(records[i]);
    m_graphics->endFrame();
    EXPECT_EQ(m_graphics->getSpriteCapacity(), 5u);
    EXPECT_EQ(m_graphics->getTriangleCount(), 128u);
    EXPECT_TRUE(looksLike(pixel(63, 5), red));
    frame(records);
    EXPECT_TRUE(looksLike(pixel(0, 5), blue));
}

TEST_F(GraphicsDrawTest, BuffersGrownForOneLargeFrameShrinkBackAfterAWhile)
{
    startScreen("reserve_sprite_count=2\n");
    // The vertex capacity the reserve of 2 sprites gives, before any growth.
    const uint32_t reserved = m_graphics->getVertexCapacity();
    std::vector<cRenderBlock> blocks;
    for (int i = 0; i < 64; ++i)
        blocks.push_back(quad(float(i), 0, float(i + 1), 64, i % 2 ? red : blue));
    std::vector<cDrawRecord> records;
    for (const cRenderBlock& b : blocks)
        records.push_back(record(b));
    frame(records);
    // 64 quads of 4 vertices need at least 256.
    EXPECT_GE(m_graphics->getVertexCapacity(), 256u);
    const std::vector<cDrawRecord> one = {records[1]};
    // The big frame plus 599 one-quad frames still keep the grown buffers; the 600th small frame
    // shrinks them back to the reserved size.
    for (int i = 0; i < 599; ++i)
        frame(one);
    EXPECT_GE(m_graphics->getVertexCapacity(), 256u) << "not before the while is over";
    frame(one);
    EXPECT_EQ(m_graphics->getVertexCapacity(), reserved);
    frame(one);
    // After shrinking, strip 1 still draws red and x = 0 stays black.
    EXPECT_TRUE(looksLike(pixel(1, 5), red));
    EXPECT_TRUE(looksLike(pixel(0, 5), black));
    frame(records);
    EXPECT_TRUE(looksLike(pixel(0, 5), blue)) << "and grow again when needed";
}

TEST_F(GraphicsDrawTest, HugeGridsStayWithinSixteenBitIndices)
{
    startScreen();
    cRenderBlock left = quad(0, 0, 32, 64, red), right = quad(32, 0, 64, 64, green);
    // 255 cells a side give 256 by 256 vertices, which fills the 16-bit index range.
    left.m_multiplier = 255; // 65536 vertices: one chunk's worth
    right.m_multiplier = 100000; // drawn with as many cells as a chunk holds
    cRenderBlock none = quad(0, 0, 1, 1, blue);
    none.m_multiplier = 0; // drawn as one cell
    frame({record(left), record(right), record(none)});
    EXPECT_EQ(m_graphics->getChunkCount(), 3u) << "split where the indices would overflow";
    // Two grids of 255 by 255 cells at 2 triangles each, plus 2 for the one-cell quad; so right is
    // drawn as 255 by 255 as well.
    EXPECT_EQ(m_graphics->getTriangleCount(), 2u * 2u * 255u * 255u + 2u);
    EXPECT_TRUE(looksLike(pixel(16, 32), red));
    EXPECT_TRUE(looksLike(pixel(48, 32), green));
    EXPECT_TRUE(looksLike(pixel(0, 0), blue));
}

// Counts pixels with any non-zero RGB in the top 64 by 20 strip, where the statistics text shows
// up.
int litPixels(cGraphics& graphics)
{
    int lit = 0;
    for (uint32_t p : graphics.readPicture(0, 0, 64, 20))
        lit += (p & 0xFFFFFFu) != 0;
    return lit;
}

TEST_F(GraphicsDrawTest, StatisticsShowWhatIsSwitchedOn)
{
    // Each switch is tried alone; stop() and removing the common folder end each pass, so the next
    // start is fresh.
    for (const char* line : {"show_fps=1\n", "show_triangles=1\n", "show_cursor_pos=1\n", "show_custom_info=1\n"}) {
        SCOPED_TRACE(line);
        startScreen(line);
        frame({});
        const bool customOnly = std::string(line) == "show_custom_info=1\n";
        EXPECT_EQ(litPixels(*m_graphics) > 0, !customOnly) << "custom information alone, none added: an empty text";
        stop();
        std::filesystem::remove_all(m_folder / "common");
    }
}

TEST_F(GraphicsDrawTest, CustomLinesShowOnceAndOnlyWhenSwitchedOn)
{
    startScreen("show_custom_info=1\n");
    // The added line shows on the next frame only; the frame after it draws no text.
    m_graphics->addCustomInfo(L"WWW");
    frame({});
    EXPECT_GT(litPixels(*m_graphics), 0);
    frame({});
    EXPECT_EQ(litPixels(*m_graphics), 0);
    stop();
    std::filesystem::remove_all(m_folder / "common");

    // Started without show_custom_info, so the added line is never drawn.
    startScreen();
    m_graphics->addCustomInfo(L"WWW");
    frame({});
    EXPECT_EQ(litPixels(*m_graphics), 0);
}

} // namespace
