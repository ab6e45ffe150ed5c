#include "ui/cExpandingButton.h"
#include "ui/cMenuScreen.h"
#include "ui/cPicture.h"
#include "ui/cTextButton.h"
#include "widgetFixture.h"

#include <functional>

using namespace uitest;

namespace {

std::vector<std::string> g_calls;

void pressed(cPicture*)
{
    g_calls.push_back("press");
}
void released(cPicture*)
{
    g_calls.push_back("release");
}
void clicked(cPicture*)
{
    g_calls.push_back("click");
}
void textClicked(cTextButton*)
{
    g_calls.push_back("text click");
}

using Calls = std::vector<std::string>;

// A plain picture takes no press: the test's picture takes those the
// pointer's route gives it and hands them to its pointer operations, as a
// class built on it does.
class cPressablePicture : public cPicture {
public:
    using cPicture::cPicture;
    bool takesPress(const cPoint& point) const override
    {
        return isEnabled() && isVisible() && isActive() && containsPoint(point);
    }
    void onPress() override { handleMouseDown(); }
    void onRelease() override { handleMouseUp(); }
};

class PointerTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        g_calls.clear();
    }
    // A 32 by 32 picture centred on (100, 60): it covers 84 to 116 and 44 to 76.
    cPicture& picture()
    {
        m_page.show();
        m_page.enable();
        auto* p = new cPressablePicture(&m_page);
        p->setTexture(0, "Menu/Widgets/check_normal_on.png");
        p->setPosition({100, 60});
        p->show();
        p->enable();
        p->setPressCallback(pressed);
        p->setReleaseCallback(released);
        p->setClickCallback(clicked);
        frame(); // the first draw gives the picture its frame's size
        return *p;
    }
    cMenuScreen m_page;
};

} // namespace

TEST_F(PointerTest, APictureTakesPressReleaseAndClickFromTheLeftButton)
{
    startEngine();
    cPicture& p = picture();
    ASSERT_FLOAT_EQ(p.getSize().x, 32.0f);
    const struct {
        const char* step;
        std::function<void()> action;
        bool pressedFlag;
        Calls calls;
    } steps[] = {
        {"press away",
         [&] {
             moveTo(5, 5);
             press(true);
         },
         false,
         {}},
        {"release away: its press reached nothing", [&] { press(false); }, false, {}},
        {"press over",
         [&] {
             moveTo(100, 60);
             press(true);
         },
         true,
         {"press"}},
        {"release over", [&] { press(false); }, false, {"release", "click"}},
        {"press on the edge",
         [&] {
             moveTo(116, 76);
             press(true);
         },
         true,
         {"press"}},
        // The release goes where its press went, wherever the pointer is; a
        // plain picture has no hover of its own to clear the flag.
        {"release away after a press",
         [&] {
             moveTo(117, 76);
             press(false);
         },
         true,
         {"release"}},
        {"a second release reaches nothing",
         [&] {
             moveTo(84, 44);
             press(false);
         },
         true,
         {}},
        {"the next press and release over click", [&] { click(); }, false, {"press", "release", "click"}},
    };
    for (const auto& s : steps) {
        g_calls.clear();
        s.action();
        EXPECT_EQ(p.isPressed(), s.pressedFlag) << s.step;
        EXPECT_EQ(g_calls, s.calls) << s.step;
    }
}

TEST_F(PointerTest, OnlyAnActiveEnabledVisiblePictureIsPressed)
{
    startEngine();
    cPicture& p = picture();
    moveTo(100, 60);
    EXPECT_TRUE(p.isMouseOver());

    const struct {
        const char* state;
        std::function<void()> set;
        std::function<void()> reset;
    } states[] = {
        {"inactive", [&] { p.deactivate(); }, [&] { p.activate(); }},
        {"disabled", [&] { p.disable(); }, [&] { p.enable(); }},
        {"hidden", [&] { p.hide(); }, [&] { p.show(); }},
        {"its parent disabled", [&] { m_page.disable(); }, [&] { m_page.enable(); }},
    };
    for (const auto& s : states) {
        g_calls.clear();
        s.set();
        frame();
        EXPECT_FALSE(p.isMouseOver()) << s.state;
        click();
        EXPECT_FALSE(p.isPressed()) << s.state;
        EXPECT_EQ(g_calls, Calls{}) << s.state;
        s.reset();
    }

    // Pressed, then disabled before the release: the release reaches it but
    // is not heard, and the flag stays until its next press and release.
    g_calls.clear();
    press(true);
    p.disable();
    press(false);
    EXPECT_TRUE(p.isPressed());
    p.enable();
    click();
    EXPECT_FALSE(p.isPressed());
    EXPECT_EQ(g_calls, (Calls{"press", "press", "release", "click"}));
}

TEST_F(PointerTest, APictureNotCentredCoversItsFrameFromItsPosition)
{
    startEngine();
    cPicture& p = picture();
    p.setTransformFlag(transformCentered, false);
    const struct {
        int x, y;
        bool over;
    } points[] = {{100, 60, true}, {132, 92, true},  {116, 76, true},
                  {99, 60, false}, {133, 70, false}, {84, 44, false}};
    for (const auto& c : points) {
        moveTo(c.x, c.y);
        EXPECT_EQ(p.isMouseOver(), c.over) << c.x << "," << c.y;
    }
}

TEST_F(PointerTest, EachKindKeepsItsOwnHandlerTypeInThePicturesCallbacks)
{
    startEngine();
    cTextButton button;
    button.setClickHandler(textClicked);
    EXPECT_EQ(button.getClickHandler(), &textClicked);
    EXPECT_TRUE(static_cast<bool>(button.getClickCallback()));
    EXPECT_EQ(button.getPressHandler(), nullptr);

    // Set through the picture for another kind: the button reports none rather
    // than a handler of the wrong type, and the call still reaches it.
    button.setClickCallback(clicked);
    EXPECT_EQ(button.getClickHandler(), nullptr);
    g_calls.clear();
    button.getClickCallback()(button);
    EXPECT_EQ(g_calls, Calls{"click"});

    button.setClickHandler(nullptr);
    EXPECT_FALSE(static_cast<bool>(button.getClickCallback()));
    button.getClickCallback()(button); // an empty callback calls nothing

    cExpandingButton other;
    other.setReleaseHandler([](cExpandingButton*) { g_calls.push_back("expanding release"); });
    EXPECT_NE(other.getReleaseHandler(), nullptr);
    EXPECT_EQ(other.getReleaseCallback().get<cTextButton>(), nullptr);
}
