/*
 * Runs one golden-image test per entry of scenes. Each entry pairs an image name with a build step
 * that adds sample widgets to m_page and may move the mouse, press the button or fade the screen.
 * The test starts the engine, shows and enables the page, parks the mouse at (0, 0), builds the
 * scene, draws one frame and compares the shot with the golden image of that name. The scene name
 * also becomes the test's name.
 */
#include "engine/graphics/cGraphics.h"
#include "goldenImage.h"
#include "platform/gpu/cDevice.h"
#include "ui/cCheckButton.h"
#include "ui/cMenuScreen.h"
#include "ui/cPanel.h"
#include "ui/cText.h"
#include "ui/cTextButton.h"
#include "ui/cTrackBar.h"
#include "widgetFixture.h"

#include <functional>

using namespace uitest;

namespace {

class GoldenScene;

struct cScene {
    const char* name;
    std::function<void(GoldenScene&)> build;
};

// gtest prints a parameter with this function, so failure messages show the scene name instead of
// raw bytes.
void PrintTo(const cScene& scene, std::ostream* out)
{
    *out << scene.name;
}

// Each widget of the sample data in its states, drawn on a 240 by 160 screen
// by the engine's frame, compared with its committed picture.
class GoldenScene : public WidgetTest, public ::testing::WithParamInterface<cScene> {
public:
    template <class T>
    T& add(const wchar_t* section)
    {
        // Each widget gets m_page as its parent. It is returned by reference so a build step can
        // call disable or setCurrent on it at once.
        auto* widget = new T(&m_page);
        widget->load(widgets(), section);
        return *widget;
    }
    void pointAt(int x, int y) { moveTo(x, y); }
    void leftButton(bool down) { press(down); }
    void fade(float level) { m_graphics->setFade(level); }

protected:
    // The parent of every widget a scene adds.
    cMenuScreen m_page;
};

const cScene scenes[] = {
    {"text", [](GoldenScene& s) { s.add<cText>(L"SAMPLE_TEXT"); }},
    {"picture_turned", [](GoldenScene& s) { s.add<cPicture>(L"SAMPLE_PICTURE"); }},
    {"button_normal", [](GoldenScene& s) { s.add<cTextButton>(L"SAMPLE_BUTTON"); }},
    {"button_hover",
     [](GoldenScene& s) {
         s.add<cTextButton>(L"SAMPLE_BUTTON");
         s.pointAt(60, 70);
     }},
    {"button_pressed",
     [](GoldenScene& s) {
         s.add<cTextButton>(L"SAMPLE_BUTTON");
         s.pointAt(60, 70);
         s.leftButton(true);
     }},
    {"button_disabled", [](GoldenScene& s) { s.add<cTextButton>(L"SAMPLE_BUTTON").disable(); }},
    {"diamond_hover",
     [](GoldenScene& s) {
         s.add<cTextButton>(L"SAMPLE_DIAMOND");
         s.pointAt(120, 60);
     }},
    {"check_on", [](GoldenScene& s) { s.add<cCheckButton>(L"SAMPLE_CHECK"); }},
    {"check_off_hover",
     [](GoldenScene& s) {
         s.add<cCheckButton>(L"SAMPLE_CHECK");
         // A full click, press then release, at the check button's spot; the cursor stays there
         // afterwards.
         s.pointAt(40, 80);
         s.leftButton(true);
         s.leftButton(false);
     }},
    {"check_disabled", [](GoldenScene& s) { s.add<cCheckButton>(L"SAMPLE_CHECK").disable(); }},
    {"track_horizontal", [](GoldenScene& s) { s.add<cTrackBar>(L"SAMPLE_TRACK").setCurrent(75); }},
    {"track_vertical", [](GoldenScene& s) { s.add<cTrackBar>(L"SAMPLE_TRACK_VERTICAL").setCurrent(3); }},
    {"panel_moved_and_faded",
     [](GoldenScene& s) {
         auto& panel = s.add<cPanel>(L"SAMPLE_PANEL");
         // The panel's own controls are added to the page first and then passed to arrangeControls
         // before the panel moves and fades.
         panel.arrangeControls(s.add<cTextButton>(L"PANEL_BUTTON"));
         panel.arrangeControls(s.add<cText>(L"PANEL_TEXT"));
         panel.setPosition({130, 84});
         panel.setAlpha(160);
     }},
    {"screen_half_faded",
     [](GoldenScene& s) {
         s.add<cTextButton>(L"SAMPLE_BUTTON");
         s.fade(128.0f);
     }},
};

} // namespace

TEST_P(GoldenScene, LooksAsRecorded)
{
    startEngine();
    m_page.show();
    m_page.enable();
    // The mouse is parked at the corner so that no widget is hovered unless the scene moves the
    // mouse itself.
    moveTo(0, 0);
    GetParam().build(*this);
    // A single frame draws everything the build step made.
    frame();
    EXPECT_TRUE(matchesGolden(shoot(), GetParam().name));
}

// The scene names become test names, which gtest accepts only from letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Widgets, GoldenScene, ::testing::ValuesIn(scenes),
                         [](const ::testing::TestParamInfo<cScene>& info) { return std::string(info.param.name); });
