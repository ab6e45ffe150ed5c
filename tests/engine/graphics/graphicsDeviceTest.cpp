/*
 * Checks how the graphics manager handles a lost device, a requested reset and device failures.
 * Two test doubles hook into it: cWatchedResources appends "release" and "restore" to the shared
 * g_events log when asked to drop and rebuild device objects, and cLosingGraphics counts
 * device-state queries and can force a lost state or a refused reset. SetUp swaps the fixture's
 * factory so startGraphics builds a cLosingGraphics, and graphics() casts back to reach its
 * switches. startWatched puts the watched resource manager in place before the graphics start.
 */
#include "graphicsFixture.h"

using namespace graphicstest;

namespace {

// Release and restore calls in the order they happen; cleared in each SetUp so a test can compare
// the whole sequence.
std::vector<std::string> g_events;

// Records when the graphics manager asks the resources to drop and rebuild their device objects.
class cWatchedResources : public cResourceManager {
public:
    void releaseAllDeviceObjects() override
    {
        g_events.push_back("release");
        // Logs first, then forwards, so the real device objects are still released and the reset
        // under test behaves as it would without the log.
        cResourceManager::releaseAllDeviceObjects();
    }
    void restoreAllDeviceObjects() override
    {
        g_events.push_back("restore");
        cResourceManager::restoreAllDeviceObjects();
    }
};

// A device that stays lost for as long as the test says.
class cLosingGraphics : public cGraphics {
public:
    using cGraphics::cGraphics;
    // When set, queryDeviceState reports lost whatever the real device says.
    bool m_stayLost = false;
    // When set, resetPlatformDevice fails and the base reset is never reached, thanks to the
    // short-circuit below.
    bool m_refuseReset = false;
    // Mutable because queryDeviceState is const; the tests use it to check that the state is
    // looked at once per frame.
    mutable int m_queries = 0;

protected:
    platform::DeviceState queryDeviceState() const override
    {
        ++m_queries;
        return m_stayLost ? platform::DeviceState::lost : cGraphics::queryDeviceState();
    }
    bool resetPlatformDevice(const platform::PresentParams& params) override
    {
        return !m_refuseReset && cGraphics::resetPlatformDevice(params);
    }
};

constexpr uint32_t red = 0xFFFF0000u, black = 0xFF000000u;

class GraphicsDeviceTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // GTEST_SKIP in SetUp skips the test body, so nothing below runs without a GPU.
        if (!platform::gpuAvailable())
            GTEST_SKIP() << "no GL here";
        g_events.clear();
        // Must be set before any start, because startGraphics calls m_makeGraphics to build the
        // manager.
        m_makeGraphics = [](platform::cWindow* window) -> std::unique_ptr<cGraphics> {
            return std::make_unique<cLosingGraphics>(window);
        };
    }
    // Same order as the fixture's start(), but with cWatchedResources, so the resource manager
    // exists before the graphics manager that calls it.
    void startWatched(const std::string& graphicsLines)
    {
        writeSettings(graphicsLines);
        m_files = make();
        m_resources = std::make_unique<cWatchedResources>();
        registerResourceKinds(*m_resources);
        m_settings = std::make_unique<cSettingsManager>();
        startGraphics();
    }
    // The static_cast holds only because the factory set in SetUp always builds a cLosingGraphics.
    cLosingGraphics& graphics() { return static_cast<cLosingGraphics&>(*m_graphics); }
};

TEST_F(GraphicsDeviceTest, TheFrameIsPresentedAtTheNextBeginWhereALostDeviceIsReset)
{
    writeTexture("red.dds", 1, 1, {red});
    startWatched("width=64\nheight=64\n");
    cTextureResource* texture = loadTexture("red.dds");
    const cRenderBlock block = quad(0, 0, 64, 64);
    frame({record(block, 0, texture)});
    // Lost after the frame ended: only the present at the next begin finds out.
    m_graphics->getDevice()->markLost();
    // Marking the device lost does nothing by itself: no release or restore until the manager next
    // looks.
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(pixel(32, 32), red) << "the ended frame waits in the picture";

    // The present at this begin finds the loss, so release and restore both happen inside this one
    // call, after a single state query.
    m_graphics->beginFrame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"release", "restore"}));
    EXPECT_EQ(graphics().m_queries, 1);
    m_graphics->drawItem(record(block, 0, texture));
    m_graphics->endFrame();
    // Red again after the reset means the resource manager rebuilt the texture during restore.
    EXPECT_EQ(pixel(32, 32), red) << "the managed texture survives the reset";
    EXPECT_EQ(m_graphics->getTriangleCount(), 2u);
}

TEST_F(GraphicsDeviceTest, AStillLostDeviceSkipsFramesWithoutWaiting)
{
    startWatched("width=64\nheight=64\n");
    const cRenderBlock block = quad(0, 0, 64, 64, red);
    frame({record(block)});
    m_graphics->getDevice()->markLost();
    graphics().m_stayLost = true;

    // Each skipped frame queries the state exactly once; the triangle count stays at 2, left from
    // the last drawn frame.
    for (int skipped = 1; skipped <= 3; ++skipped) {
        frame({record(block)});
        EXPECT_EQ(graphics().m_queries, skipped) << "one look per frame, no polling";
        EXPECT_EQ(m_graphics->getTriangleCount(), 2u) << "nothing of a skipped frame is drawn";
    }
    EXPECT_TRUE(g_events.empty());

    // Once the override stops reporting lost, the next begin resets; the empty frame then leaves 0
    // triangles and a black clear.
    graphics().m_stayLost = false;
    frame({});
    EXPECT_EQ(g_events, (std::vector<std::string>{"release", "restore"}));
    EXPECT_EQ(m_graphics->getTriangleCount(), 0u);
    EXPECT_EQ(pixel(32, 32), black);
}

TEST_F(GraphicsDeviceTest, ARequestedResetAppliesTheEditedSettings)
{
    startWatched("width=64\nheight=64\n");
    // The edited settings take effect only through the reset requested below.
    m_settings->setULong(L"Graphics", L"width", 32);
    m_settings->setULong(L"Graphics", L"reserve_sprite_count", 3);
    m_graphics->setFade(0.0f);
    m_graphics->requestReset(true);
    EXPECT_TRUE(m_graphics->isResetRequested());
    m_graphics->beginFrame();
    EXPECT_FALSE(m_graphics->isResetRequested());
    EXPECT_EQ(g_events, (std::vector<std::string>{"release", "restore"}));
    EXPECT_EQ(m_graphics->getWidth(), 32u);
    EXPECT_EQ(m_graphics->getDevice()->width(), 32u);
    EXPECT_EQ(m_graphics->getSpriteCapacity(), 3u);
    // A 32 by 64 quad; pixel (31, 63) is the last column and row of the new 32-wide picture, red
    // only if the projection was rebuilt for that width.
    const cRenderBlock block = quad(0, 0, 32, 64, red);
    m_graphics->drawItem(record(block));
    m_graphics->setFade(255.0f);
    m_graphics->endFrame();
    EXPECT_EQ(pixel(31, 63), red) << "the projection follows the new size";
}

TEST_F(GraphicsDeviceTest, FullScreenFollowsTheSettingAtReset)
{
    startWatched("width=64\nheight=64\n");
    m_settings->setBool(L"Graphics", L"fullscreen", true);
    m_graphics->requestReset(true);
    m_graphics->beginFrame();
    EXPECT_TRUE(m_graphics->isFullscreen());
    EXPECT_TRUE(m_window->isFullscreen());
    m_graphics->endFrame();
}

TEST_F(GraphicsDeviceTest, DeviceFailuresRaiseTheErrorText)
{
    startWatched("width=64\nheight=64\n");
    // Makes the requested reset fail inside beginFrame, so the error path runs.
    graphics().m_refuseReset = true;
    m_graphics->requestReset(true);
    const std::string text = thrownText([&] { m_graphics->beginFrame(); });
    EXPECT_EQ(text,
              "OpenGL call failed\nChanging the display mode\nThe display cannot take the mode 64 x 64 in a window.");
    EXPECT_EQ(getErrorCallStack().str(), text);
    // A failed reset leaves the request pending, so the next beginFrame, with refusal off,
    // succeeds and draws.
    EXPECT_TRUE(m_graphics->isResetRequested()) << "tried again at the next frame";
    graphics().m_refuseReset = false;
    const cRenderBlock block = quad(0, 0, 64, 64, red);
    frame({record(block)});
    EXPECT_EQ(pixel(32, 32), red);

    // A second device on the window cannot be made.
    m_graphics.reset();
    // The window already holds this device, so building a cGraphics on it throws during context
    // creation, and afterwards getGraphics returns null.
    auto other = std::make_unique<platform::cDevice>(*m_window, platform::PresentParams{});
    const std::string created = thrownText([&] { cGraphics graphics(m_window.get()); });
    EXPECT_EQ(created.rfind("OpenGL call failed\nCreating the OpenGL context\n", 0), 0u) << created;
    EXPECT_EQ(getGraphics(), nullptr);
}

} // namespace
