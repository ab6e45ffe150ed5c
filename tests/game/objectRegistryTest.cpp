/*
 * Checks that cObjectRegistry<T> keeps a set of live objects for each type. Objects join the set
 * in their constructors and leave it in their destructors. destroyAll deletes every member through
 * the virtual destructor chain and leaves the sets of other types alone.
 */
#include "game/cObjectRegistry.h"

#include "engine/scene/cWidget.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class cEffect : public cWidget {
public:
    // Registers itself on construction and counts its destruction through the reference, so the
    // test can see which deletions destroyAll made.
    explicit cEffect(int& destroyed) : m_destroyed(destroyed) { cObjectRegistry<cEffect>::add(this); }
    ~cEffect() override
    {
        ++m_destroyed;
        cObjectRegistry<cEffect>::remove(this);
    }

private:
    int& m_destroyed;
};

// Deleted through the base's virtual destructor, its own runs too.
class cSparkle : public cEffect {
public:
    cSparkle(int& destroyed, int& sparkles) : cEffect(destroyed), m_sparkles(sparkles) {}
    ~cSparkle() override { ++m_sparkles; }

private:
    int& m_sparkles;
};

class cOther : public cWidget {
public:
    cOther() { cObjectRegistry<cOther>::add(this); }
    ~cOther() override { cObjectRegistry<cOther>::remove(this); }
};

TEST(ObjectRegistry, LiveObjectsOfEachTypeAndTheirDestruction)
{
    using Effects = cObjectRegistry<cEffect>;
    // The set outlives each test, so anything left by earlier tests is cleared before counting.
    Effects::destroyAll();
    EXPECT_TRUE(Effects::instances().empty()) << "nothing to destroy";

    int destroyed = 0;
    int sparkles = 0;
    // Nothing here owns these two; destroyAll is what deletes them. The cSparkle joins the cEffect
    // set, so with ending there are three.
    new cEffect(destroyed);
    new cSparkle(destroyed, sparkles);
    auto ending = std::make_unique<cEffect>(destroyed);
    cOther other;
    EXPECT_EQ(Effects::instances().size(), 3u);
    EXPECT_EQ(cObjectRegistry<cOther>::instances().size(), 1u);

    // An effect that ends by itself leaves the set through its destructor.
    ending.reset();
    EXPECT_EQ(Effects::instances().size(), 2u);

    Effects::destroyAll();
    // Three destructions: the two heap effects from destroyAll plus ending. A sparkle count of 1
    // shows that cSparkle's own destructor ran too.
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(sparkles, 1);
    EXPECT_TRUE(Effects::instances().empty());
    EXPECT_EQ(cObjectRegistry<cOther>::instances().size(), 1u) << "other types keep theirs";
}

} // namespace
