/*
 * Checks cPanel as a container. Controls registered with arrangeControls are placed relative to
 * the panel, then follow its position, depth, alpha, visibility, enabled state and activation. The
 * fixture loads the panel at position 100,50 with deep 2, and control() builds a picture or text
 * at a panel-relative point and registers it. Other tests cover registering a control twice,
 * destroying controls before the panel, destroying the panel before its controls, and a panel
 * never loaded from a section.
 */
#include "ui/cPanel.h"
#include "ui/cText.h"
#include "uiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace uitest;

namespace {

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Position 100,50 is the reference that controls are placed from, and deep 2 is the depth
        // their depth changes are measured against.
        m_ini = iniOf("[P]\nposition=100,50\ndeep=2\n");
        m_panel = std::make_unique<cPanel>();
        m_panel->load(*m_ini, L"P");
    }
    // A control as a screen makes it: loaded at its position relative to the panel.
    template <class T = cPicture>
    std::unique_ptr<T> control(cPoint at, float depth)
    {
        auto c = std::make_unique<T>();
        c->setPosition(at);
        c->setDepth(depth);
        // Converts the panel-relative point to a screen position: (10, 20) becomes (110, 70).
        m_panel->arrangeControls(*c);
        return c;
    }
    std::unique_ptr<cIniFile> m_ini;
    std::unique_ptr<cPanel> m_panel;
};

void expectAt(const cSprite& d, float x, float y, const char* what)
{
    EXPECT_FLOAT_EQ(d.getPosition().x, x) << what;
    EXPECT_FLOAT_EQ(d.getPosition().y, y) << what;
}

} // namespace

TEST_F(PanelTest, ControlsMoveReLayerAndFadeWithThePanel)
{
    EXPECT_EQ(m_panel->getType(), 10);
    auto a = control({10, 20}, 5.0f);
    auto caption = control<cText>({-10, 0}, 3.0f);
    expectAt(*a, 110, 70, "placed relative to the panel");
    expectAt(*caption, 90, 50, "texts too");

    // The panel moves by (+50, −10), and so do both controls.
    m_panel->setPosition({150, 40});
    expectAt(*a, 160, 60, "moved with the panel");
    expectAt(*caption, 140, 40, "moved with the panel");
    m_panel->setPosition({100, 50});
    expectAt(*a, 110, 70, "back home");

    // Controls shift by the change from the loaded depth of 2: 5 becomes 7 and 3 becomes 5.
    m_panel->setDepth(4.0f);
    EXPECT_FLOAT_EQ(a->getDepth(), 7.0f);
    EXPECT_FLOAT_EQ(caption->getDepth(), 5.0f);

    m_panel->setAlpha(100);
    EXPECT_EQ(a->getVertexAlpha(0), 100);
    EXPECT_EQ(caption->getVertexAlpha(2), 100);

    // Registering again keeps one entry and only re-anchors the control where it stands.
    a->setPosition({0, 0});
    // a is re-anchored at (0, 0), so moving the panel from 100 to 110 puts it at (10, 0).
    m_panel->arrangeControls(*a);
    EXPECT_EQ(m_panel->getControls().size(), 2u);
    m_panel->setPosition({110, 50});
    expectAt(*a, 10, 0, "the new home plus the panel's offset");

    // A control registered while the panel stands away is still placed from the reference.
    auto late = control({1, 1}, 0.0f);
    expectAt(*late, 101, 51, "relative to the reference position");
    m_panel->setPosition({120, 50});
    expectAt(*late, 121, 51, "joins the offset at the next move");
}

TEST_F(PanelTest, ShowHideEnableAndActivationReachEveryControl)
{
    auto a = control({0, 0}, 1.0f);
    auto b = control({5, 5}, 1.0f);
    // Loaded shown and enabled: the hooks pass on only real changes.
    m_panel->hide();
    m_panel->disable();
    m_panel->show();
    m_panel->enable();
    EXPECT_TRUE(a->isVisible() && a->isEnabled() && b->isVisible() && b->isEnabled());

    // Turns off both the panel and its controls. updateChildren turns them all back on.
    m_panel->deactivateControls();
    EXPECT_FALSE(m_panel->isActive() || a->isActive() || b->isActive());
    m_panel->updateChildren();
    EXPECT_TRUE(m_panel->isActive() && a->isActive() && b->isActive());

    m_panel->deactivateControls();
    m_panel->hide();
    EXPECT_TRUE(m_panel->isActive()) << "hiding activates the panel again";
    EXPECT_FALSE(a->isVisible() || b->isVisible());

    m_panel->disable();
    EXPECT_FALSE(a->isEnabled() || b->isEnabled());

    m_panel->show();
    // Moving the control after the panel is destroyed shows it is still usable.
    m_panel.reset();
    EXPECT_FALSE(a->isVisible()) << "destroying the panel hides its controls and leaves them alive";
    a->setPosition({1, 1});
}

TEST_F(PanelTest, AControlDestroyedFirstIsForgotten)
{
    auto keep = control({0, 0}, 1.0f);
    auto gone = control({5, 5}, 1.0f);
    auto text = control<cText>({5, 5}, 1.0f);
    m_panel->show();
    // Destroyed controls drop out of the panel's list. Moving the panel from 100,50 to 0,0 then
    // takes keep from 100,50 to 0,0.
    gone.reset();
    text.reset();
    ASSERT_EQ(m_panel->getControls().size(), 1u);
    EXPECT_EQ(m_panel->getControls()[0], keep.get());
    m_panel->setPosition({0, 0});
    m_panel->setDepth(9.0f);
    m_panel->hide();
    expectAt(*keep, 0, 0, "the control that is left still follows");
    m_panel.reset();
}

TEST(PanelAlone, MovesAndFadesLikeAPicture)
{
    // A panel with no section and no controls.
    cPanel panel;
    panel.setPosition({3, 4});
    panel.setDepth(2.0f);
    panel.setAlpha(7);
    panel.show();
    panel.hide();
    EXPECT_FLOAT_EQ(panel.getPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(panel.getDepth(), 2.0f);
    EXPECT_EQ(panel.getVertexAlpha(3), 7);
}
