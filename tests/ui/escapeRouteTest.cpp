#include "engine/scene/escapeRoute.h"
#include "platform/input/inputEvents.h"
#include "ui/cMenuScreen.h"
#include "ui/cPanel.h"
#include "ui/cPicture.h"
#include "widgetFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace uitest;

namespace {

std::vector<std::string> g_heard;

// A screen or a panel that takes Escape while it is told to, and notes it.
template <class tBase>
class cListener : public tBase {
public:
    cListener(cWidget* parent, std::string name) : tBase(parent), m_name(std::move(name)) {}
    bool takesEscape() const override { return m_takes && this->isVisible() && this->isEnabled(); }
    void onEscape() override { g_heard.push_back(m_name); }
    bool takesEnter() const override { return m_enterToo && takesEscape(); }
    void onEnterKey() override { g_heard.push_back(m_name); }
    bool m_takes = true;
    bool m_enterToo = false;

private:
    std::string m_name;
};

using cListeningScreen = cListener<cMenuScreen>;
using cListeningPanel = cListener<cPanel>;

class EscapeRouteTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        g_heard.clear();
        startEngine();
    }
    static void shown(cWidget& widget)
    {
        widget.show();
        widget.enable();
    }
    static void shown(cDrawable& drawable, float depth)
    {
        drawable.setDepth(depth);
        shown(drawable);
    }
    // One press of Escape (or another key) through the input manager; what heard it.
    std::vector<std::string> pressEscape(SDL_Scancode key = SDL_SCANCODE_ESCAPE)
    {
        g_heard.clear();
        inputtest::pushKey(key, true);
        frame();
        inputtest::pushKey(key, false);
        frame();
        return g_heard;
    }
};

} // namespace

// The key goes to one receiver: the topmost in draw order (depth, then
// creation) that takes it; a screen stands where its topmost drawable stands.
TEST_F(EscapeRouteTest, OneReceiverTheTopmostThatTakesTheKey)
{
    cListeningScreen game(nullptr, "game");
    shown(game);
    cPicture room(&game);
    shown(room, 10.0f);
    cListeningPanel bar(nullptr, "bar");
    shown(bar, 50.0f);
    cListeningPanel sameDepth(nullptr, "later");
    shown(sameDepth, 50.0f);

    EXPECT_EQ(pressEscape(), std::vector<std::string>{"later"}) << "the one made later lies on top";
    sameDepth.m_takes = false;
    EXPECT_EQ(pressEscape(), std::vector<std::string>{"bar"});
    bar.disable();
    EXPECT_EQ(pressEscape(), std::vector<std::string>{"game"}) << "the room's picture stands for its screen";
    room.hide();
    EXPECT_TRUE(pressEscape().empty()) << "a screen with nothing shown is not reached";
    room.show();
    game.m_takes = false;
    EXPECT_TRUE(pressEscape().empty());
    EXPECT_EQ(escaperoute::receiver(), nullptr);
}

// A shown modal panel keeps the key from everything under it; its own
// controls and its owner above the walk still hear it.
TEST_F(EscapeRouteTest, AModalPanelKeepsTheKeyFromWhatLiesUnder)
{
    cListeningScreen below(nullptr, "below");
    shown(below);
    cPicture room(&below);
    shown(room, 10.0f);
    cListeningScreen owner(nullptr, "owner");
    owner.m_takes = false;
    shown(owner);
    cPanel modal(&owner);
    modal.setModal(true);
    shown(modal, 40.0f);

    EXPECT_TRUE(pressEscape().empty()) << "nothing under the modal panel hears the key";
    owner.m_takes = true;
    EXPECT_EQ(pressEscape(), std::vector<std::string>{"owner"}) << "the panel's owner takes it for the panel";
    cListeningPanel control(&modal, "control");
    shown(control, 45.0f);
    EXPECT_EQ(pressEscape(), std::vector<std::string>{"control"});
    modal.hide();
    control.hide();
    owner.m_takes = false;
    EXPECT_EQ(pressEscape(), std::vector<std::string>{"below"}) << "a hidden modal panel holds nothing";
}

// Enter goes to the topmost receiver of either key, and only one with a
// default button acts on it: it never falls through to what lies under.
TEST_F(EscapeRouteTest, EnterReachesOnlyTheTopmostReceiverAndOnlyWhenItHasADefault)
{
    cListeningScreen game(nullptr, "game");
    game.m_enterToo = true;
    shown(game);
    cPicture room(&game);
    shown(room, 10.0f);
    cListeningPanel result(nullptr, "result");
    shown(result, 50.0f);

    EXPECT_TRUE(pressEscape(SDL_SCANCODE_RETURN).empty())
        << "the receiver does not take Enter; nothing under it hears it";
    result.m_enterToo = true;
    EXPECT_EQ(pressEscape(SDL_SCANCODE_RETURN), std::vector<std::string>{"result"});
    result.m_takes = false;
    EXPECT_EQ(pressEscape(SDL_SCANCODE_RETURN), std::vector<std::string>{"game"});
    EXPECT_EQ(pressEscape(SDL_SCANCODE_KP_ENTER), std::vector<std::string>{"game"}) << "the keypad's Enter alike";

    // A box of the page that takes Escape alone lets the page's default through.
    cListeningPanel box(&game, "box");
    shown(box, 60.0f);
    EXPECT_EQ(pressEscape(SDL_SCANCODE_RETURN), std::vector<std::string>{"game"});
    EXPECT_EQ(pressEscape(), std::vector<std::string>{"box"});
}
