/*
 * Renders real frames through GL to check the cHighlightOverlay blend. A 24x8 grey picture with
 * three alpha bands is drawn over a white backdrop, once without the overlay and once with it
 * shown, and the middle of each band is sampled. The fixture writes both textures and points the
 * platform clock at m_now, so each frame() advances exactly 20 ms before ticking the logic
 * manager. It creates the timer and logic manager after the screen and resources, and TearDown
 * releases them in reverse order and restores the clock. Without a GPU every test is skipped.
 */
#include "engine/graphics/graphicsFixture.h"
#include "engine/graphics/pixelCheck.h"
#include "engine/scene/cLogicManager.h"
#include "engine/timer/cTimer.h"
#include "platform/clock/clock.h"
#include "restaurant/objects/cHighlightOverlay.h"

#include <cmath>
#include <memory>

using namespace graphicstest;

namespace {

// One grey texel colour over three columns of falling alpha: above the
// overlay's cut, at it, and below it.
constexpr uint32_t grey = 0x20;
// Each alpha covers one band 8 texels wide. 0x80 is the overlay's cut value, and texels at or
// below it are not drawn by the overlay.
constexpr uint32_t columnAlpha[3] = {0xA0, 0x80, 0x60};

uint32_t greyPixel(uint32_t level)
{
    // Builds an opaque ARGB value with the same level in all three colour channels.
    return 0xFF000000u | level << 16 | level << 8 | level;
}

// The object's picture blended normally over white, one channel.
float underlay(uint32_t alpha)
{
    // Worked example for alpha 0xA0: a is about 0.627 and c is 32/255, about 0.125, so the result
    // is 0.125 * 0.627 + 0.373, about 0.452.
    const float a = float(alpha) / 255.0f, c = float(grey) / 255.0f;
    return c * a + (1.0f - a);
}

uint32_t toPixel(float channel)
{
    return greyPixel(static_cast<uint32_t>(std::lround(channel * 255.0f)));
}

class HighlightDrawTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        if (!platform::gpuAvailable())
            GTEST_SKIP() << "no GL here; run with SDL_VIDEODRIVER=offscreen and Mesa installed";
        std::vector<uint32_t> object;
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 24; ++x)
                object.push_back(columnAlpha[x / 8] << 24 | (greyPixel(grey) & 0xFFFFFFu));
        writeTexture("Game/object.dds", 24, 8, object);
        writeTexture("Game/white.dds", 64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFFu));
        // The clock is set before the screen starts, so all timing reads m_now from the first
        // tick.
        platform::setMillisecondSource([this] { return m_now; });
        startScreen();
        m_resources->registerExtension("dds", resourceTexture);
        loadTexture("Game/object.dds");
        loadTexture("Game/white.dds");
        m_timer = std::make_unique<cTimer>();
        m_logic = std::make_unique<cLogicManager>();
    }
    void TearDown() override
    {
        // Objects built on the screen are released before the base fixture tears the screen down,
        // and the clock source is cleared so later tests get the real clock back.
        m_logic.reset();
        m_timer.reset();
        platform::setMillisecondSource({});
        GraphicsTest::TearDown();
    }
    void frame()
    {
        m_now += 20;
        m_logic->tick();
    }
    uint32_t m_now = 10000;
    std::unique_ptr<cTimer> m_timer;
    std::unique_ptr<cLogicManager> m_logic;
};

TEST_F(HighlightDrawTest, TheOverlayMultipliesTheObjectWhereItsTexelsPassTheCut)
{
    cPicture backdrop;
    backdrop.setPicture("Game/white.dds");
    // Pictures are placed by their centres.
    backdrop.setPosition({32, 32});
    backdrop.setDepth(-10.0f);
    backdrop.show();
    cPicture object;
    object.setPicture("Game/object.dds");
    object.setPosition({20, 24}); // covers x 8..32, y 20..28
    object.show();
    auto* overlay = new cHighlightOverlay(true, &object, 255);
    frame();
    // Centred at x 20 and 24 wide, the object spans x 8 to 32. Pixels 12, 20 and 28 are therefore
    // the middles of bands 0, 1 and 2.
    for (uint32_t column = 0; column < 3; ++column)
        EXPECT_TRUE(looksLikeColor(pixel(12 + 8 * column, 24), toPixel(underlay(columnAlpha[column]))))
            << "not hovered: the object alone, column " << column;

    overlay->setShown(true);
    frame();
    // The overlay blend: the screen times (texel colour + texel alpha).
    const float kept = underlay(columnAlpha[0]);
    // Worked numbers: kept is about 0.452 and (32 + 160) / 255 is about 0.753, so multiplied is
    // about 0.340, clearly darker than kept.
    const float multiplied = kept * (float(grey) + float(columnAlpha[0])) / 255.0f;
    // Guards the test itself: if the expected blend were too close to the plain picture, a passing
    // pixel check would prove nothing.
    ASSERT_LT(multiplied, kept - 0.05f) << "the case must darken to tell drawn from not drawn";
    EXPECT_TRUE(looksLikeColor(pixel(12, 24), toPixel(multiplied))) << "an opaque enough texel darkens the object";
    EXPECT_TRUE(looksLikeColor(pixel(20, 24), toPixel(underlay(columnAlpha[1])))) << "alpha 128 itself is cut";
    EXPECT_TRUE(looksLikeColor(pixel(28, 24), toPixel(underlay(columnAlpha[2])))) << "fainter texels are cut";
    // x 40 lies right of the object's edge at 32, so only the white backdrop shows there.
    EXPECT_TRUE(looksLikeColor(pixel(40, 24), greyPixel(255))) << "nothing beyond the picture";
}

} // namespace
