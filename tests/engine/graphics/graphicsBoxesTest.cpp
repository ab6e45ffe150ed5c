// A frame draws again only the boxes where it differs from the last one, in every layer: the
// picture must be the one drawing the whole frame gives, and what cannot be served in boxes
// is drawn whole.
#include "engine/scene/cDrawable.h"
#include "graphicsFixture.h"
#include "platform/gpu/cTexture.h"
#include "platform/present/cPresenter.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <functional>

using namespace graphicstest;

namespace {

constexpr uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu;

// What the window's buffer holds, rows from the top, alpha dropped (GL counts its rows bottom first).
std::vector<uint32_t> windowPixels(uint32_t side)
{
    GLint picture = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &picture);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    std::vector<uint32_t> rows(size_t(side) * side), out(size_t(side) * side);
    glReadPixels(0, 0, GLsizei(side), GLsizei(side), GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(picture));
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x)
            out[size_t(y) * side + x] = rows[size_t(side - 1 - y) * side + x] & 0xFFFFFFu;
    return out;
}

class GraphicsBoxesTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        if (!platform::gpuAvailable())
            GTEST_SKIP() << "no GL here; run with SDL_VIDEODRIVER=offscreen and Mesa installed";
        // Texels that differ from each neighbour, so a sample taken one texel off shows.
        std::vector<uint32_t> pattern;
        for (uint32_t i = 0; i < 16; ++i)
            pattern.push_back(0xFF000000u | (i * 0x00118833u) | (i % 3) * 0x00400000u);
        writeTexture("pattern.dds", 4, 4, pattern);
        writeTexture("red.dds", 1, 1, {red});
        writeTexture("blue.dds", 1, 1, {blue});
        // A 2 x 2 middle in a ring of texels that are white but wholly transparent.
        std::vector<uint32_t> dot(64, 0x00FFFFFFu);
        for (const size_t at : {27, 28, 35, 36})
            dot[at] = 0xFF20C040u;
        writeTexture("dot.dds", 8, 8, dot);
        // The layers in the top-left corner of a screen large enough that their boxes stay small.
        start("width=256\nheight=256\nshow_custom_info=1\n");
        m_pattern = loadTexture("pattern.dds");
        m_red = loadTexture("red.dds");
        m_blue = loadTexture("blue.dds");
        m_dot = loadTexture("dot.dds");
        // Still layers: a filtered pattern off the pixel grid, a half-clear tint, a multiplied shade.
        m_floor = quad(-0.3f, 0.4f, 64.7f, 63.6f);
        m_tint = quad(5.5f, 3.25f, 50.0f, 40.0f, 0x80FFFFFFu);
        m_shade = quad(20.0f, 10.0f, 60.0f, 60.0f, 0xC0808080u);
        m_layers = {record(m_floor, spriteUseFiltering, m_pattern), record(m_tint, 0, m_blue),
                    record(m_shade, spriteOverlay, m_red)};
        m_info = false;
    }
    // One frame of the still layers with small pieces moving among and over them.
    void step()
    {
        ++m_steps;
        std::vector<cDrawRecord> records = m_layers;
        // A filtered piece under the tint and the shade, off the pixel grid.
        const float x = 8.3f + 0.7f * float(m_steps % 60), y = 12.6f + 0.5f * float(m_steps % 60);
        m_under = quad(x, y, x + 4.5f, y + 3.5f);
        records.insert(records.begin() + 1, record(m_under, spriteUseFiltering, m_pattern));
        if (m_piecesApart) {
            // One more triangle pair in the tint's chunk every other frame, a chunk of its own
            // below the shade every third, and a piece of the shade's kind moving far from the other.
            auto at =
                std::find_if(records.begin(), records.end(), [&](const cDrawRecord& r) { return r.block == &m_tint; }) +
                1;
            if (m_steps % 2)
                at = records.insert(at, record(m_blink, 0, m_blue)) + 1;
            if (m_steps % 3 == 0)
                records.insert(at, record(m_pop, 0, m_red));
            const float ax = 40.0f + 0.5f * float(m_steps % 20);
            m_apart = quad(ax, 50.25f, ax + 6.0f, 57.0f, 0xC0808080u);
            records.push_back(record(m_apart, spriteOverlay, m_red));
        }
        if (m_masked) {
            // A mask and a piece drawn only where it lies, both moving.
            const float mx = 30.0f + float(m_steps % 9);
            m_mask = quad(mx, 20.0f, mx + 10.0f, 30.0f);
            m_mask.depthKey = 7;
            m_inMask = quad(mx - 4.0f, 24.0f, mx + 6.0f, 34.0f);
            m_inMask.depthKey = 7;
            records.push_back(record(m_mask, spriteWriteToStencil | spriteAlphaless, m_blue));
            records.push_back(record(m_inMask, spriteUseStencil, m_red));
        }
        m_sprite = quad(float(m_steps % 40), 30.0f, float(m_steps % 40) + 12.5f, 44.0f, 0xE0FFFFFFu);
        records.push_back(record(m_sprite, 0, m_red));
        if (m_info)
            m_graphics->addCustomInfo(cWideString(L"hello"));
        frame(records);
    }
    std::vector<uint32_t> picture() { return m_graphics->readPicture(0, 0, 256, 256); }
    // The last frame drawn again whole.
    std::vector<uint32_t> pictureDrawnWhole()
    {
        m_graphics->getRedraw().setWholeFrames(true);
        m_graphics->setWireframe(m_lines);
        --m_steps;
        step();
        m_graphics->getRedraw().setWholeFrames(false);
        return picture();
    }
    uint64_t inBoxes() const { return m_graphics->getRedraw().framesInBoxes(); }

    cTextureResource* m_pattern = nullptr;
    cTextureResource* m_red = nullptr;
    cTextureResource* m_blue = nullptr;
    cTextureResource* m_dot = nullptr;
    cRenderBlock m_floor, m_tint, m_shade, m_sprite, m_under, m_apart, m_mask, m_inMask;
    cRenderBlock m_blink = quad(52.5f, 6.0f, 58.0f, 11.5f, 0x80FFFFFFu);
    cRenderBlock m_pop = quad(30.0f, 52.0f, 36.5f, 58.0f);
    std::vector<cDrawRecord> m_layers;
    bool m_piecesApart = false;
    bool m_masked = false;
    bool m_info = false;
    bool m_lines = false;
    int m_steps = 0;
};

TEST_F(GraphicsBoxesTest, FramesDrawnInBoxesShowWhatDrawingTheWholeFrameShows)
{
    const struct {
        const char* name;
        bool piecesApart, masked, lines;
    } cases[] = {{"a piece moving under still layers", false, false, false},
                 {"pieces coming, going and moving apart", true, false, false},
                 {"a moving mask", false, true, false},
                 // Lines reach a pixel beyond the corners a filled triangle stays within.
                 {"drawn as lines", true, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_piecesApart = c.piecesApart;
        m_masked = c.masked;
        m_lines = c.lines;
        m_graphics->setWireframe(c.lines);
        for (int i = 0; i < 6; ++i)
            step();
        for (const int frames : {1, 2, 30, 90}) {
            SCOPED_TRACE(frames);
            const uint64_t boxed = inBoxes();
            for (int i = 0; i < frames; ++i)
                step();
            EXPECT_EQ(inBoxes(), boxed + frames) << "every frame is drawn in boxes";
            const std::vector<uint32_t> inBoxesPicture = picture();
            EXPECT_EQ(inBoxesPicture, pictureDrawnWhole());
        }
    }
}

TEST_F(GraphicsBoxesTest, AChangeShowsAtOnceAndWhatCannotBeServedInBoxesIsDrawnWhole)
{
    const struct {
        const char* name;
        std::function<void()> change;
        bool whole;
    } cases[] = {
        {"the tint's colour", [&] { m_tint = quad(5.5f, 3.25f, 50.0f, 40.0f, 0x80FF00FFu); }, false},
        {"the tint moved", [&] { m_tint = quad(6.5f, 3.25f, 51.0f, 40.0f, 0x80FFFFFFu); }, false},
        {"the shade's texture", [&] { m_layers[2].textures[0] = m_blue; }, false},
        // The same texture, its texels written again in place: every sprite drawn with it shows them.
        {"the red texture rewritten", [&] { ASSERT_TRUE(m_red->getTexture()->write(0, 0, 1, 1, &blue)); }, false},
        {"the red texture rewritten clear",
         [&] {
             const uint32_t clear = 0x00FF0000u;
             ASSERT_TRUE(m_red->getTexture()->write(0, 0, 1, 1, &clear));
         },
         false},
        {"the floor's filtering", [&] { m_layers[0].flags = 0; }, false},
        {"a layer taken away", [&] { m_layers.pop_back(); }, false},
        {"a layer put below", [&] { m_layers.insert(m_layers.begin(), record(m_tint, 0, m_red)); }, false},
        {"a statistics line", [&] { m_info = true; }, false},
        {"the developer mark", [&] { m_graphics->getOverlays().mark().setText(L"Frozen"); }, false},
        // The records' boxes drawn, the fade over all of the picture.
        {"the fade", [&] { m_graphics->setFade(128.0f); }, false},
        {"the device reset", [&] { m_graphics->requestReset(true); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stop();
        SetUp();
        for (int i = 0; i < 6; ++i)
            step();
        const std::vector<uint32_t> before = picture();
        c.change();
        const uint64_t boxed = inBoxes();
        step();
        EXPECT_EQ(inBoxes(), boxed + (c.whole ? 0 : 1)) << (c.whole ? "drawn whole" : "drawn in boxes");
        const std::vector<uint32_t> changed = picture();
        EXPECT_NE(changed, before);
        EXPECT_EQ(changed, pictureDrawnWhole());
        step();
        EXPECT_EQ(inBoxes(), boxed + (c.whole ? 1 : 2)) << "the next frame is drawn in boxes again";
        const std::vector<uint32_t> next = picture();
        EXPECT_EQ(next, pictureDrawnWhole());
    }
}

TEST_F(GraphicsBoxesTest, SpritesThatKeepTheirOrderAreNotDrawnAgainWhenOthersComeGoOrSwap)
{
    // A row of sprites of one kind, apart from each other: one chunk.
    std::vector<cRenderBlock> row;
    for (int i = 0; i < 6; ++i)
        row.push_back(quad(10.0f + 40.0f * float(i), 100.0f, 18.0f + 40.0f * float(i), 108.0f));
    const cRenderBlock extra = quad(120.0f, 200.0f, 128.0f, 208.0f);
    const auto records = [&](const std::vector<const cRenderBlock*>& blocks) {
        std::vector<cDrawRecord> out = m_layers;
        for (const cRenderBlock* block : blocks)
            out.push_back(record(*block, 0, m_red));
        return out;
    };
    std::vector<const cRenderBlock*> all;
    for (const cRenderBlock& block : row)
        all.push_back(&block);
    const struct {
        const char* name;
        std::vector<const cRenderBlock*> next;
        // The sprites' places that change: each drawn again, 8 x 8 pixels.
        int changedPlaces;
    } cases[] = {
        {"one come first", {&extra, all[0], all[1], all[2], all[3], all[4], all[5]}, 1},
        {"one gone from the middle", {all[0], all[1], all[3], all[4], all[5]}, 1},
        // One of the two keeps its order; the other is drawn again where it was and is.
        {"two far apart swapped", {all[0], all[4], all[2], all[3], all[1], all[5]}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame(records(all));
        frame(records(all));
        const uint64_t boxed = inBoxes(), pixels = m_graphics->getRedraw().pixelsInBoxes();
        frame(records(c.next));
        EXPECT_EQ(inBoxes(), boxed + 1);
        EXPECT_LE(m_graphics->getRedraw().pixelsInBoxes() - pixels, uint64_t(c.changedPlaces * 8 * 8));
        const std::vector<uint32_t> inBoxesPicture = picture();
        m_graphics->getRedraw().setWholeFrames(true);
        frame(records(c.next));
        m_graphics->getRedraw().setWholeFrames(false);
        EXPECT_EQ(inBoxesPicture, picture());
    }
}

TEST_F(GraphicsBoxesTest, AMovingSpriteIsDrawnAgainOnlyRoundItsTexelsThatAreNotTransparent)
{
    const struct {
        const char* name;
        float side, step;
        uint32_t flags;
        // Pixels drawn again a frame at most: its middle where it was and is, and a texel round.
        uint64_t most;
    } cases[] = {
        {"as it is", 8.0f, 1.0f, 0, 5 * 4},
        // Filtered, off the pixel grid: a texel round them, six pixels, is drawn again too.
        {"six times as large, filtered, off the pixel grid", 48.0f, 0.7f, spriteUseFiltering, 25 * 24},
        // Across the middle the whole sprite is drawn again: its own box, no less.
        {"turned", 8.0f, 1.0f, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool turned = c.most == 0;
        for (int i = 0; i < 8; ++i) {
            const float x = 100.3f + c.step * float(i);
            cRenderBlock sprite = quad(x, 120.0f, x + c.side, 120.0f + c.side);
            if (turned) // the texture's columns run down the screen
                sprite.texCoords[0] = {0.0f, 1.0f, 1.0f, 0.0f}, std::swap(sprite.vertices[1], sprite.vertices[2]);
            std::vector<cDrawRecord> records = m_layers;
            records.push_back(record(sprite, c.flags, m_dot));
            const uint64_t pixels = m_graphics->getRedraw().pixelsInBoxes();
            frame(records);
            if (i < 2)
                continue;
            const uint64_t drawn = m_graphics->getRedraw().pixelsInBoxes() - pixels;
            if (turned)
                EXPECT_GE(drawn, uint64_t(9 * 8)) << i;
            else
                EXPECT_LE(drawn, c.most) << i;
            const std::vector<uint32_t> inBoxesPicture = picture();
            m_graphics->getRedraw().setWholeFrames(true);
            frame(records);
            m_graphics->getRedraw().setWholeFrames(false);
            ASSERT_EQ(inBoxesPicture, picture()) << i;
        }
    }
}

TEST_F(GraphicsBoxesTest, ASpriteWhoseTexelsInABoxAreAllTransparentIsNotDrawnInIt)
{
    // The dot eight times as large, over a small sprite moving under its clear ring or its middle.
    const cRenderBlock cover = quad(100.0f, 100.0f, 164.0f, 164.0f);
    for (const bool underTheMiddle : {false, true}) {
        SCOPED_TRACE(underTheMiddle ? "under the middle" : "under the clear ring");
        for (int i = 0; i < 6; ++i) {
            const float x = (underTheMiddle ? 126.0f : 112.0f) + float(i), y = underTheMiddle ? 128.0f : 108.0f;
            cRenderBlock sprite = quad(x, y, x + 4.0f, y + 4.0f);
            std::vector<cDrawRecord> records = m_layers;
            records.push_back(record(sprite, 0, m_red));
            records.push_back(record(cover, 0, m_dot));
            const uint64_t triangles = m_graphics->getRedraw().trianglesInBoxes();
            frame(records);
            if (i < 2)
                continue;
            // The small sprite's two, and the cover's two only where its texels show.
            EXPECT_EQ(m_graphics->getRedraw().trianglesInBoxes() - triangles, underTheMiddle ? 4u : 2u) << i;
            const std::vector<uint32_t> inBoxesPicture = picture();
            m_graphics->getRedraw().setWholeFrames(true);
            frame(records);
            m_graphics->getRedraw().setWholeFrames(false);
            ASSERT_EQ(inBoxesPicture, picture()) << i;
        }
    }
}

TEST_F(GraphicsBoxesTest, EachPresentShowsTheWindowWhatWasDrawnSinceTheLast)
{
    if (!m_graphics->getPresenter()->showsInParts())
        GTEST_SKIP() << "the window here is shown the whole picture at each present";
    m_piecesApart = true;
    m_masked = true;
    step();
    for (int i = 0; i < 12; ++i) {
        std::vector<uint32_t> drawn = picture();
        for (uint32_t& p : drawn)
            p &= 0xFFFFFFu;
        const uint64_t boxed = inBoxes();
        // Its begin presents the frame drawn before.
        step();
        ASSERT_EQ(inBoxes(), boxed + 1);
        ASSERT_EQ(windowPixels(256), drawn) << i;
    }
}

TEST_F(GraphicsBoxesTest, TheWholeFrameSwitchDrawsEveryFrameWhole)
{
    // A stray mark in the picture where no frame changes: a frame drawn whole paints over it, one
    // drawn in boxes leaves it.
    constexpr platform::PixelBox still{200, 200, 8, 8};
    constexpr uint32_t stray = 0xFF00FF00u;
    const size_t at = size_t(still.top + 3) * 256 + size_t(still.left + 3);
    step();
    const uint32_t background = picture()[at];
    ASSERT_NE(background, stray);
    const auto afterAStep = [&] {
        platform::cDevice& device = *m_graphics->getDevice();
        device.clearBox(still, platform::clearTarget, stray, 1.0f);
        device.setScissor(0, 0, 0, 0);
        step();
        return picture()[at];
    };
    m_graphics->getRedraw().setWholeFrames(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(afterAStep(), background) << i;
    m_graphics->getRedraw().setWholeFrames(false);
    EXPECT_EQ(afterAStep(), stray) << "drawn in boxes, a frame leaves the stray mark";
}

// A fade changes every pixel, but the records under it seldom do: their picture, kept beside the
// one shown, is laid down again, only the records' boxes drawn into it, and the fade over it all.
TEST_F(GraphicsBoxesTest, AFadeOverRecordsDrawsOnlyTheRecordsBoxesAndShowsWhatDrawingItWholeShows)
{
    for (int i = 0; i < 6; ++i)
        step();
    // The fade going down and up again, the records still or a piece moving under it. Whole: no
    // picture of the records at hand (the fade held while the piece moved drew it in the boxes).
    const struct {
        float fade;
        bool moves, whole;
    } frames[] = {{200.0f, true, false}, {150.0f, false, false}, {100.0f, true, false}, {100.0f, true, false},
                  {60.0f, false, true},  {20.0f, true, false},   {0.0f, false, false},  {0.0f, true, false},
                  {90.0f, true, true},   {255.0f, false, false}, {255.0f, true, false}};
    std::vector<std::vector<uint32_t>> played, drawnWhole;
    for (const bool whole : {false, true}) {
        m_graphics->getRedraw().setWholeFrames(whole);
        m_steps = 6;
        for (const auto& f : frames) {
            SCOPED_TRACE(testing::Message() << "fade " << f.fade << (f.moves ? ", a piece moving" : ""));
            m_graphics->setFade(f.fade);
            if (!f.moves)
                --m_steps;
            const uint64_t boxed = inBoxes();
            step();
            if (!whole) {
                EXPECT_EQ(inBoxes(), boxed + (f.whole ? 0 : 1)) << (f.whole ? "drawn whole" : "drawn in boxes");
            }
            (whole ? drawnWhole : played).push_back(picture());
        }
    }
    m_graphics->getRedraw().setWholeFrames(false);
    for (size_t at = 0; at < std::size(frames); ++at) {
        SCOPED_TRACE(testing::Message() << "frame " << at << ", fade " << frames[at].fade);
        EXPECT_EQ(played[at], drawnWhole[at]);
    }
}

// A scene's first picture under its fade (after its load) is drawn in parts, a part a frame, and
// shown once all of it is drawn: each sprite below covers the screen, a part of its own (the two
// floors share a chunk, cut between them).
TEST_F(GraphicsBoxesTest, AFirstPictureUnderAFadeIsDrawnInPartsAndShowsWhatDrawingItWholeShows)
{
    const cRenderBlock floor = quad(-0.3f, 0.4f, 256.0f, 256.0f),
                       upperFloor = quad(3.5f, 0.0f, 256.0f, 252.0f, 0x80FF4020u),
                       tint = quad(0.0f, 3.25f, 250.0f, 256.0f, 0x80FFFFFFu),
                       shade = quad(2.0f, 0.0f, 256.0f, 240.5f, 0xC0808080u);
    cRenderBlock moved = quad(0.0f, 3.25f, 250.0f, 250.0f, 0x80FFFFFFu);
    const std::vector<cDrawRecord> layers = {record(floor, spriteUseFiltering, m_pattern),
                                             record(upperFloor, spriteUseFiltering, m_pattern), record(tint, 0, m_blue),
                                             record(shade, spriteOverlay, m_red)};
    std::vector<cDrawRecord> changed = layers;
    changed[2] = record(moved, 0, m_blue);
    const auto drawnWhole = [&] {
        std::vector<uint32_t> drawn, whole;
        EXPECT_TRUE(m_graphics->readBesideWhole(drawn, whole));
        return whole;
    };
    // What comes in the frames after the fade is prepared, and the frames drawn till one is shown.
    const struct {
        const char* name;
        std::function<void()> afterFirstPart;
        bool changes;
        uint64_t drawnBeforeShown;
    } cases[] = {
        {"the same records", [] {}, false, 4},
        {"a read of the picture draws the rest", [&] { picture(); }, false, 1},
        {"the records changed: drawn whole", [] {}, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene before (a loading screen), then the new one's first picture.
        m_graphics->setFade(255.0f);
        const cRenderBlock loading = quad(0.0f, 0.0f, 64.0f, 64.0f);
        for (int i = 0; i < 3; ++i)
            frame({record(loading, 0, m_red)});
        m_graphics->setFade(40.0f);
        m_graphics->prepareFade();
        m_graphics->getRedraw().drawNextInParts();
        const platform::cPresenter& presenter = *m_graphics->getPresenter();
        const uint64_t drawn = m_graphics->getFramesDrawn();
        frame(layers);
        const uint64_t presents = presenter.presents();
        c.afterFirstPart();
        const std::vector<cDrawRecord>& next = c.changes ? changed : layers;
        while (presenter.presents() == presents && m_graphics->getFramesDrawn() < drawn + 6)
            frame(next);
        EXPECT_EQ(m_graphics->getFramesDrawn() - drawn, c.drawnBeforeShown);
        const std::vector<uint32_t> shown = picture();
        EXPECT_EQ(shown, drawnWhole());
        // The next fade frame lays down the records' picture kept from the parts.
        m_graphics->setFade(80.0f);
        frame(next);
        const std::vector<uint32_t> fading = picture();
        EXPECT_EQ(fading, drawnWhole());
    }
}

// A panel drops in over a still scene once its fade ended, and the scene's sprite moves under it:
// every frame in boxes shows what drawing it whole shows.
TEST_F(GraphicsBoxesTest, APanelOverAStillSceneAfterItsFadeShowsWhatDrawingItWholeShows)
{
    for (int i = 0; i < 6; ++i)
        step();
    cRenderBlock board, line;
    const cRenderBlock cursor = quad(200.0f, 200.0f, 210.0f, 212.0f);
    std::vector<cDrawRecord> records;
    // The fade going up to none, then the panel coming down; the scene's sprite moves in one frame.
    const struct {
        float fade;
        float panelTop;
        bool sceneMoves;
    } frames[] = {{120.0f, -80.0f, false}, {250.0f, -80.0f, false}, {255.0f, -60.0f, false},
                  {255.0f, -20.0f, false}, {255.0f, 10.0f, false},  {255.0f, 30.5f, false},
                  {255.0f, 32.0f, true},   {255.0f, 40.0f, false},  {255.0f, 41.0f, false}};
    std::vector<std::vector<uint32_t>> played, drawnWhole;
    for (const bool whole : {false, true}) {
        m_graphics->getRedraw().setWholeFrames(whole);
        m_steps = 6;
        for (const auto& f : frames) {
            SCOPED_TRACE(testing::Message() << "fade " << f.fade << ", panel at " << f.panelTop);
            m_graphics->setFade(f.fade);
            if (f.sceneMoves)
                ++m_steps;
            records = m_layers;
            m_sprite = quad(float(m_steps % 40), 30.0f, float(m_steps % 40) + 12.5f, 44.0f, 0xE0FFFFFFu);
            records.push_back(record(m_sprite, 0, m_red));
            board = quad(10.0f, f.panelTop, 90.0f, f.panelTop + 60.0f, 0xC0FFFFFFu);
            line = quad(20.0f, f.panelTop + 10.0f, 70.0f, f.panelTop + 18.0f);
            records.push_back(record(board, spriteUseFiltering, m_pattern));
            records.push_back(record(line, 0, m_blue));
            records.push_back(record(cursor, 0, m_dot));
            frame(records);
            (whole ? drawnWhole : played).push_back(picture());
        }
    }
    m_graphics->getRedraw().setWholeFrames(false);
    for (size_t at = 0; at < std::size(frames); ++at) {
        SCOPED_TRACE(testing::Message() << "frame " << at);
        EXPECT_EQ(played[at], drawnWhole[at]);
    }
}

} // namespace
