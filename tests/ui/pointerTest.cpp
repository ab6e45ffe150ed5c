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

// A plain picture has no bindings of its own: the test binds the left button
// to its pointer operations, as a class built on it would.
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
        auto* p = new cPicture(&m_page);
        p->setTexture(0, "Menu/Widgets/check_normal_on.png");
        p->setPosition({100, 60});
        p->show();
        p->enable();
        p->setPressCallback(pressed);
        p->setReleaseCallback(released);
        p->setClickCallback(clicked);
        m_input->bindKey(
            cInputManager::kMousePressed, [](void* e) { static_cast<cPicture*>(e)->handleMouseDown(); }, p);
        m_input->bindKey(
            cInputManager::kMouseReleased, [](void* e) { static_cast<cPicture*>(e)->handleMouseUp(); }, p);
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
        {"release away", [&] { press(false); }, false, {"release"}},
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
        // Nothing clears the flag while the pointer is away: a plain picture
        // has no hover of its own.
        {"release away after a press",
         [&] {
             moveTo(117, 76);
             press(false);
         },
         true,
         {"release"}},
        {"a later release over still clicks",
         [&] {
             moveTo(84, 44);
             press(false);
         },
         false,
         {"release", "click"}},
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
        bool over;
        Calls calls;
    } states[] = {
        // Never under the pointer, but it still hears the release.
        {"inactive", [&] { p.deactivate(); }, [&] { p.activate(); }, false, {"release"}},
        {"disabled", [&] { p.disable(); }, [&] { p.enable(); }, true, {}},
        {"hidden", [&] { p.hide(); }, [&] { p.show(); }, true, {}},
        {"its parent disabled", [&] { m_page.disable(); }, [&] { m_page.enable(); }, true, {}},
    };
    for (const auto& s : states) {
        g_calls.clear();
        s.set();
        EXPECT_EQ(p.isMouseOver(), s.over) << s.state;
        click();
        EXPECT_FALSE(p.isPressed()) << s.state;
        EXPECT_EQ(g_calls, s.calls) << s.state;
        s.reset();
    }

    // Pressed, then disabled before the release: the release is not heard and
    // the flag waits for the next release over the picture.
    g_calls.clear();
    press(true);
    p.disable();
    press(false);
    EXPECT_TRUE(p.isPressed());
    p.enable();
    press(false);
    EXPECT_EQ(g_calls, (Calls{"press", "release", "click"}));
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
