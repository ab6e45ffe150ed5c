/*
 * Tests the graphics manager's settings: the defaults used when the settings file has no graphics
 * section, the refusal of a second instance, how values read in are normalised and written back,
 * fade clamping, screen-to-client conversion, the window-less mode, and the order of start and end
 * steps in the log. Each test starts the manager through the fixture's start helpers. Results come
 * from getters, from the config file that shutdown writes, or from game.log.
 */
#include "engine/log/cLogManager.h"
#include "graphicsFixture.h"

using namespace graphicstest;

namespace {

class GraphicsSettingsTest : public GraphicsTest {
protected:
    // Stops the manager before reading, because shutdown is what writes the graphics settings back
    // ("save graphics parameters" is the last logged step below).
    std::string savedGraphics()
    {
        stop();
        return readBytes(m_folder / "common/config.ini");
    }
};

TEST_F(GraphicsSettingsTest, WithoutAGraphicsSectionTheDefaultsHold)
{
    start();
    EXPECT_EQ(m_graphics->getWidth(), 800u);
    EXPECT_EQ(m_graphics->getHeight(), 600u);
    EXPECT_FALSE(m_graphics->isFullscreen());
    EXPECT_EQ(m_graphics->getSpriteCapacity(), 1024u);
    EXPECT_EQ(m_graphics->getFade(), 255.0f);
    EXPECT_FALSE(m_graphics->isResetRequested());
    EXPECT_EQ(m_graphics->getWindow(), m_window.get());
    EXPECT_EQ(getGraphics(), m_graphics.get());
}

TEST_F(GraphicsSettingsTest, ASecondManagerIsRefused)
{
    start();
    // The constructor throws this text while an instance exists, and the failed construction
    // leaves the registered instance in place.
    EXPECT_EQ(thrownText([&] { cGraphics second(m_window.get()); }), "Object already exist.");
    EXPECT_EQ(getGraphics(), m_graphics.get());
}

TEST_F(GraphicsSettingsTest, SettingsAreReadAndWrittenBackInOrder)
{
    // colorbit 24 is read in but saved as 32. Keys absent from the input are appended after the
    // given ones, in a fixed order.
    start("width=640\nheight=480\ncolorbit=24\nv_sync=1\nrefrashrate=75\nreserve_sprite_count=16\nshow_fps=1\n");
    EXPECT_EQ(m_graphics->getWidth(), 640u);
    EXPECT_EQ(m_graphics->getHeight(), 480u);
    EXPECT_EQ(m_graphics->getSpriteCapacity(), 16u);
    EXPECT_EQ(
        savedGraphics(),
        iniBytes("[Game]\napp_folder=\"Oven Rush\"\n\n[Graphics]\nwidth=\"640\"\nheight=\"480\"\ncolorbit=\"32\"\n"
                 "v_sync=\"1\"\nrefrashrate=\"75\"\nreserve_sprite_count=\"16\"\nshow_fps=\"1\"\nfullscreen=\"0\"\n"
                 "show_triangles=\"0\"\nshow_cursor_pos=\"0\"\nshow_custom_info=\"0\"\n"))
        << "24 bits select the 32-bit formats; missing keys are added";
}

TEST_F(GraphicsSettingsTest, OnlySixteenBitsSelectsTheSixteenBitFormat)
{
    for (const char* bits : {"16", "15", "8", "32"}) {
        SCOPED_TRACE(bits);
        start(std::string("colorbit=") + bits + "\n");
        const std::string saved = savedGraphics();
        const std::string expected = std::string(bits) == "16" ? "colorbit=\"16\"" : "colorbit=\"32\"";
        // The first two bytes of the encoded expected text are dropped, so the rest can be found
        // in the middle of the saved file.
        EXPECT_NE(saved.find(iniBytes(expected).substr(2)), std::string::npos);
        // Removing the saved folder lets each iteration start from its own input rather than the
        // file the previous one wrote.
        std::filesystem::remove_all(m_folder / "common");
    }
}

TEST_F(GraphicsSettingsTest, FadeIsClampedToItsRange)
{
    start();
    // Values above 255 are stored as 255 and values below 0 as 0. Values inside the range, the 0
    // edge included, are kept unchanged.
    const struct {
        float in, stored;
    } cases[] = {{300.0f, 255.0f}, {-5.0f, 0.0f}, {128.5f, 128.5f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        m_graphics->setFade(c.in);
        EXPECT_EQ(m_graphics->getFade(), c.stored) << c.in;
    }
}

TEST_F(GraphicsSettingsTest, ScreenPointsBecomeClientPoints)
{
    start();
    int left = 0, top = 0;
    int32_t x = 0, y = 0;
    // The window's own conversion of (0, 0) is the reference, and the display must produce the
    // same point.
    ASSERT_TRUE(m_window->screenToClient(left, top));
    m_graphics->getDisplay().screenToClient(x, y);
    EXPECT_EQ(x, left);
    EXPECT_EQ(y, top);
}

TEST_F(GraphicsSettingsTest, WithoutAWindowOnlyTheSettingsAreKept)
{
    writeSettings("width=640\nfullscreen=1\n");
    startManagers();
    // With a null window only the settings are read and no device is made. The frame calls below
    // still return without throwing.
    m_graphics = std::make_unique<cGraphics>(nullptr);
    EXPECT_EQ(m_graphics->getDevice(), nullptr);
    EXPECT_EQ(m_graphics->getWidth(), 640u);
    EXPECT_TRUE(m_graphics->isFullscreen());
    m_graphics->beginFrame();
    m_graphics->drawItem(cDrawRecord{});
    m_graphics->endFrame();
    int32_t x = 5, y = 6;
    // Narrow, so the top levels' text handlers see it.
    EXPECT_EQ(thrownText([&] { m_graphics->getDisplay().screenToClient(x, y); }), "GetWindowInfo operation failure.");
}

TEST_F(GraphicsSettingsTest, StartAndEndAreLoggedStepByStep)
{
    // Skipped without a GPU, since the logged steps include creating the device.
    if (!platform::gpuAvailable())
        GTEST_SKIP() << "no GL here";
    {
        // The log manager is scoped to this block so that it is destroyed before game.log is read.
        cLogManager logs;
        start();
        stop();
    }
    const std::string log = readBytes(m_folder / "common/game.log");
    size_t at = 0;
    for (const char* step : {"  init Direct3D", "  enum display modes", "  read graphics parameters",
                             "  prepare Direct3D presentation parameters", "  create device", "  prepare buffers",
                             "  init common material", "  setup standard render states", "  prepare fade sprite",
                             "  release fade sprite", "  release buffers", "  release system font", "  release device",
                             "  release Direct3D", "  save graphics parameters"}) {
        // Each search resumes where the previous step was found, so the steps must appear in this
        // order, not merely somewhere in the log.
        at = log.find(step, at);
        ASSERT_NE(at, std::string::npos) << step << " in order in:\n" << log;
    }
}

} // namespace
