#include "engine/config/cIniFile.h"
#include "engine/graphics/cPreparedPicture.h"
#include "engine/graphics/cTextureResource.h"
#include "engine/graphics/graphicsFixture.h"
#include "engine/models/cModelServices.h"
#include "engine/resources/cPreparedFile.h"
#include "engine/scene/cLogicManager.h"
#include "engine/sprites/testSprite.h"
#include "engine/timer/cTimer.h"
#include "platform/clock/clock.h"
#include "platform/gpu/cDevice.h"
#include "platform/gpu/cTexture.h"
#include "platform/gpu/cTextureMaker.h"

#include <memory>

using namespace graphicstest;

namespace {

constexpr uint32_t black = 0xFF000000u;
constexpr uint32_t crateFill = 0xFF8B5A2Bu, crateBorder = 0xFF4A2F16u;
constexpr uint32_t arrowShaft = 0xFF2060E0u, arrowHead = 0xFFF0C020u;
constexpr uint32_t spinnerRed = 0xFFE02020u, spinnerYellow = 0xFFF0E020u;

::testing::AssertionResult looksLike(uint32_t actual, uint32_t expected)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = int((actual >> shift) & 255), e = int((expected >> shift) & 255);
        if (std::abs(a - e) > 3)
            return ::testing::AssertionFailure() << std::hex << "got 0x" << actual << ", expected 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

// Keeps a copy of every record handed over, then draws it as usual.
class cRecordingGraphics : public cGraphics {
public:
    using cGraphics::cGraphics;
    void drawItem(const cDrawRecord& record) override
    {
        records.push_back(record);
        cGraphics::drawItem(record);
    }
    std::vector<cDrawRecord> records;
};

// A sprite that advances its animation by the frame time while it is updated.
class cAnimatedSprite : public cTestSprite {
public:
    cAnimatedSprite() { setUpdateCallback(static_cast<UpdateCallback>(&cAnimatedSprite::step)); }
    void step() { advanceAnimation(getFrameDelta()); }
};

// The sample sprites drawn by the engine's frame on a 400 by 200 screen, on a
// clock that moves 50 ms per frame.
class SpriteDrawTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        if (!platform::gpuAvailable())
            GTEST_SKIP() << "no GL here; run with SDL_VIDEODRIVER=offscreen and Mesa installed";
        const std::string sample = OVENRUSH_BINARY_DIR "/app/Data/";
        for (const char* name : {"Sprites/crate.png", "Sprites/arrow.png", "Sprites/spinner.png", "Config/sprites.ini",
                                 "Shaders/plain.sh"})
            writeBytes(data(name), readBytes(sample + name));
        platform::setMillisecondSource([this] { return m_now; });
    }
    void TearDown() override
    {
        m_logic.reset();
        m_timer.reset();
        platform::setMillisecondSource({});
        GraphicsTest::TearDown();
    }
    void startEngine(const std::string& screen = "width=400\nheight=200\n")
    {
        start(screen);
        m_resources->registerExtension("png", resourceTexture);
        m_resources->registerExtension("dds", resourceTexture);
        m_resources->registerExtension("ini", resourceIni);
        m_resources->registerExtension("sh", resourceShader);
        m_resources->load("Shaders/plain.sh", 1);
        m_resources->loadList("Sprites", false, 1);
        m_resources->load("Config/sprites.ini", 1);
        m_timer = std::make_unique<cTimer>();
        m_logic = std::make_unique<cLogicManager>();
    }
    // Loads a sample section the way a picture element does: the picture first.
    template <class T = cTestSprite>
    std::unique_ptr<T> sample(const wchar_t* section)
    {
        cIniReader* ini = m_resources->getIniFile("Config/sprites.ini");
        cWideString picture;
        ini->value(picture, section, L"picture");
        auto sprite = std::make_unique<T>();
        sprite->setTexture(0, picture.toNarrow());
        sprite->readParams(*ini, cWideString(section));
        return sprite;
    }
    // Loaded as a load that packs it: prepared for a page and handed to its making.
    void loadPacked(const char* name) { m_resources->load(name, 1, cTextureResource::prepareAheadPacked(name)); }
    void frames(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            m_now += 50;
            m_logic->tick();
        }
    }

    uint32_t m_now = 10000;
    std::unique_ptr<cTimer> m_timer;
    std::unique_ptr<cLogicManager> m_logic;
};

TEST_F(SpriteDrawTest, SampleSpritesDrawWhereTheirSectionsPlaceThem)
{
    startEngine();
    auto crate = sample(L"Crate");
    auto arrow = sample(L"Arrow");
    auto spinner = sample(L"Spinner");
    frames();
    EXPECT_FLOAT_EQ(crate->getSize().x, 32.0f) << "a still picture's quad has the picture's size";
    EXPECT_FLOAT_EQ(spinner->getSize().x, 64.0f) << "an animation's quad has the frame size";
    EXPECT_TRUE(looksLike(pixel(100, 100), crateFill));
    EXPECT_TRUE(looksLike(pixel(85, 85), crateBorder));
    EXPECT_TRUE(looksLike(pixel(120, 100), black));
    // Mirrored left to right: the head points left.
    EXPECT_TRUE(looksLike(pixel(180, 100), arrowHead));
    EXPECT_TRUE(looksLike(pixel(215, 100), arrowShaft));
    EXPECT_TRUE(looksLike(pixel(300, 100), spinnerRed)) << "frame 1 at the start";

    crate->hide();
    arrow->setTransformFlag(transformMirrorY, false);
    frames();
    EXPECT_TRUE(looksLike(pixel(100, 100), black)) << "a hidden sprite is not drawn";
    EXPECT_TRUE(looksLike(pixel(220, 100), arrowHead));
    EXPECT_TRUE(looksLike(pixel(185, 100), arrowShaft));
    crate->show();
    frames();
    EXPECT_TRUE(looksLike(pixel(100, 100), crateFill));
}

TEST_F(SpriteDrawTest, AnimationFramesFollowTheClock)
{
    startEngine();
    auto spinner = sample<cAnimatedSprite>(L"Spinner");
    spinner->enable();
    frames(); // 0.05 s of 0.8: still frame 1
    EXPECT_EQ(spinner->getLayerFrame(0), 1u);
    frames(4); // 0.25 s of 0.8: frame 3
    EXPECT_EQ(spinner->getLayerFrame(0), 3u);
    EXPECT_TRUE(looksLike(pixel(300, 100), spinnerYellow));
    frames(12); // 0.85 s wraps to 0.05: frame 1 again
    EXPECT_EQ(spinner->getLayerFrame(0), 1u);
    EXPECT_TRUE(looksLike(pixel(300, 100), spinnerRed));
}

TEST_F(SpriteDrawTest, DepthDecidesWhichSpriteLiesInFront)
{
    startEngine();
    auto crate = sample(L"Crate");
    auto spinner = sample(L"Spinner");
    crate->setPosition({300, 100});
    frames();
    EXPECT_TRUE(looksLike(pixel(300, 100), spinnerRed)) << "the deeper spinner is drawn later, in front";
    crate->setDepth(5.0f);
    frames();
    EXPECT_TRUE(looksLike(pixel(300, 100), crateFill));
}

TEST_F(SpriteDrawTest, UncenteredSpritesHangFromTheirTopLeftCorner)
{
    startEngine();
    auto crate = sample(L"Crate");
    crate->setPosition({10, 20});
    crate->setTransformFlag(transformCentered, false);
    frames();
    EXPECT_TRUE(looksLike(pixel(11, 21), crateBorder));
    EXPECT_TRUE(looksLike(pixel(26, 36), crateFill));
    EXPECT_TRUE(looksLike(pixel(9, 36), black));
}

TEST_F(SpriteDrawTest, PicturesInLargerTexturesShowWhole)
{
    // 48 by 24 lives in a texture of 64 by 32; the coordinates must not reach the padding.
    std::vector<uint32_t> pixels(48 * 24, 0xFF00C000u);
    for (uint32_t y = 0; y < 24; ++y)
        pixels[y * 48 + 47] = 0xFFC00000u;
    writeTexture("odd.dds", 48, 24, pixels);
    startEngine("width=64\nheight=64\n");
    m_resources->load("odd.dds", 1);
    cTestSprite sprite;
    sprite.setTexture(0, "odd.dds");
    sprite.setPosition({32, 32});
    sprite.show();
    frames();
    EXPECT_TRUE(looksLike(pixel(30, 30), 0xFF00C000u));
    EXPECT_TRUE(looksLike(pixel(55, 30), 0xFFC00000u)) << "the picture's last column reaches the quad's edge";

    sprite.setLayerTextureRect(0, {{40, 0}, {48, 24}});
    frames();
    EXPECT_FLOAT_EQ(sprite.getSize().x, 8.0f);
    EXPECT_TRUE(looksLike(pixel(35, 30), 0xFFC00000u));
}

TEST_F(SpriteDrawTest, AnEndCallbackMayDestroySpritesDuringTheDrawPass)
{
    startEngine();
    auto spinner = sample(L"Spinner");
    spinner->setLayerLooped(0, false);
    auto* later = new cTestSprite; // drawn after the spinner
    later->setTexture(0, "Sprites/crate.png");
    later->setDepth(10.0f);
    later->show();
    int ends = 0;
    spinner->setLayerEndCallback(0, [&] {
        ++ends;
        delete later;
        later = nullptr;
        spinner->hide();
    });
    spinner->setLayerTime(0, 5.0f);
    frames();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(spinner->getLayerFrame(0), 8u) << "a one-shot layer rests on its last frame";
    EXPECT_TRUE(cLogicManager::drawSet().empty());
    frames();
    EXPECT_EQ(ends, 1);
}

TEST_F(SpriteDrawTest, ShadersAreFetchedByNameOnceAndDroppedWithTheirName)
{
    startEngine();
    auto crate = sample(L"Crate");
    crate->setShader("Shaders/plain.sh");
    frames();
    cShaderResource* plain = m_resources->getShader("Shaders/plain.sh");
    EXPECT_EQ(crate->refreshGeometry().shader, plain);
    EXPECT_TRUE(looksLike(pixel(100, 100), crateFill)) << "the plain shader draws the picture as it is";
    crate->setShader("");
    frames();
    EXPECT_EQ(crate->refreshGeometry().shader, nullptr);

    // After a reset of the device objects the sprite fetches everything again at once.
    crate->setShader("Shaders/plain.sh");
    crate->reacquireResources();
    EXPECT_EQ(crate->refreshGeometry().shader, plain);
    EXPECT_EQ(crate->getLayerTexture(0), m_resources->getTexture("Sprites/crate.png"));

    crate->setShader("Shaders/none.sh");
    EXPECT_EQ(thrownText([&] { frames(); }), "Resource 'Shaders/none.sh' is not loaded.");
}

TEST_F(SpriteDrawTest, EachShownSpriteHandsOverOneRecordInDrawOrder)
{
    m_makeGraphics = [](platform::cWindow* window) { return std::make_unique<cRecordingGraphics>(window); };
    startEngine();
    auto& graphics = static_cast<cRecordingGraphics&>(*m_graphics);
    auto spinner = sample(L"Spinner");
    cTestSprite flat;
    flat.setDepth(-1.0f);
    flat.show();
    cTestSprite twoLayers;
    twoLayers.setTexture(0, "Sprites/crate.png");
    twoLayers.setTexture(1, "Sprites/arrow.png");
    twoLayers.setFlag(spriteOverlay | spriteUseFiltering | spriteHalfAlphaCutout, true);
    twoLayers.show();
    cTestSprite hidden;
    hidden.setTexture(0, "Sprites/crate.png");
    frames();

    ASSERT_EQ(graphics.records.size(), 3u) << "the hidden sprite hands over nothing";
    const cDrawRecord& first = graphics.records[0];
    EXPECT_EQ(first.block, &flat.refreshGeometry());
    EXPECT_EQ(first.textures[0], nullptr);
    EXPECT_EQ(first.textures[1], nullptr);
    EXPECT_EQ(first.model, nullptr);
    EXPECT_EQ(first.modelInstance, nullptr);
    const cDrawRecord& second = graphics.records[1];
    EXPECT_EQ(second.textures[0], m_resources->getTexture("Sprites/crate.png"));
    EXPECT_EQ(second.textures[1], m_resources->getTexture("Sprites/arrow.png"));
    EXPECT_EQ(second.flags, uint32_t(spriteOverlay | spriteUseFiltering | spriteHalfAlphaCutout));
    EXPECT_EQ(graphics.records[2].block, &spinner->refreshGeometry()) << "the deepest comes last";
}

// Play that nobody looks at: nothing reaches the graphics manager, and the
// animations still run and end as on the screen.
TEST_F(SpriteDrawTest, WithDrawingOffNothingIsHandedOverAndAnimationsStillEnd)
{
    m_makeGraphics = [](platform::cWindow* window) { return std::make_unique<cRecordingGraphics>(window); };
    startEngine();
    auto& graphics = static_cast<cRecordingGraphics&>(*m_graphics);
    auto spinner = sample(L"Spinner");
    spinner->setLayerLooped(0, false);
    int ends = 0;
    spinner->setLayerEndCallback(0, [&] { ++ends; });
    spinner->setLayerTime(0, 5.0f);
    m_logic->setDrawing(false);
    frames();
    EXPECT_TRUE(graphics.records.empty());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(spinner->getLayerFrame(0), 8u);
    m_logic->setDrawing(true);
    frames();
    EXPECT_EQ(graphics.records.size(), 1u) << "drawn again once switched back on";
}

} // namespace

TEST_F(SpriteDrawTest, PackedPicturesDrawAsTheirOwnTexturesDidInOneDrawCall)
{
    // Pictures of odd and of power-of-two sides, every texel different, with transparent texels at the edges.
    const auto pattern = [](uint32_t w, uint32_t h, uint32_t seed) {
        std::vector<uint32_t> pixels(size_t(w) * h);
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                pixels[y * w + x] = ((x + y + seed) % 5 == 0 ? 0u : 0xFF000000u) | ((x * 37 + seed) & 255) << 16 |
                                    ((y * 53) & 255) << 8 | ((x * y + seed) & 255);
        return pixels;
    };
    const struct {
        const char* name;
        uint32_t w, h;
    } pictures[] = {{"odd", 45, 23}, {"even", 32, 16}};
    for (const auto& p : pictures) {
        const auto pixels = pattern(p.w, p.h, p.w);
        writeTexture(std::string(p.name) + ".dds", p.w, p.h, pixels);
        writeTexture(std::string("packed_") + p.name + ".dds", p.w, p.h, pixels);
    }
    startEngine("width=160\nheight=96\n");
    m_resources->load("odd.dds", 1);
    m_resources->load("even.dds", 1);
    loadPacked("packed_odd.dds");
    loadPacked("packed_even.dds");
    ASSERT_TRUE(m_resources->getTexture("packed_odd.dds")->isPacked());
    ASSERT_FALSE(m_resources->getTexture("odd.dds")->isPacked());
    EXPECT_EQ(m_resources->getTexture("packed_odd.dds")->getTexture(),
              m_resources->getTexture("packed_even.dds")->getTexture())
        << "one page";

    cTestSprite first, second;
    const auto show = [&](const std::string& prefix, bool filtered, float scale, float degrees) {
        for (cTestSprite* sprite : {&first, &second}) {
            sprite->setTexture(0, prefix + (sprite == &first ? "odd.dds" : "even.dds"));
            sprite->setFlag(spriteUseFiltering, filtered);
            sprite->setScale(scale);
            sprite->setRotation(degrees);
            sprite->show();
        }
        first.setPosition({45.3f, 47.6f});
        second.setPosition({117.0f, 45.0f});
        frames();
        return m_graphics->readPicture(0, 0, 160, 96);
    };
    // Point and bilinear sampling, at the picture's size, enlarged and turned: the filter reads the borders.
    // A turned point-sampled picture may land a pixel's sample exactly on a texel edge, where the
    // coordinate's last bit (now offset into the page) picks the neighbour: a pixel or two.
    // The odd picture's own texture is stored at its size, the page at a power of two: the
    // driver rounds the bilinear weights of the two apart, by a level or two of a channel.
    const struct {
        bool filtered;
        float scale, degrees;
        size_t mayDiffer;
        int levels;
    } looks[] = {{false, 1.0f, 0.0f, 0, 0},
                 {true, 1.0f, 0.0f, 0, 2},
                 {true, 1.7f, 0.0f, 0, 2},
                 {true, 1.3f, 30.0f, 0, 2},
                 {false, 2.0f, 15.0f, 2, 0}};
    for (const auto& look : looks) {
        SCOPED_TRACE(::testing::Message()
                     << "filtered " << look.filtered << ", scale " << look.scale << ", turned " << look.degrees);
        const auto own = show("", look.filtered, look.scale, look.degrees);
        EXPECT_EQ(m_graphics->getChunkCount(), 2u);
        const auto packed = show("packed_", look.filtered, look.scale, look.degrees);
        EXPECT_EQ(m_graphics->getChunkCount(), 1u) << "the two pictures share a draw call";
        ASSERT_EQ(own.size(), packed.size());
        size_t differing = 0;
        for (size_t i = 0; i < own.size(); ++i)
            for (int c = 0; c < 32; c += 8)
                if (std::abs(int((own[i] >> c) & 255) - int((packed[i] >> c) & 255)) > look.levels) {
                    ++differing;
                    break;
                }
        EXPECT_LE(differing, look.mayDiffer);
    }
}

// A picture whose border the load's worker built draws, filtered and turned (the filter reads
// the border), exactly as one whose border its making built at the same place; one decoded ahead
// for a texture of its own draws as one read by its making.
TEST_F(SpriteDrawTest, PicturesPackedAheadDrawAsPicturesPackedHere)
{
    std::vector<uint32_t> pixels(size_t(45) * 23);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (i % 7 == 0 ? 0u : 0xFF000000u) | uint32_t(i * 2654435761u >> 8);
    for (const char* name : {"here.dds", "ahead.dds", "own.dds", "ownAhead.dds"})
        writeTexture(name, 45, 23, pixels);
    startEngine("width=160\nheight=96\n");
    m_resources->load("Sprites/crate.png", 1);
    cTestSprite sprite;
    sprite.setFlag(spriteUseFiltering, true);
    sprite.setScale(1.7f);
    sprite.setRotation(30.0f);
    sprite.setPosition({80.3f, 47.6f});
    sprite.show();
    const auto draw = [&](const char* name, bool packed, bool ahead) {
        std::unique_ptr<cPreparedFile> prepared;
        if (ahead)
            prepared = packed ? cTextureResource::prepareAheadPacked(name) : cTextureResource::prepareAhead(name);
        else if (packed) {
            // Decoded, its border left to its making.
            auto picture = std::make_unique<cPreparedPicture>(cTextureResource::prepare(name));
            picture->packed = true;
            prepared = std::move(picture);
        }
        m_resources->load(name, 1, std::move(prepared));
        EXPECT_EQ(m_resources->getTexture(name)->isPacked(), packed) << name;
        sprite.setTexture(0, name);
        frames();
        std::vector<uint32_t> picture = m_graphics->readPicture(0, 0, 160, 96);
        // The page empties, and the next picture packed takes the same place in it.
        sprite.setTexture(0, "Sprites/crate.png");
        frames();
        m_resources->unloadByName(name);
        return picture;
    };
    const std::vector<uint32_t> here = draw("here.dds", true, false);
    EXPECT_TRUE(here == draw("ahead.dds", true, true)) << "packed ahead";
    const std::vector<uint32_t> own = draw("own.dds", false, false);
    EXPECT_TRUE(own == draw("ownAhead.dds", false, true)) << "decoded ahead, made alone";
    EXPECT_FALSE(here == std::vector<uint32_t>(here.size(), here.front())) << "the picture shows";
}

TEST_F(SpriteDrawTest, PacksHoldOnlySmallPicturesAndGoWithTheirLastPicture)
{
    writeTexture("small.dds", 8, 8, std::vector<uint32_t>(64, 0xFF102030u));
    writeTexture("large.dds", cTexturePages::largestPicture + 1, 2,
                 std::vector<uint32_t>(size_t(cTexturePages::largestPicture + 1) * 2, 0xFF405060u));
    startEngine();
    loadPacked("small.dds");
    loadPacked("large.dds");
    EXPECT_TRUE(m_resources->getTexture("small.dds")->isPacked());
    EXPECT_FALSE(m_resources->getTexture("large.dds")->isPacked()) << "a long side keeps its own texture";
    EXPECT_EQ(m_resources->getTexture("large.dds")->getImageWidth(), cTexturePages::largestPicture + 1);
    EXPECT_EQ(m_resources->getTexture("large.dds")->getImageHeight(), 2u);
    cTexturePages* pages = getModelServices()->getTexturePages();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->pageCount(), 1u);
    const platform::cTexture* page = m_resources->getTexture("small.dds")->getTexture();
    const uint64_t serial = page->serial();
    m_resources->unloadByName("small.dds");
    EXPECT_EQ(pages->pageCount(), 0u) << "the page goes with its last picture";

    // Its texture stays for the next pictures: nothing is made, yet a frame
    // that showed the old page is told apart from one showing the new.
    EXPECT_EQ(pages->spareCount(), 1u);
    const uint64_t made = m_graphics->getGpuWork().textures;
    loadPacked("small.dds");
    EXPECT_EQ(m_graphics->getGpuWork().textures, made);
    EXPECT_EQ(pages->spareCount(), 0u);
    EXPECT_EQ(m_resources->getTexture("small.dds")->getTexture(), page);
    EXPECT_NE(page->serial(), serial);
}

// Readying the sprite kinds makes no page ahead (an empty page holds 16 MiB until the
// first picture is packed); the first picture packed makes it, and readying again while a
// page is live makes nothing.
TEST_F(SpriteDrawTest, ReadyingSpritesMakesNoPageAhead)
{
    writeTexture("small.dds", 8, 8, std::vector<uint32_t>(64, 0xFF102030u));
    startEngine();
    cTexturePages* pages = getModelServices()->getTexturePages();
    ASSERT_NE(pages, nullptr);
    getModelServices()->prepareSpriteDrawing();
    EXPECT_EQ(pages->spareCount(), 0u);
    EXPECT_EQ(pages->pageCount(), 0u);

    loadPacked("small.dds");
    EXPECT_TRUE(m_resources->getTexture("small.dds")->isPacked());
    EXPECT_EQ(pages->pageCount(), 1u);
    const uint64_t made = m_graphics->getGpuWork().textures;
    getModelServices()->prepareSpriteDrawing();
    EXPECT_EQ(pages->spareCount(), 0u);
    EXPECT_EQ(m_graphics->getGpuWork().textures, made) << "the live page readies the kinds";
}

namespace {

// Pictures of the largest packed size: each fills a page of its own.
class PageMakingTest : public SpriteDrawTest {
protected:
    void startWithPictures()
    {
        for (const auto& [name, colour] : {std::pair{"first.dds", 0xFF20A040u}, std::pair{"second.dds", 0xFFC03070u}})
            writeTexture(
                name, cTexturePages::largestPicture, cTexturePages::largestPicture,
                std::vector<uint32_t>(size_t(cTexturePages::largestPicture) * cTexturePages::largestPicture, colour));
        startEngine("width=64\nheight=64\n");
        m_pages = getModelServices()->getTexturePages();
    }
    // The two pictures prepared for pages, each given room as a load's loop gives it: a page's
    // texture ordered is waited for by the caller (each wait counted), never inside the making.
    struct cRoomAsked {
        int ordered = 0, waits = 0, madeHere = 0;
    };
    cRoomAsked loadBoth()
    {
        cRoomAsked asked;
        for (const char* name : {"first.dds", "second.dds"}) {
            std::unique_ptr<cPreparedFile> prepared = cTextureResource::prepareAheadPacked(name);
            switch (m_pages->roomFor(static_cast<cPreparedPicture&>(*prepared).block)) {
            case cTexturePages::eRoom::ready: break;
            case cTexturePages::eRoom::pageOrdered:
                ++asked.ordered;
                while (!m_pages->awaitPage(1))
                    ++asked.waits;
                break;
            case cTexturePages::eRoom::pageMadeHere: ++asked.madeHere; break;
            }
            m_resources->load(name, 1, std::move(prepared));
        }
        return asked;
    }
    // The picture's colour where a sprite of it is drawn.
    uint32_t drawn(const char* name)
    {
        cTestSprite sprite;
        sprite.setTexture(0, name);
        sprite.setPosition({32.0f, 32.0f});
        sprite.show();
        frames();
        return pixel(32, 32);
    }
    cTexturePages* m_pages = nullptr;
};

// Where the device makes large textures on a thread of its own, the pages order the next page's
// texture ahead where none is held or kept (let go when not needed); asked for room a new page
// needs, they answer "ordered" and hand the texture over once it is made, so nothing waits inside
// a picture's making; the pictures in those pages draw.
TEST_F(PageMakingTest, PagesTexturesAreMadeOnTheDevicesThreadAndWaitedForOutsideTheMaking)
{
    startWithPictures();
    ASSERT_NE(m_pages, nullptr);
    platform::cDevice* device = m_graphics->getDevice();
    ASSERT_TRUE(device->startTextureMaker()) << "a shared context on this driver";
    platform::cTextureMaker* maker = device->textureMaker();
    m_pages = getModelServices()->getTexturePages();
    m_pages->orderAhead();
    EXPECT_EQ(maker->ordered(), 1u) << "no page held or kept: the first is made ahead";
    m_pages->dropOrdered();
    EXPECT_EQ(maker->ordered(), 0u) << "not needed, given back";

    const uint64_t textures = m_graphics->getGpuWork().textures;
    const cRoomAsked asked = loadBoth();
    EXPECT_EQ(asked.ordered, 2) << "each new page ordered";
    EXPECT_EQ(asked.madeHere, 0);
    EXPECT_EQ(m_pages->pageCount(), 2u);
    EXPECT_EQ(m_graphics->getGpuWork().textures, textures + 2);
    EXPECT_GE(maker->made(), 2u);
    EXPECT_EQ(maker->ordered(), 0u);
    EXPECT_TRUE(looksLike(drawn("first.dds"), 0xFF20A040u));
    EXPECT_TRUE(looksLike(drawn("second.dds"), 0xFFC03070u));

    // Emptied pages are kept: the next load makes nothing and waits for nothing.
    m_resources->unloadByName("first.dds");
    m_resources->unloadByName("second.dds");
    const uint64_t made = maker->made();
    const cRoomAsked again = loadBoth();
    EXPECT_EQ(again.ordered + again.waits + again.madeHere, 0);
    EXPECT_EQ(maker->made(), made);
    m_pages->orderAhead();
    EXPECT_EQ(maker->ordered(), 0u) << "pages kept: none ordered ahead";
}

// Where no thread makes them, each page is made by the picture's making, as the pages answer.
TEST_F(PageMakingTest, WithoutTheThreadEachPageIsMadeByThePicturesMaking)
{
    startWithPictures();
    ASSERT_NE(m_pages, nullptr);
    ASSERT_EQ(m_graphics->getDevice()->textureMaker(), nullptr);
    const cRoomAsked asked = loadBoth();
    EXPECT_EQ(asked.madeHere, 2);
    EXPECT_EQ(asked.ordered, 0);
    EXPECT_EQ(m_pages->pageCount(), 2u);
    EXPECT_TRUE(looksLike(drawn("first.dds"), 0xFF20A040u));
    EXPECT_TRUE(looksLike(drawn("second.dds"), 0xFFC03070u));
}

} // namespace
