// A frame whose bottom layers are the last frame's lays back their kept picture
// and draws only the rest over it: the picture must be the one drawing every
// layer gives, and a layer that changes must show at once.
#include "engine/devices/cDrawable.h"
#include "graphicsFixture.h"

#include <algorithm>

using namespace graphicstest;

namespace {

constexpr uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu;

class GraphicsKeptStartTest : public GraphicsTest {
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
        startScreen();
        m_pattern = loadTexture("pattern.dds");
        m_red = loadTexture("red.dds");
        m_blue = loadTexture("blue.dds");
        // Still layers: a filtered pattern off the pixel grid, a half-clear tint, a multiplied shade.
        m_floor = quad(-0.3f, 0.4f, 64.7f, 63.6f);
        m_tint = quad(5.5f, 3.25f, 50.0f, 40.0f, 0x80FFFFFFu);
        m_shade = quad(20.0f, 10.0f, 60.0f, 60.0f, 0xC0808080u);
        m_layers = {record(m_floor, spriteUseFiltering, m_pattern), record(m_tint, 0, m_blue),
                    record(m_shade, renderOverlay, m_red)};
    }
    // One frame of the still layers with a sprite moved a step further along over them.
    void step()
    {
        ++m_steps;
        if (m_shadeSlides)
            m_shade = quad(20.0f + float(m_steps % 7), 10.0f, 60.0f + float(m_steps % 7), 60.0f, 0xC0808080u);
        m_sprite = quad(float(m_steps % 40), 30.0f, float(m_steps % 40) + 12.5f, 44.0f, 0xE0FFFFFFu);
        std::vector<cDrawRecord> records = m_layers;
        if (m_underMoves) {
            // A small filtered piece under the tint and the shade, off the pixel grid.
            const float x = 8.3f + 0.7f * float(m_steps % 60), y = 12.6f + 0.5f * float(m_steps % 60);
            m_under = quad(x, y, x + 4.5f, y + 3.5f);
            records.insert(records.begin() + 1, record(m_under, spriteUseFiltering, m_pattern));
        }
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
            const float x = 40.0f + 0.5f * float(m_steps % 20);
            m_apart = quad(x, 50.25f, x + 6.0f, 57.0f, 0xC0808080u);
            records.push_back(record(m_apart, renderOverlay, m_red));
        }
        records.push_back(record(m_sprite, 0, m_red));
        frame(records);
    }
    std::vector<uint32_t> picture() { return m_graphics->getDevice()->readPixels(0, 0, 64, 64); }
    // The last frame drawn again from nothing kept.
    std::vector<uint32_t> pictureDrawnWhole()
    {
        m_graphics->setWireframe(false);
        --m_steps;
        const uint64_t laid = m_graphics->getFramesFromKeptStart();
        step();
        EXPECT_EQ(m_graphics->getFramesFromKeptStart(), laid) << "drawn whole";
        return picture();
    }
    uint64_t laidBack() const { return m_graphics->getFramesFromKeptStart(); }

    cTextureResource* m_pattern = nullptr;
    cTextureResource* m_red = nullptr;
    cTextureResource* m_blue = nullptr;
    cRenderBlock m_floor, m_tint, m_shade, m_sprite, m_under, m_apart;
    cRenderBlock m_blink = quad(52.5f, 6.0f, 58.0f, 11.5f, 0x80FFFFFFu);
    cRenderBlock m_pop = quad(30.0f, 52.0f, 36.5f, 58.0f);
    std::vector<cDrawRecord> m_layers;
    bool m_underMoves = false;
    bool m_piecesApart = false;
    bool m_shadeSlides = false;
    int m_steps = 0;
};

TEST_F(GraphicsKeptStartTest, ALaidBackStartShowsWhatDrawingEveryLayerShows)
{
    for (int i = 0; i < 6; ++i)
        step();
    const uint64_t laid = laidBack();
    step();
    ASSERT_EQ(laidBack(), laid + 1) << "the still layers are laid back, not drawn";
    const std::vector<uint32_t> kept = picture();
    EXPECT_EQ(kept, pictureDrawnWhole());
}

TEST_F(GraphicsKeptStartTest, ALayerMovingUnderStillOnesIsDrawnAgainWhereItWasAndIs)
{
    m_underMoves = true;
    for (int i = 0; i < 6; ++i)
        step();
    // Long enough for what it swept to outgrow the box drawn again, and the start to be kept anew.
    for (const int frames : {1, 30}) {
        SCOPED_TRACE(frames);
        const uint64_t laid = laidBack();
        for (int i = 0; i < frames; ++i)
            step();
        EXPECT_GE(laidBack(), laid + frames - frames / 8) << "most frames begin from the kept picture";
        const std::vector<uint32_t> kept = picture();
        EXPECT_EQ(kept, pictureDrawnWhole());
        for (int i = 0; i < 3; ++i)
            step();
    }
}

TEST_F(GraphicsKeptStartTest, PiecesComingGoingAndMovingApartAreDrawnAgainInTheirOwnBoxes)
{
    m_underMoves = true;
    m_piecesApart = true;
    for (int i = 0; i < 6; ++i)
        step();
    // Long enough for a deeper start to be kept over the first one.
    for (const int frames : {1, 2, 30, 90}) {
        SCOPED_TRACE(frames);
        const uint64_t laid = laidBack();
        for (int i = 0; i < frames; ++i)
            step();
        EXPECT_GE(laidBack(), laid + frames - frames / 8) << "most frames begin from the kept picture";
        const std::vector<uint32_t> kept = picture();
        EXPECT_EQ(kept, pictureDrawnWhole());
        for (int i = 0; i < 3; ++i)
            step();
    }
}

TEST_F(GraphicsKeptStartTest, ALayerComeToRestIsKeptTooWithoutDrawingTheWholeFrame)
{
    // The shade slides above the kept layers, then rests: once it has rested a while the kept
    // picture takes it in, drawn over the kept one instead of a whole frame drawn again.
    m_underMoves = true;
    m_shadeSlides = true;
    for (int i = 0; i < 10; ++i)
        step();
    m_shadeSlides = false;
    const uint64_t laid = laidBack();
    for (int i = 0; i < 100; ++i)
        step();
    EXPECT_EQ(laidBack(), laid + 100);
    const std::vector<uint32_t> kept = picture();
    EXPECT_EQ(kept, pictureDrawnWhole());
}

TEST_F(GraphicsKeptStartTest, AChangedStillLayerShowsAtOnce)
{
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"the tint's colour", [&] { m_tint = quad(5.5f, 3.25f, 50.0f, 40.0f, 0x80FF00FFu); }},
        {"the tint moved", [&] { m_tint = quad(6.5f, 3.25f, 51.0f, 40.0f, 0x80FFFFFFu); }},
        {"the shade's texture", [&] { m_layers[2].textures[0] = m_blue; }},
        {"the floor's filtering", [&] { m_layers[0].flags = 0; }},
        {"a layer taken away", [&] { m_layers.pop_back(); }},
        {"a layer put below", [&] { m_layers.insert(m_layers.begin(), record(m_tint, 0, m_red)); }},
        {"the device reset", [&] { m_graphics->requestReset(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stop();
        SetUp();
        for (int i = 0; i < 6; ++i)
            step();
        const std::vector<uint32_t> before = picture();
        c.change();
        step();
        const std::vector<uint32_t> changed = picture();
        EXPECT_NE(changed, before);
        // The next frames lay the changed layers back as they are now.
        for (int i = 0; i < 3; ++i)
            step();
        const uint64_t laid = laidBack();
        step();
        EXPECT_EQ(laidBack(), laid + 1);
        const std::vector<uint32_t> kept = picture();
        EXPECT_EQ(kept, pictureDrawnWhole());
    }
}

} // namespace
