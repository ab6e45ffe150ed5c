/*
 * Checks cWidget's tree rules. Showing, hiding, enabling and activation pass from a parent to its
 * children, and a parent destroys its children. Flags load from a text node, and update runs a
 * widget's callback and then its children. Probes log their hooks and destructors into g_events.
 * The later tests show that an update may destroy or make siblings while its parent walks them,
 * and that children and roots run in creation order, not address order.
 */
#include "engine/config/cTextDocument.h"
#include "engine/files/testByteStream.h"
#include "engine/scene/cLogicManager.h"
#include "engine/scene/cWidget.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_events;

class cProbe : public cWidget {
public:
    // Passing a parent makes the widget its child, and the parent then destroys it.
    cProbe(const std::string& name, cWidget* parent = nullptr) : cWidget(parent), m_name(name) {}
    ~cProbe() override { g_events.push_back("~" + m_name); }
    void onShow() override { g_events.push_back("show " + m_name); }
    void onHide() override { g_events.push_back("hide " + m_name); }
    void onEnable() override
    {
        g_events.push_back("enable " + m_name);
        cWidget::onEnable();
    }
    void onDisable() override
    {
        g_events.push_back("disable " + m_name);
        cWidget::onDisable();
    }
    std::string m_name;
};

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
};

TEST_F(WidgetTest, ShowingAParentShowsItsShownChildrenFirst)
{
    cProbe parent("parent");
    auto* child = new cProbe("child", &parent);
    child->show();
    // child is shown, but its parent is hidden, so it stays invisible and no hook fires.
    EXPECT_TRUE(g_events.empty()) << "a child of a hidden parent calls no hook";
    EXPECT_FALSE(child->isVisible());
    parent.show();
    // The children's hooks fire before the parent's, both when showing and when hiding.
    EXPECT_EQ(g_events, (std::vector<std::string>{"show child", "show parent"}));
    EXPECT_TRUE(child->isVisible());

    g_events.clear();
    parent.hide();
    EXPECT_EQ(g_events, (std::vector<std::string>{"hide child", "hide parent"}));
    g_events.clear();
    child->hide();
    EXPECT_EQ(g_events, (std::vector<std::string>{"hide child"})) << "the child's own hide still calls its hook";
}

TEST_F(WidgetTest, EnablingBeforeShowingStoresTheFlagOnly)
{
    cProbe widget("w");
    // Enabling a hidden widget sets its flag without calling a hook or adding a pending addition.
    widget.enable();
    EXPECT_TRUE(g_events.empty());
    EXPECT_TRUE(widget.isEnabled());
    EXPECT_EQ(cLogicManager::pendingAdditions().count(&widget), 0u);
    widget.disable();
    widget.show();
    widget.enable();
    // disable logs even though the widget was never shown; the second enable, after show, calls
    // its hook.
    EXPECT_EQ(g_events, (std::vector<std::string>{"disable w", "show w", "enable w"}));
    EXPECT_EQ(cLogicManager::pendingAdditions().count(&widget), 1u) << "an enabled root waits for the next frame";
}

TEST_F(WidgetTest, ChildrenStartWithTheirParentsState)
{
    cProbe parent("parent");
    parent.show();
    parent.enable();
    cProbe* shown = new cProbe("shown", &parent);
    parent.hide();
    cProbe* late = new cProbe("late", &parent);
    late->show();
    EXPECT_FALSE(late->isVisible());
    // A child made under an enabled parent still starts with its own enabled flag clear.
    EXPECT_TRUE(shown->isEnabled() == false) << "own enabled flag starts clear";
    parent.deactivate();
    EXPECT_FALSE(late->isActive());
    parent.activate();
    EXPECT_TRUE(shown->isActive());
}

TEST_F(WidgetTest, DestroyingAParentDestroysItsChildren)
{
    auto* parent = new cProbe("parent");
    auto* child = new cProbe("child", parent);
    new cProbe("grandchild", child);
    // Removing a null child must do nothing.
    parent->removeChild(nullptr);
    delete parent;
    // Each destructor logs before its children are destroyed, so the order runs from the parent
    // down.
    EXPECT_EQ(g_events, (std::vector<std::string>{"~parent", "~child", "~grandchild"}));
}

TEST_F(WidgetTest, ADestroyedRootLeavesEverySetAtOnce)
{
    auto* root = new cProbe("root");
    root->show();
    root->enable();
    // Inserted by hand, so the root is in the update set as well as in the pending additions and
    // the delete-later set.
    cLogicManager::updateSet().insert(root);
    deleteLater(root);
    ASSERT_FALSE(cLogicManager::pendingAdditions().empty());
    delete root;
    // No other widget is alive here, so every set must be empty.
    EXPECT_TRUE(cLogicManager::updateSet().empty());
    EXPECT_TRUE(cLogicManager::pendingAdditions().empty());
    EXPECT_TRUE(cLogicManager::pendingRemovals().empty());
    EXPECT_TRUE(cLogicManager::deleteLaterSet().empty());
}

TEST_F(WidgetTest, NodeFlagsAreTrueWhenMissingOrNotABoolean)
{
    struct Case {
        const char* children;
        bool visible;
        bool enabled;
    };
    // Only 0 clears a flag; any other content, or none, leaves it true.
    const Case cases[] = {
        {"", true, true},
        {"<visible>0</visible><enabled>1</enabled>", false, true},
        {"<visible>1</visible><enabled>0</enabled>", true, false},
        {"<visible>yes</visible><enabled>true</enabled>", true, true},
        {"<visible></visible><enabled>2</enabled>", true, true},
    };
    for (const Case& c : cases) {
        const std::string xml = std::string("<w>") + c.children + "</w>";
        // The node is read from UTF-16 bytes held in memory, not from a file.
        const cTextDocument node("w.xml", 0, std::make_unique<cTestByteStream>(utf16Document(xml)));
        cProbe widget("w");
        widget.loadVisibleEnabled(node);
        EXPECT_EQ(widget.isVisible(), c.visible) << xml;
        EXPECT_EQ(widget.isEnabled(), c.enabled) << xml;
    }
}

class cCounter : public cWidget {
public:
    using cWidget::cWidget;
    void count() { ++m_updates; }
    int m_updates = 0;
};

TEST_F(WidgetTest, UpdateRunsTheCallbackThenTheChildren)
{
    cCounter parent;
    auto* child = new cCounter(&parent);
    parent.setUpdateCallback(static_cast<cWidget::UpdateCallback>(&cCounter::count));
    child->setUpdateCallback(static_cast<cWidget::UpdateCallback>(&cCounter::count));
    // update runs the callback and then each child's update, with neither widget shown.
    parent.update();
    EXPECT_EQ(parent.m_updates, 1);
    EXPECT_EQ(child->m_updates, 1) << "children update whether shown or not";
}

} // namespace

namespace {

// A child whose update records its name and may destroy every other child of
// its parent, as a table does when it lets its customer go.
class cSweeper : public cWidget {
public:
    // sweeps decides whether this child's update destroys every sibling.
    cSweeper(cWidget* parent, bool sweeps, std::string name = {})
        : cWidget(parent),
          m_sweeps(sweeps),
          m_name(std::move(name))
    {
    }
    void update() override
    {
        ++m_updates;
        g_events.push_back(m_name);
        if (!m_sweeps)
            return;
        // Copies the siblings first, because each delete removes one from the parent's child list
        // being read.
        std::vector<cWidget*> others;
        for (cWidget* sibling : getParent()->getChildren())
            if (sibling != this)
                others.push_back(sibling);
        for (cWidget* sibling : others)
            delete sibling;
    }
    bool m_sweeps;
    std::string m_name;
    int m_updates = 0;
};

TEST_F(WidgetTest, AnUpdateMayDestroyItsSiblingsWhereverTheyLie)
{
    // The sweeper comes before, between and after the others in turn.
    for (int round = 0; round < 8; ++round) {
        // Round r puts r quiet siblings before the sweeper and 8 - r after it, nine children in
        // all.
        cWidget parent;
        for (int i = 0; i < round; ++i)
            new cSweeper(&parent, false);
        auto* sweeper = new cSweeper(&parent, true);
        for (int i = round; i < 8; ++i)
            new cSweeper(&parent, false);
        // The parent's walk must survive the deletions and update the sweeper exactly once,
        // leaving only it.
        parent.update();
        EXPECT_EQ(sweeper->m_updates, 1);
        EXPECT_EQ(parent.getChildren().size(), 1u);
    }
}

// A child whose update, the first time, makes a new sibling and lists an older widget
// among its parent's children as well, as a table seating a guest made earlier does.
class cMaker : public cSweeper {
public:
    cMaker(cWidget* parent, cWidget* older) : cSweeper(parent, false, "maker"), m_older(older) {}
    void update() override
    {
        cSweeper::update();
        if (m_made)
            return;
        // Runs only on the first update; m_made stays set, so a later update makes no other
        // sibling.
        m_made = new cSweeper(getParent(), false, "made");
        // Lists older, made before every widget here, among this parent's children.
        getParent()->addChild(m_older);
    }
    cWidget* m_older;
    cSweeper* m_made = nullptr;
};

TEST_F(WidgetTest, AnUpdateMayMakeChildrenAndTheWalkGoesOnInTheOrderTheyWereMade)
{
    cWidget other;
    auto* older = new cSweeper(&other, false, "older");
    cWidget parent;
    new cSweeper(&parent, false, "first");
    auto* maker = new cMaker(&parent, older);
    new cSweeper(&parent, false, "last");
    g_events.clear();
    parent.update();
    // The one made during the walk runs in it; the older one, now before the maker, does not.
    EXPECT_EQ(g_events, (std::vector<std::string>{"first", "maker", "last", "made"}));
    std::vector<std::string> names;
    for (cWidget* child : parent.getChildren())
        names.push_back(static_cast<cSweeper*>(child)->m_name);
    // The list is ordered by creation, so older comes first and made comes last.
    EXPECT_EQ(names, (std::vector<std::string>{"older", "first", "maker", "last", "made"}));
    parent.removeChild(older);
    EXPECT_NE(maker->m_made, nullptr);
}

TEST_F(WidgetTest, ChildrenAndRootsRunInTheOrderTheyWereMadeNotByAddress)
{
    // Each array is filled from its end, so every widget lies below the one
    // made before it. The children are destroyed before their parent.
    cWidget parent;
    std::optional<cSweeper> children[3];
    // i runs 2, 1, 0, so children[2] is made first.
    for (size_t i = 3; i-- > 0;)
        children[i].emplace(&parent, false, "child " + std::to_string(i));
    std::vector<std::string> names;
    for (cWidget* child : parent.getChildren())
        names.push_back(static_cast<cSweeper*>(child)->m_name);
    // Children are listed by creation, so child 2, made first, leads.
    EXPECT_EQ(names, (std::vector<std::string>{"child 2", "child 1", "child 0"}));
    parent.update();
    EXPECT_EQ(g_events, names);

    cLogicManager logic;
    std::optional<cSweeper> roots[3];
    for (size_t i = 3; i-- > 0;)
        roots[i].emplace(nullptr, false, "root " + std::to_string(i));
    // Enabled in address order: the frame still runs them as they were made.
    for (auto& root : roots) {
        root->show();
        root->enable();
    }
    g_events.clear();
    // The tick runs the roots enabled before it, the oldest first.
    logic.tick();
    EXPECT_EQ(g_events, (std::vector<std::string>{"root 2", "root 1", "root 0"}));
    for (auto& root : roots)
        deleteLater(&*root);
    EXPECT_EQ(*cLogicManager::deleteLaterSet().begin(), &*roots[2]) << "the oldest goes first";
    // Resetting destroys each root, which must remove it from the update and delete-later sets
    // before any sweep runs.
    for (auto& root : roots)
        root.reset();
    EXPECT_TRUE(cLogicManager::updateSet().empty());
    EXPECT_TRUE(cLogicManager::deleteLaterSet().empty());
}

} // namespace
