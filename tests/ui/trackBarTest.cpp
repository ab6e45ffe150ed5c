/*
 * Tests track bars: loading, clamping of set values, slider placement, change notification and
 * dragging, along x and along y. Each bar is loaded from a section, either the shared widget data
 * or an in-memory INI. Its change handler pushes the bar's current value into g_values, which
 * SetUp empties. The slider's place maps linearly from min to max onto the segment, for example x
 * = 30 + (value - min) / (max - min) * 180 for the horizontal sample.
 */
#include "ui/cTrackBar.h"
#include "uiTestSupport.h"
#include "widgetFixture.h"

using namespace uitest;

namespace {

// Every value reported by a change handler, in order. It is global so that the free function
// changed can reach it.
std::vector<int32_t> g_values;

void changed(cTrackBar* bar)
{
    g_values.push_back(bar->getCurrent());
}

// The sample track bar: horizontal, 0 to 100, its slider's segment from x - 90
// to x + 90 about its position (120, 80).
class TrackBarTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        g_values.clear();
    }
    std::unique_ptr<cTrackBar> bar(const wchar_t* section = L"SAMPLE_TRACK", const cIniReader* ini = nullptr)
    {
        auto b = std::make_unique<cTrackBar>();
        b->load(ini ? *ini : widgets(), section);
        // Captures the raw pointer, not the unique_ptr, so the handler points at the bar that is
        // returned.
        b->setChangeHandler([bar = b.get()] { changed(bar); });
        return b;
    }
};

} // namespace

TEST_F(TrackBarTest, LoadingPlacesTheSliderAtTheSegmentStart)
{
    startEngine();
    auto b = bar();
    EXPECT_EQ(b->getType(), 12);
    // The loaded value is 50, yet the slider stays at x 30, the segment's start.
    EXPECT_EQ(b->getCurrent(), 50) << "the value is read but the slider waits for setCurrent";
    EXPECT_FLOAT_EQ(b->getSlider()->getPosition().x, 30.0f);
    EXPECT_EQ(b->getTexture(0).str(), "Menu/Widgets/track_h.png");
    EXPECT_EQ(b->getSlider()->getTexture(0).str(), "Menu/Widgets/slider_h.png");
    EXPECT_FLOAT_EQ(b->getSlider()->getDepth(), 11.0f);
    b->setDepth(3.0f);
    // The slider stays one depth above its bar: 10 gives 11, and 3 gives 4.
    EXPECT_FLOAT_EQ(b->getSlider()->getDepth(), 4.0f);

    auto vertical = bar(L"SAMPLE_TRACK_VERTICAL");
    EXPECT_EQ(vertical->getSlider()->getTexture(0).str(), "Menu/Widgets/slider_v.png");
    // A vertical bar starts at y 170, the start of its segment.
    EXPECT_FLOAT_EQ(vertical->getSlider()->getPosition().y, 170.0f);
}

TEST_F(TrackBarTest, SetValuesAreClampedAndPlacedFromTheMinimum)
{
    startEngine();
    // R spans 20 to 60. E is an empty range, 5 to 5.
    auto ranged = iniOf("[R]\nposition=120,80\nmin=20\nmax=60\nini=\"Config/track_bar.ini\"\n"
                        "[E]\nposition=120,80\nmin=5\nmax=5\nini=\"Config/track_bar.ini\"\n");
    const struct {
        const wchar_t* section;
        int32_t value;
        int32_t stored;
        float sliderX;
    } cases[] = {
        {L"SAMPLE_TRACK", 50, 50, 120.0f},
        {L"SAMPLE_TRACK", 0, 0, 30.0f},
        {L"SAMPLE_TRACK", 100, 100, 210.0f},
        {L"SAMPLE_TRACK", 250, 100, 210.0f},
        {L"SAMPLE_TRACK", -3, 0, 30.0f},
        {L"R", 40, 40, 120.0f}, // half-way from 20 to 60
        {L"R", 20, 20, 30.0f},
        {L"R", 10, 20, 30.0f},
        {L"E", 5, 5, 30.0f}, // an empty range stands at its start
        {L"E", 9, 5, 30.0f},
    };
    for (const auto& c : cases) {
        // c.section[1] is nonzero only for the long sample names, so only the one-letter sections
        // R and E read the in-memory INI.
        auto b = bar(c.section, c.section[1] ? nullptr : ranged.get());
        b->setCurrent(c.value);
        EXPECT_EQ(b->getCurrent(), c.stored) << c.value;
        EXPECT_FLOAT_EQ(b->getSlider()->getPosition().x, c.sliderX) << c.value;
        EXPECT_FLOAT_EQ(b->getSlider()->getPosition().y, 80.0f);
    }
}

TEST_F(TrackBarTest, TheOwnerHearsOfChangedValuesOnly)
{
    startEngine();
    auto b = bar();
    b->setCurrent(50);
    // Trace of the calls below: the repeated 50 is silent, 70 is reported, the repeated 70 is
    // silent, 130 clamps to 100 and is reported, and 100 again is silent.
    EXPECT_TRUE(g_values.empty()) << "the first placement takes the value as known";
    b->setCurrent(50);
    b->setCurrent(70);
    b->setCurrent(70);
    b->setCurrent(130);
    b->setCurrent(100);
    EXPECT_EQ(g_values, (std::vector<int32_t>{70, 100}));
}

TEST_F(TrackBarTest, DraggingTheSliderChoosesTheValue)
{
    startEngine();
    auto b = bar();
    b->setCurrent(0);
    const struct {
        int x;
        int32_t value;
        float sliderX;
    } drags[] = {
        {120, 50, 120.0f}, // half-way
        {300, 100, 210.0f}, // beyond the end: the end
        {0, 0, 30.0f},      {57, 15, 57.0f}, // 27 of 180 is 15 per cent
        {165, 75, 165.0f},
    };
    for (const auto& d : drags) {
        // The press lands on the slider's current x but 5 below its line, and it still grabs the
        // slider.
        moveTo(static_cast<int>(b->getSlider()->getPosition().x), 85);
        press(true);
        ASSERT_TRUE(b->isDragging()) << d.x;
        moveTo(d.x, 60);
        // While dragging, the slider tracks the pointer's x clamped to 30 to 210, and its y stays
        // at 80 although the pointer is at 60.
        EXPECT_FLOAT_EQ(b->getSlider()->getPosition().x, std::clamp(static_cast<float>(d.x), 30.0f, 210.0f))
            << "the slider follows";
        EXPECT_FLOAT_EQ(b->getSlider()->getPosition().y, 80.0f) << "on its line";
        press(false);
        EXPECT_FALSE(b->isDragging());
        EXPECT_EQ(b->getCurrent(), d.value) << d.x;
        EXPECT_FLOAT_EQ(b->getSlider()->getPosition().x, d.sliderX) << "snapped to the value's place";
    }
    // Each of the five drags moved to a new value, so each one was reported.
    EXPECT_EQ(g_values, (std::vector<int32_t>{50, 100, 0, 15, 75}));

    g_values.clear();
    // The slider already stands at 165, value 75, so a press and release with no motion keeps the
    // value.
    moveTo(165, 80);
    press(true);
    press(false);
    EXPECT_TRUE(g_values.empty()) << "a drag that ends on the same value tells nobody";

    // A press on the track beside the slider (8 wide each side) grabs nothing.
    moveTo(174, 80);
    // 174 is 9 past the slider at 165, so no drag starts and the later release at 100 moves
    // nothing.
    press(true);
    EXPECT_FALSE(b->isDragging());
    moveTo(100, 80);
    press(false);
    EXPECT_FLOAT_EQ(b->getSlider()->getPosition().x, 165.0f);
    EXPECT_EQ(b->getCurrent(), 75);

    // Deactivated, the bar ignores even a press right on its slider.
    b->deactivate();
    moveTo(165, 80);
    press(true);
    EXPECT_FALSE(b->isDragging()) << "an inactive track bar takes no input";
}

TEST_F(TrackBarTest, VerticalBarsRunAlongY)
{
    startEngine();
    auto b = bar(L"SAMPLE_TRACK_VERTICAL");
    b->setCurrent(0);
    moveTo(120, 170);
    press(true);
    moveTo(140, 80);
    press(false);
    // The segment runs 180 from y 170 to -10, and y 80 is 90 along it, half of 0 to 10. The slider
    // keeps x 120 although the pointer moved to x 140.
    EXPECT_EQ(b->getCurrent(), 5) << "0 to 10 from y 170 up to y -10";
    EXPECT_FLOAT_EQ(b->getSlider()->getPosition().x, 120.0f);
    EXPECT_FLOAT_EQ(b->getSlider()->getPosition().y, 80.0f);
}
