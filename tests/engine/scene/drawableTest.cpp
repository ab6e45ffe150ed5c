/*
 * Checks how drawables enter the global draw set and the logic manager's sets. Shown drawables are
 * listed by depth and then by creation, and children follow their parent's depth moves. Destroying
 * a drawable removes it from every set at once. TearDown fails any test that leaves something
 * listed, so each test must destroy everything it makes.
 */
#include "engine/scene/cLogicManager.h"
#include "engine/scene/cWidget.h"
#include "engine/sprites/testSprite.h"
#include "engine/timer/cTimer.h"
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Entry = std::pair<float, cDrawable*>;

// Copies the global draw set into depth and pointer pairs, so a whole ordering can be compared in
// one EXPECT_EQ.
std::vector<Entry> listed()
{
    std::vector<Entry> entries;
    for (const cDrawSet::Entry& entry : cLogicManager::drawSet())
        entries.emplace_back(entry.depth, entry.drawable);
    return entries;
}

class DrawableTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(cLogicManager::drawSet().empty()) << "a drawable outlived its test"; }
};

TEST_F(DrawableTest, ShownDrawablesAreListedByDepthThenCreation)
{
    // One array made from its end, so the addresses descend as the sprites
    // are made: ties at one depth must follow creation, not address.
    std::optional<cTestSprite> made[4];
    // The sprites are made in the order 3, 2, 1, 0.
    for (size_t i = 4; i-- > 0;)
        made[i].emplace();
    cTestSprite* sprites[4];
    for (size_t i = 0; i < 4; ++i)
        sprites[i] = &*made[i];
    ASSERT_LT(sprites[0], sprites[1]);
    sprites[0]->setDepth(5.0f);
    sprites[1]->setDepth(-1.0f);
    sprites[2]->setDepth(5.0f);
    sprites[3]->setDepth(2.0f);
    EXPECT_TRUE(listed().empty()) << "setting a depth lists nothing";
    for (auto& sprite : made)
        sprite->show();
    // At depth 5, sprites[2] was made before sprites[0], so it comes first even though its address
    // is higher.
    EXPECT_EQ(listed(),
              (std::vector<Entry>{{-1.0f, sprites[1]}, {2.0f, sprites[3]}, {5.0f, sprites[2]}, {5.0f, sprites[0]}}));

    sprites[1]->setDepth(5.0f);
    EXPECT_EQ(listed(),
              (std::vector<Entry>{{2.0f, sprites[3]}, {5.0f, sprites[2]}, {5.0f, sprites[1]}, {5.0f, sprites[0]}}))
        << "a listed drawable moves to the place of its new depth";
    const auto before = listed();
    // Setting the same depth again must leave the order as it is.
    sprites[1]->setDepth(5.0f);
    EXPECT_EQ(listed(), before);
    sprites[1]->setDepth(std::nanf(""));
    EXPECT_EQ(listed(), before) << "a NaN depth has no place in the order and is refused";

    sprites[3]->hide();
    sprites[3]->setDepth(9.0f);
    EXPECT_EQ(listed().size(), 3u) << "a hidden drawable stays out when its depth changes";
    sprites[3]->show();
    // Showing it again lists it at the depth it was given while hidden, last because 9 is the
    // largest.
    EXPECT_EQ(listed().back(), (Entry{9.0f, sprites[3]}));
}

TEST_F(DrawableTest, HidingTwiceWithoutShowingIsHarmless)
{
    cTestSprite parent;
    auto* child = new cTestSprite(&parent);
    parent.show();
    child->show();
    EXPECT_EQ(listed().size(), 2u);
    parent.hide(); // the child's hide hook runs through its parent ...
    child->hide(); // ... and again from its own hide
    EXPECT_TRUE(listed().empty());
    parent.show();
    EXPECT_EQ(listed().size(), 1u) << "the child's own flag is clear now";
    child->show();
    EXPECT_EQ(listed().size(), 2u);
}

TEST_F(DrawableTest, ChildrenKeepTheirDistanceInDepth)
{
    cTestSprite parent;
    auto* child = new cTestSprite(&parent);
    auto* grandchild = new cTestSprite(child);
    child->setDepth(1.5f);
    grandchild->setDepth(2.0f);
    parent.show();
    child->show();
    grandchild->show();
    // Each descendant moves by the parent's change: a shift of 10 turns 1.5 into 11.5 and 2.0 into
    // 12.0.
    parent.setDepth(10.0f);
    EXPECT_FLOAT_EQ(child->getDepth(), 11.5f);
    EXPECT_FLOAT_EQ(grandchild->getDepth(), 12.0f);
    EXPECT_EQ(listed(), (std::vector<Entry>{{10.0f, &parent}, {11.5f, child}, {12.0f, grandchild}}));
}

class cRootSprite : public cTestSprite {
public:
    explicit cRootSprite(int* updates) : m_updates(updates)
    {
        // The cast turns the derived member into the base's UpdateCallback type, which each tick
        // then calls.
        setUpdateCallback(static_cast<UpdateCallback>(&cRootSprite::step));
    }
    void step() { ++*m_updates; }
    int* m_updates;
};

TEST_F(DrawableTest, ADestroyedDrawableLeavesEverySetAtOnce)
{
    uint32_t now = 1000;
    // Ticks read time from this lambda, so each frame advances by exactly what the test adds to
    // now.
    platform::setMillisecondSource([&] { return now; });
    {
        cTimer timer;
        cLogicManager logic;
        int updates = 0;

        // Listed for drawing, registered for updates, and queued for deletion.
        auto* root = new cRootSprite(&updates);
        auto* child = new cTestSprite(root);
        child->show();
        root->show();
        root->enable();
        logic.tick();
        EXPECT_EQ(updates, 1);
        deleteLater(root);
        root->disable();
        root->enable(); // pending removal and pending addition at once
        EXPECT_EQ(listed().size(), 2u);
        // Deleting directly, before the queued deletion runs, must clear the root from every set,
        // so the next tick neither updates it nor deletes it again.
        delete root;
        EXPECT_TRUE(listed().empty()) << "the child left with its parent";
        EXPECT_TRUE(cLogicManager::updateSet().empty());
        EXPECT_TRUE(cLogicManager::pendingAdditions().empty());
        EXPECT_TRUE(cLogicManager::pendingRemovals().empty());
        EXPECT_TRUE(cLogicManager::deleteLaterSet().empty());
        now += 16;
        logic.tick();
        EXPECT_EQ(updates, 1);

        // Queued for deletion while shown: the sweep takes it out of the draw set.
        auto* doomed = new cTestSprite;
        doomed->show();
        deleteLater(doomed);
        now += 16;
        logic.tick();
        EXPECT_TRUE(listed().empty());
    }
    // Clears the test's source once the timer and the manager in the block are gone.
    platform::setMillisecondSource({});
}

TEST_F(DrawableTest, FrameTasksRunUntilTheyAreDone)
{
    cTestSprite sprite;
    int runs[2] = {0, 0};
    // A task returns true when it is done: this one stops after its second run, while the next
    // never returns true and runs all four times.
    sprite.addFrameTask([&] { return ++runs[0] == 2; });
    sprite.addFrameTask([&] {
        ++runs[1];
        return false;
    });
    for (int i = 0; i < 4; ++i)
        sprite.runFrameTasks();
    EXPECT_EQ(runs[0], 2);
    EXPECT_EQ(runs[1], 4);
}

} // namespace
