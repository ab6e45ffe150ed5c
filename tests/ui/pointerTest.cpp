#include "ui/cButton.h"
#include "ui/cMenuScreen.h"
#include "widgetFixture.h"

#include <functional>

using namespace uitest;

namespace {

using Calls = std::vector<std::string>;

// The bare button: a frame of its size and no hover of its own, so the flag
// shows only what the press and release did.
class cBareButton : public cButton {
public:
    explicit cBareButton(cWidget* parent) : cButton(parent) { m_size = {32.0f, 32.0f}; }
};

class PointerTest : public WidgetTest {
protected:
    // A 32 by 32 button centred on (100, 60): it covers 84 to 116 and 44 to 76.
    cButton& button()
    {
        m_page.show();
        m_page.enable();
        auto* b = new cBareButton(&m_page);
        b->setTexture(0, "Menu/Widgets/check_normal_on.png");
        b->setPosition({100, 60});
        b->show();
        b->enable();
        b->setPressHandler([this] { m_calls.push_back("press"); });
        b->setReleaseHandler([this] { m_calls.push_back("release"); });
        b->setClickHandler([this] { m_calls.push_back("click"); });
        frame();
        return *b;
    }
    cMenuScreen m_page;
    Calls m_calls;
};

} // namespace

TEST_F(PointerTest, AButtonTakesPressReleaseAndClickFromTheLeftButton)
{
    startEngine();
    cButton& p = button();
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
        // bare button has no hover of its own to clear the flag.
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
        m_calls.clear();
        s.action();
        EXPECT_EQ(p.isPressed(), s.pressedFlag) << s.step;
        EXPECT_EQ(m_calls, s.calls) << s.step;
    }
}

TEST_F(PointerTest, OnlyAnActiveEnabledVisibleButtonIsPressed)
{
    startEngine();
    cButton& p = button();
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
        m_calls.clear();
        s.set();
        frame();
        EXPECT_FALSE(p.isMouseOver()) << s.state;
        click();
        EXPECT_FALSE(p.isPressed()) << s.state;
        EXPECT_EQ(m_calls, Calls{}) << s.state;
        s.reset();
    }

    // Pressed, then disabled before the release: the release reaches it but
    // is not heard, and the flag stays until its next press and release.
    m_calls.clear();
    press(true);
    p.disable();
    press(false);
    EXPECT_TRUE(p.isPressed());
    p.enable();
    click();
    EXPECT_FALSE(p.isPressed());
    EXPECT_EQ(m_calls, (Calls{"press", "press", "release", "click"}));
}

TEST_F(PointerTest, AButtonNotCentredCoversItsSizeFromItsPosition)
{
    startEngine();
    cButton& p = button();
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
