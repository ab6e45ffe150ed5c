// Frames that would show the picture presented last are neither drawn nor
// presented; whatever changes the picture gets the next frame drawn.
#include "graphicsFixture.h"
#include "platform/clock/clock.h"

#include <SDL2/SDL.h>
#include <optional>

using namespace graphicstest;

namespace {

constexpr uint32_t black = 0xFF000000u, red = 0xFFFF0000u, blue = 0xFF0000FFu;

class GraphicsStillFrameTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        if (!platform::gpuAvailable())
            GTEST_SKIP() << "no GL here; run with SDL_VIDEODRIVER=offscreen and Mesa installed";
        writeTexture("red.dds", 1, 1, {red});
        writeTexture("blue.dds", 1, 1, {blue});
        startScreen("show_custom_info=1\n");
        m_red = loadTexture("red.dds");
        m_blue = loadTexture("blue.dds");
    }
    // Frames of the records until none is drawn any more; the frames drawn meanwhile.
    uint64_t settle(const std::vector<cDrawRecord>& records)
    {
        const uint64_t before = m_graphics->getFramesDrawn();
        for (int i = 0; i < 4; ++i)
            frame(records);
        return m_graphics->getFramesDrawn() - before;
    }
    cTextureResource* m_red = nullptr;
    cTextureResource* m_blue = nullptr;
};

TEST_F(GraphicsStillFrameTest, AStillPictureIsDrawnOnceAndStillReadAsTheCurrentOne)
{
    const cRenderBlock left = quad(0, 0, 32, 64);
    EXPECT_EQ(settle({record(left, 0, m_red)}), 1u) << "drawn once, then held";
    const uint64_t drawn = m_graphics->getFramesDrawn();
    EXPECT_EQ(pixel(10, 10), red) << "a read of the picture gets the held frame";
    EXPECT_EQ(pixel(40, 10), black);
    // A picture that persists holds the held frame already; one that does not is drawn once.
    const uint64_t drawing = m_graphics->getDevice()->picture().persists() ? 0 : 1;
    EXPECT_EQ(m_graphics->getFramesDrawn(), drawn + drawing);
    pixel(10, 10);
    EXPECT_EQ(m_graphics->getFramesDrawn(), drawn + drawing) << "at most once per held frame";
}

TEST_F(GraphicsStillFrameTest, AStillFrameDrawnAgainDrawsItsOwnRecords)
{
    // The same picture, its sprite one place further on in the buffers (a sprite off the screen
    // written before it): held, and drawn again whole from what that frame wrote.
    const cRenderBlock shown = quad(0, 0, 32, 64), away = quad(-300, -300, -200, -200);
    settle({record(shown, 0, m_red)});
    const uint64_t drawn = m_graphics->getFramesDrawn();
    frame({record(away, 0, m_red), record(shown, 0, m_red)});
    ASSERT_EQ(m_graphics->getFramesDrawn(), drawn) << "a sprite off the screen changes nothing seen";
    std::vector<uint32_t> asDrawn, whole;
    ASSERT_TRUE(m_graphics->readBesideWhole(asDrawn, whole));
    const uint32_t width = m_graphics->getWidth();
    EXPECT_EQ(whole[10 * width + 10], red);
    EXPECT_EQ(whole[10 * width + 40], black);
    EXPECT_EQ(asDrawn, whole);
    frame({record(shown, 0, m_blue)});
    EXPECT_EQ(pixel(10, 10), blue) << "the next frame writes and sends its own";
}

TEST_F(GraphicsStillFrameTest, EveryChangeAfterAStillRunIsDrawn)
{
    cRenderBlock block;
    cDrawRecord shown;
    // What changes from a red screen, and what the pixel at (10, 10) then shows (0: not looked at).
    const struct {
        const char* name;
        std::function<void()> change;
        uint32_t seen;
    } cases[] = {
        {"the sprite moved", [&] { block = quad(32, 0, 64, 64); }, black},
        {"its colour changed", [&] { block = quad(0, 0, 64, 64, black); }, black},
        {"another texture", [&] { shown.textures[0] = m_blue; }, blue},
        {"its flags changed", [&] { shown.flags = spriteOverlay; }, black},
        {"the fade moved", [&] { m_graphics->setFade(0.0f); }, black},
        {"the window was uncovered",
         [&] {
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_EXPOSED;
             e.window.windowID = m_window->id();
             SDL_PushEvent(&e);
             SDL_FlushEvent(SDL_WINDOWEVENT);
         },
         red},
        {"a statistics line", [&] { m_graphics->addCustomInfo(cWideString(L"hello")); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        block = quad(0, 0, 64, 64);
        shown = record(block, 0, m_red);
        m_graphics->setFade(255.0f);
        settle({shown});
        c.change();
        const uint64_t before = m_graphics->getFramesDrawn();
        frame({shown});
        EXPECT_EQ(m_graphics->getFramesDrawn(), before + 1) << "the change is drawn at once";
        if (c.seen) {
            EXPECT_EQ(pixel(10, 10), c.seen);
        }
    }
}

TEST_F(GraphicsStillFrameTest, AWindowOffTheScreenIsDrawnAgainOnceItIsBack)
{
    const cRenderBlock block = quad(0, 0, 64, 64);
    settle({record(block, 0, m_red)});
    SDL_HideWindow(m_window->sdlWindow());
    const uint64_t before = m_graphics->getFramesDrawn();
    for (int i = 0; i < 3; ++i)
        frame({record(block, 0, m_blue)});
    EXPECT_EQ(m_graphics->getFramesDrawn(), before) << "an unmapped window's frames are neither drawn nor presented";

    SDL_ShowWindow(m_window->sdlWindow());
    frame({record(block, 0, m_blue)});
    EXPECT_EQ(m_graphics->getFramesDrawn(), before + 1) << "the first frame back is drawn";
    EXPECT_EQ(pixel(10, 10), blue) << "and shows what the frames meanwhile came to";
    EXPECT_EQ(settle({record(block, 0, m_blue)}), 0u);
}

TEST_F(GraphicsStillFrameTest, AHeldFrameWhoseTextureWentAwayIsNotDrawnWhenRead)
{
    // Held off the screen with a texture that is then unloaded, as a screen that closes takes
    // its pictures with it before the next frame.
    const cRenderBlock block = quad(0, 0, 64, 64);
    settle({record(block, 0, m_red)});
    SDL_HideWindow(m_window->sdlWindow());
    frame({record(block, 0, m_blue)});
    m_resources->unloadByName("blue.dds");
    const uint64_t before = m_graphics->getFramesDrawn();
    EXPECT_EQ(pixel(10, 10), red) << "the picture as it was";
    EXPECT_EQ(m_graphics->getFramesDrawn(), before);
    SDL_ShowWindow(m_window->sdlWindow());
}

// A load's step shows its picture as its frame ends; the next frame's start shows nothing again,
// and where nothing new was drawn there is nothing to show.
TEST_F(GraphicsStillFrameTest, APicturePresentedAtItsFramesEndIsNotPresentedAgain)
{
    uint32_t now = 1000;
    platform::setMillisecondSource([&now] { return now; });
    struct cRestoreClock {
        ~cRestoreClock() { platform::setMillisecondSource({}); }
    } restoreClock;
    const cRenderBlock block = quad(0, 0, 64, 64);
    settle({record(block, 0, m_red)});
    ASSERT_EQ(m_graphics->getLastShown(), std::optional<uint32_t>(1000));
    now = 2000;
    frame({record(block, 0, m_blue)});
    EXPECT_EQ(m_graphics->getLastShown(), std::optional<uint32_t>(1000)) << "drawn, shown at the next start";
    m_graphics->presentNow();
    EXPECT_EQ(m_graphics->getLastShown(), std::optional<uint32_t>(2000));
    now = 3000;
    m_graphics->presentNow();
    frame({record(block, 0, m_blue)});
    EXPECT_EQ(m_graphics->getLastShown(), std::optional<uint32_t>(2000)) << "nothing new to show";
    EXPECT_EQ(pixel(10, 10), blue);
}

TEST_F(GraphicsStillFrameTest, AHeldFrameStillFindsALostDevice)
{
    const cRenderBlock block = quad(0, 0, 64, 64);
    settle({record(block, 0, m_red)});
    m_graphics->getDevice()->markLost();
    const uint64_t before = m_graphics->getFramesDrawn();
    frame({record(block, 0, m_red)});
    EXPECT_EQ(m_graphics->getFramesDrawn(), before + 1) << "reset, and the same picture drawn again";
    EXPECT_EQ(pixel(10, 10), red);
}

} // namespace
