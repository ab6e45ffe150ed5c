/*
 * Checks that pointer routing hands each press to the topmost drawable that takes it and sends the
 * release back to that same drawable. The fixture starts the engine and builds drawables at chosen
 * depths, holding them in m_made so they live for one case. Each case's build lambda adds
 * drawables, then the loop presses at (50, 50) and releases at the case's x. Receivers write "name
 * press" and "name release" into one shared list, which is compared after the release. Clearing
 * m_made at the end of a case removes its drawables before the next case runs.
 */
#include "engine/scene/pointerRoute.h"
#include "ui/cPanel.h"
#include "ui/cPicture.h"
#include "ui/hitTests.h"
#include "widgetFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace uitest;

namespace {

using Heard = std::vector<std::string>;

// A drawable that takes presses over the square (0, 0) to (100, 100) while
// it is enabled, shown and active, and notes what reached it.
class cReceiver : public cPicture {
public:
    cReceiver(std::string name, Heard& heard) : m_name(std::move(name)), m_heard(heard) {}
    bool takesPress(const cPoint& point) const override
    {
        // The square's corner is the origin and its size is 100 by 100. Because all three state
        // checks must pass, a disabled or inactive receiver lets the press fall through to the one
        // beneath it.
        return isEnabled() && isVisible() && isActive() && hittest::inRectangle(point, {}, {100.0f, 100.0f});
    }
    void onPress() override { m_heard.push_back(m_name + " press"); }
    void onRelease() override { m_heard.push_back(m_name + " release"); }

private:
    std::string m_name;
    // A reference into the fixture's list. m_made is declared after m_heard, so it is destroyed
    // first and no receiver outlives the list it writes to.
    Heard& m_heard;
};

class PointerRouteTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        startEngine();
    }
    // Sets the depth and shows and enables the drawable before storing it, so every drawable
    // starts able to take input. The returned reference stays valid until m_made is cleared.
    template <class T>
    T& shown(std::unique_ptr<T> drawable, float depth)
    {
        drawable->setDepth(depth);
        drawable->show();
        drawable->enable();
        // The reference is taken before the move, because the unique_ptr is empty afterwards.
        T& made = *drawable;
        m_made.push_back(std::move(drawable));
        return made;
    }
    cReceiver& receiver(const char* name, float depth)
    {
        return shown(std::make_unique<cReceiver>(name, m_heard), depth);
    }
    Heard m_heard;
    std::vector<std::unique_ptr<cDrawable>> m_made;
};

} // namespace

// One receiver per press, by draw order (depth, then creation), and its
// release goes to the one that took the press, wherever the pointer went.
TEST_F(PointerRouteTest, APressAndItsReleaseReachTheTopmostReceiverThatTakesIt)
{
    const struct {
        const char* name;
        std::function<void()> build;
        int releaseX;
        Heard heard;
    } cases[] = {
        {"equal depth: the one made later lies on top",
         [&] {
             receiver("first", 5.0f);
             receiver("later", 5.0f);
         },
         50,
         {"later press", "later release"}},
        {"the deeper one lies under",
         [&] {
             receiver("top", 9.0f);
             receiver("under", 5.0f);
         },
         50,
         {"top press", "top release"}},
        {"a modal panel takes every press, even away from it",
         [&] {
             receiver("under", 5.0f);
             // The panel sits at (200, 140), far from the press at (50, 50). The empty expected
             // list shows that the receiver under it hears neither the press nor the release.
             auto panel = std::make_unique<cPanel>();
             panel->setModal(true);
             panel->setPosition({200.0f, 140.0f});
             shown(std::move(panel), 50.0f);
         },
         50,
         {}},
        {"a disabled top drawable passes the press down",
         [&] {
             receiver("under", 5.0f);
             // shown() has already enabled it, so this disable is the only thing that makes it
             // pass the press down.
             receiver("top", 9.0f).disable();
         },
         50,
         {"under press", "under release"}},
        {"an inactive top drawable passes the press down",
         [&] {
             receiver("under", 5.0f);
             receiver("top", 9.0f).deactivate();
         },
         50,
         {"under press", "under release"}},
        {"a release off the receiver still reaches it",
         [&] { receiver("only", 5.0f); },
         200,
         {"only press", "only release"}},
    };
    // The last case releases at x 200, outside the receiver's 0 to 100 square, and still expects
    // the release to reach it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_heard.clear();
        c.build();
        moveTo(50, 50);
        press(true);
        moveTo(c.releaseX, 50);
        press(false);
        EXPECT_EQ(m_heard, c.heard);
        // After every release no press may still be held, so the next case starts with the pointer
        // up.
        EXPECT_FALSE(pointerroute::isDown());
        m_made.clear();
    }
}
