/*
 * Renders each control of the sample data in a few states and compares the drawn frame with a
 * committed golden picture named after the scene. Each scene is a named function that builds its
 * widgets through add, which constructs a widget on the screen and loads it from an ini section,
 * or through own. The test starts the engine, runs the scene, draws one more frame, shoots the
 * screen and matches it. Every widget stays in m_owned until TearDown, which destroys them newest
 * first before the fixture drops the screen.
 */
#include "controlsFixture.h"
#include "engine/base/conversions.h"
#include "goldenImage.h"
#include "platform/gpu/cDevice.h"
#include "ui/cBubble.h"
#include "ui/cCursor.h"
#include "ui/cEditBox.h"
#include "ui/cExpandingButton.h"
#include "ui/cHintCloud.h"
#include "ui/cLevelButton.h"
#include "ui/cLevelButtonOwner.h"
#include "ui/cListBox.h"
#include "ui/cText.h"

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

using namespace controlstest;

namespace {

// Declared ahead so that a scene's function can take the fixture by reference.
class ControlsGolden;

// A receiver with no picture that asks for the cursor's active look.
class cActiveSpot : public cPicture {
public:
    cActiveSpot()
    {
        show();
        enable();
    }
    // takesPress returns true for any point, so the spot answers wherever the cursor stands.
    bool takesPress(const cPoint&) const override { return true; }
    bool showsActiveCursor() const override { return true; }
};

struct cControlScene {
    const char* name;
    std::function<void(ControlsGolden&)> build;
};

// googletest calls this to print a scene parameter by its name.
void PrintTo(const cControlScene& scene, std::ostream* out)
{
    *out << scene.name;
}

// A level-select screen of one stage whose hovered button plays to the end.
class cGoldenPlayScreen : public cObject, public cLevelButtonOwner {
public:
    cLevelButton* getHoveredButton() override { return m_hovered; }
    // Moving the hover sends the old button's target time back to 0 and the new one's to the
    // length of its first layer, so only the hovered button plays.
    void setHoveredButton(cLevelButton* button) override
    {
        if (m_hovered)
            m_hovered->setTargetTime(0.0f);
        m_hovered = button;
        if (button)
            button->setTargetTime(button->getLayerLength(0));
    }
    cLevelButton* getSelectedButton() override { return m_selected; }
    void setSelectedButton(cLevelButton* button) override { m_selected = button; }
    uint32_t getCounter() override { return 5; }

private:
    cLevelButton* m_hovered = nullptr;
    cLevelButton* m_selected = nullptr;
};

// Each control of the sample data in its states, drawn by the engine's frame on
// a 400 by 200 screen, compared with its committed picture.
class ControlsGolden : public ControlsTest, public ::testing::WithParamInterface<cControlScene> {
public:
    // T must convert to cWidget. The widget is stored as a cWidget, and a reference of its own
    // type is returned so the scene can go on using it.
    template <class T>
    T& own(std::unique_ptr<T> widget)
    {
        T& ref = *widget;
        m_owned.push_back(std::unique_ptr<cWidget>(widget.release()));
        return ref;
    }
    // Makes the widget with the fixture's screen as its parent, loads it from a section of a
    // resource ini and hands it to own.
    template <class T>
    T& add(const char* file, const wchar_t* section)
    {
        auto widget = std::make_unique<T>(m_screen.get());
        widget->load(ini(file), section);
        return own(std::move(widget));
    }
    // Shows a CLOUD bubble and sets its text. It then applies the spec, fits the frame to the text
    // and only then puts the pointer's tip at the given point.
    cBubble& bubble(const wchar_t* text, const char* spec, cPoint at)
    {
        cBubble& b = add<cBubble>("Config/cloud.ini", L"CLOUD");
        b.show();
        b.setString(text);
        b.applyLayoutSpec(cNarrowString(spec));
        b.fitToText();
        b.setPosition(at);
        return b;
    }
    // Three buttons with delays 1 to 3 stand at x 100, 200 and 300 on their own play screen. After
    // a click on the first, the pointer either rests on the second or goes to the far corner. Ten
    // frames then let the hover animation run.
    void levelButtons(bool hoverSecond)
    {
        auto screen = std::make_unique<cGoldenPlayScreen>();
        screen->show();
        screen->enable();
        cGoldenPlayScreen& play = own(std::move(screen));
        for (uint32_t n = 1; n <= 3; ++n) {
            auto button = std::make_unique<cLevelButton>(&play, play);
            button->setDelay(n);
            button->load(ini("Config/level_button.ini"), L"");
            button->setPosition({static_cast<float>(100 * n), 90.0f});
            button->getCaption()->setString(toString(static_cast<int32_t>(n)));
            own(std::move(button));
        }
        moveTo(100, 90);
        press();
        release();
        moveTo(hoverSecond ? 200 : 390, hoverSecond ? 90 : 190);
        frames(10);
    }
    cObject* screen() { return m_screen.get(); }
    using ControlsTest::frames;
    using ControlsTest::moveTo;
    using ControlsTest::press;
    using ControlsTest::release;

protected:
    void TearDown() override
    {
        // Children before their screens: the screens were added first.
        while (!m_owned.empty())
            m_owned.pop_back();
        ControlsTest::TearDown();
    }

    // Widgets in the order they were made, so a play screen comes before the buttons made on it.
    std::vector<std::unique_ptr<cWidget>> m_owned;
};

const cControlScene scenes[] = {
    {"bubble_left",
     [](ControlsGolden& s) {
         s.bubble(L"Hello there", "0L", {30, 60});
     }},
    {"bubble_right_middle",
     [](ControlsGolden& s) {
         s.bubble(L"Two/nlines", "1R0.5", {370, 100});
     }},
    {"bubble_top_bottom",
     [](ControlsGolden& s) {
         s.bubble(L"Top", "0T0", {60, 20});
         s.bubble(L"Bottom", "1B1", {300, 180});
     }},
    {"bubble_no_pointer",
     [](ControlsGolden& s) {
         s.bubble(L"Plain", "", {150, 50}).setContentSize({100, 60});
     }},
    {"hint_cloud_half",
     [](ControlsGolden& s) {
         auto cloud = std::make_unique<cHintCloud>(s.screen());
         cloud->setString(L"Half faded");
         cloud->applyLayoutSpec(cNarrowString("1B0.5"));
         cloud->fitToText();
         cloud->setPosition({200, 150});
         cloud->startAppear();
         s.own(std::move(cloud));
         // The sample's wait, then half of its fade.
         s.frames(2);
     }},
    {"expanding_normal", [](ControlsGolden& s) { s.add<cExpandingButton>("Config/controls.ini", L"SAMPLE_BUTTON"); }},
    {"expanding_hover",
     [](ControlsGolden& s) {
         s.add<cExpandingButton>("Config/controls.ini", L"SAMPLE_BUTTON");
         s.moveTo(200, 100);
     }},
    {"expanding_pressed",
     [](ControlsGolden& s) {
         s.add<cExpandingButton>("Config/controls.ini", L"SAMPLE_BUTTON");
         s.moveTo(200, 100);
         s.press();
     }},
    {"expanding_disabled",
     [](ControlsGolden& s) { s.add<cExpandingButton>("Config/controls.ini", L"SAMPLE_BUTTON").disable(); }},
    {"edit_box_typed",
     [](ControlsGolden& s) {
         s.add<cEditBox>("Config/controls.ini", L"SAMPLE_EDIT").setText(L"Bob");
         s.frames(12);
     }},
    {"edit_box_prompt", [](ControlsGolden& s) { s.add<cEditBox>("Config/controls.ini", L"SAMPLE_EDIT"); }},
    {"list_box",
     [](ControlsGolden& s) {
         cListBox& list = s.add<cListBox>("Config/list_box.ini", L"LISTBOX");
         list.setPosition({200, 95});
         for (const wchar_t* name : {L"Anna", L"Ben", L"Cleo", L"Dan", L"Eve", L"Finn"})
             list.addItem(name);
         list.setSelected(2);
     }},
    {"list_box_empty",
     [](ControlsGolden& s) {
         s.add<cListBox>("Config/list_box.ini", L"LISTBOX").setPosition({200, 95});
     }},
    {"level_buttons_hover", [](ControlsGolden& s) { s.levelButtons(true); }},
    {"level_buttons_rest", [](ControlsGolden& s) { s.levelButtons(false); }},
    {"cursor_normal",
     [](ControlsGolden& s) {
         s.own(std::make_unique<cCursor>());
         s.moveTo(40, 40);
     }},
    {"cursor_active",
     [](ControlsGolden& s) {
         // The spot is added before the cursor, so the pointer at (40, 40) is over a receiver that
         // asks for the active look.
         s.own(std::make_unique<cActiveSpot>());
         s.own(std::make_unique<cCursor>());
         s.moveTo(40, 40);
     }},
    {"cursor_pressed",
     [](ControlsGolden& s) {
         s.own(std::make_unique<cCursor>());
         s.moveTo(40, 40);
         s.press();
     }},
};

} // namespace

// The engine starts before the scene is built, because add loads from the resource ini. One more
// frame after the build draws what the scene set up.
TEST_P(ControlsGolden, LooksAsCommitted)
{
    startEngine();
    GetParam().build(*this);
    frames();
    EXPECT_TRUE(uitest::matchesGolden(shoot(), std::string("controls_") + GetParam().name));
}

// Each test is named after its scene, the same name its golden picture carries after the controls_
// prefix.
INSTANTIATE_TEST_SUITE_P(Scenes, ControlsGolden, ::testing::ValuesIn(scenes),
                         [](const ::testing::TestParamInfo<cControlScene>& info) {
                             return std::string(info.param.name);
                         });
