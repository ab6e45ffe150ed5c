/*
 * Tests the two loading screens built on cLoadingScreenBase against the asset fixture. The cases
 * cover the progress bar's texture rectangle and visibility as steps advance, and the fade held at
 * 255 while a screen exists and restored when it ends. They also cover texture cleanup on
 * destruction and the menu screen's closing slide. Each setProgress call runs one logic frame,
 * which the first test counts through the fixture's logic tick counter.
 */
#include "assetFixture.h"
#include "game/cLoadingScreen.h"
#include "game/cMenuLoadingScreen.h"
#include "ui/cPicture.h"

using namespace assettest;

namespace {

class LoadingScreenTest : public AssetTest {};

TEST_F(LoadingScreenTest, TheBarGrowsToTheRightWithTheStepsAndRunsAFrameEach)
{
    const struct {
        int32_t step, total;
        bool shown;
        float right;
    } cases[] = {
        {0, 10, false, 37.0f},  {1, 10, true, 55.5f}, {10, 10, true, 222.0f},
        {12, 10, true, 222.0f}, {0, 0, true, 222.0f}, {5, 0, true, 222.0f},
    };
    cLoadingScreen screen;
    screen.show();
    int ticks = 0;
    for (const auto& c : cases) {
        // The right edge spans 37 to 222, which is 185 pixels, so each tenth adds 18.5. Step 1 of
        // 10 gives 55.5. Steps past the total, or any step with a total of 0, give the full bar,
        // and step 0 of a nonzero total hides the bar.
        screen.setProgress(c.step, c.total);
        const cRect& rect = screen.getProgressBar().getLayerTextureRect(0);
        EXPECT_FLOAT_EQ(rect.m_leftTop.x, 37.0f);
        EXPECT_FLOAT_EQ(rect.m_rightBottom.x, c.right) << c.step << " of " << c.total;
        EXPECT_FLOAT_EQ(rect.m_rightBottom.y, 128.0f);
        EXPECT_EQ(screen.getProgressBar().isVisible(), c.shown) << c.step << " of " << c.total;
        // Every setProgress call runs exactly one logic frame, so the tick count rises by one for
        // each case.
        EXPECT_EQ(m_logic->ticks, ++ticks);
    }
    EXPECT_FLOAT_EQ(screen.getProgressBar().getPosition().x, 309.0f);
    EXPECT_FLOAT_EQ(screen.getProgressBar().getPosition().y, 236.0f);
}

TEST_F(LoadingScreenTest, EitherScreenHoldsTheFadeAtFullAndGivesItBack)
{
    for (bool menu : {false, true}) {
        // Setting a fade other than 255 shows whether the screen restores the previous value
        // rather than a default.
        m_graphics->setFade(90.0f);
        {
            std::unique_ptr<cLoadingScreenBase> screen;
            if (menu)
                screen = std::make_unique<cMenuLoadingScreen>();
            else
                screen = std::make_unique<cLoadingScreen>();
            EXPECT_FLOAT_EQ(m_graphics->getFade(), 255.0f);
            // The screen's own texture is loaded while it lives and unloaded with it.
            EXPECT_TRUE(resources().isLoaded("menu/surfaces/loading.dds"));
        }
        EXPECT_FLOAT_EQ(m_graphics->getFade(), 90.0f);
        EXPECT_FALSE(resources().isLoaded("menu/surfaces/loading.dds")) << "its own textures go with it";
    }
}

TEST_F(LoadingScreenTest, AScreenLeavesTexturesThatWereLoadedBeforeIt)
{
    // The texture is loaded beforehand, in group 12 and with mixed case. The screen must leave it
    // in that group, while the progress texture it loaded itself goes away.
    resources().load("Menu/Surfaces/loading.dds", 12);
    {
        cLoadingScreen screen;
    }
    EXPECT_EQ(resources().groupOf("Menu/Surfaces/loading.dds"), 12);
    EXPECT_FALSE(resources().isLoaded("Menu/Surfaces/loading_progress.dds"));
}

// The closing slide at fixed frame times: the box and the bar end at least
// 300 pixels lower within a bounded number of frames, even when no time passes.
TEST_F(LoadingScreenTest, TheMenuScreensSlideEndsAtEveryFrameTime)
{
    const struct {
        uint32_t milliseconds;
        int32_t maxFrames;
    } cases[] = {{0, 40}, {16, 40}, {1000, 12}};
    for (const auto& c : cases) {
        // The logic step sets the frame time that slide() advances by, and the timer update
        // applies it before the screen is built.
        m_logic->stepMilliseconds = c.milliseconds;
        m_timer->update();
        cMenuLoadingScreen screen;
        screen.setProgress(3, 3);
        const float boxStart = screen.getLoadingBox().getPosition().y;
        EXPECT_FLOAT_EQ(boxStart, 450.0f);
        EXPECT_FLOAT_EQ(screen.getProgressBar().getPosition().y, 386.0f);
        // slide() runs its frames itself and returns how many it took. With a step of 0 ms it must
        // still end within 40 frames.
        const int32_t frames = screen.slide();
        EXPECT_LE(frames, c.maxFrames) << c.milliseconds << " ms";
        EXPECT_GT(frames, 2);
        EXPECT_GE(screen.getLoadingBox().getPosition().y, boxStart + 300.0f);
        // The bar ends 64 pixels above the box, the same offset as at the start, 386 against 450.
        EXPECT_NEAR(screen.getProgressBar().getPosition().y - screen.getLoadingBox().getPosition().y, -64.0f, 0.01f);
        EXPECT_EQ(screen.slide(), 0) << "once";
    }
}

} // namespace
