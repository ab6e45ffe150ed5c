#include "characterFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace chartest;

// A pizza table as the cook sees it.
struct cTableStandIn {
    // Defaults give a 3 s cooking time whose item takes its final 1 s.
    cPoint cookPosition;
    cPoint itemPosition;
    float depth = 0.0f;
    float generation = 3.0f;
    float cookTime = 0.0f;
    float itemLength = 1.0f;
    float itemTime = 0.0f;
    bool finished = false;
};

// The cook with stand-in tables: a table pointer is only a key here.
class cTestCook : public cCook {
public:
    explicit cTestCook(cWidget* parent) : cCook(parent, nullptr) {}

    static cTablePizza* key(cTableStandIn& table) { return reinterpret_cast<cTablePizza*>(&table); }
    void start(cTableStandIn& table) { takeFirstTable(key(table)); }

    std::vector<std::string> sounds;

protected:
    static cTableStandIn& of(cTablePizza* table) { return *reinterpret_cast<cTableStandIn*>(table); }
    cPoint getTableCookPosition(cTablePizza* t) const override { return of(t).cookPosition; }
    cPoint getTableItemPosition(cTablePizza* t) const override { return of(t).itemPosition; }
    float getTableDepth(cTablePizza* t) const override { return of(t).depth; }
    float getTableGenerationTime(cTablePizza* t) const override { return of(t).generation; }
    float getTableCookTime(cTablePizza* t) const override { return of(t).cookTime; }
    // Lets a test see whether a waiting table's cook time ever moves.
    void setTableCookTime(cTablePizza* t, float time) override { of(t).cookTime = time; }
    float getTableItemLength(cTablePizza* t) const override { return of(t).itemLength; }
    void advanceTableItem(cTablePizza* t, float dt) override { of(t).itemTime += dt; }
    void finishTableItem(cTablePizza* t) override { of(t).finished = true; }
    void playSound(const char* path) override { sounds.push_back(path); }
};

class CookTest : public CharacterTest {
protected:
    void SetUp() override
    {
        CharacterTest::SetUp();
        // Table 0: cook position (100,200), item position (110,180), depth 300; table 1 sits 100
        // to the right at depth 310.
        m_tables[0] = {{100, 200}, {110, 180}, 300.0f};
        m_tables[1] = {{200, 200}, {210, 180}, 310.0f};
        m_cook = std::make_unique<cTestCook>(m_parent.get());
        m_cook->start(m_tables[0]);
        m_updated = {m_cook.get()};
    }
    void TearDown() override
    {
        // The cook goes before the base teardown, so it is not left alive after its parent.
        m_cook.reset();
        CharacterTest::TearDown();
    }

    cTableStandIn m_tables[2];
    std::unique_ptr<cTestCook> m_cook;
};

TEST_F(CookTest, StandsAtTheFirstTableWithItsDepth)
{
    EXPECT_TRUE(pointEquals(m_cook->getPosition(), {100, 200}));
    // Table depth 300 plus 5.
    EXPECT_FLOAT_EQ(m_cook->getDepth(), 305.0f);
    EXPECT_EQ(m_cook->getAnimState(), cCook::stateStand);
    // A null table adds no job.
    m_cook->queueTable(nullptr);
    EXPECT_TRUE(m_cook->getJobs().empty());
}

TEST_F(CookTest, ServesQueuedTablesInOrderEachForItsWholeTime)
{
    m_cook->queueTable(cTestCook::key(m_tables[1]));
    m_cook->queueTable(cTestCook::key(m_tables[0]));
    frame();
    ASSERT_EQ(m_cook->getAnimState(), cCook::stateCooking);
    EXPECT_EQ(m_cook->getJob(), cTestCook::key(m_tables[1]));
    EXPECT_TRUE(pointEquals(m_cook->getPosition(), cPoint(200, 200) + cPoint(0, -10))) << "shifted for cooking";
    EXPECT_FLOAT_EQ(m_cook->getDepth(), 315.0f);
    EXPECT_EQ(m_cook->sounds, (std::vector<std::string>{"sounds/game/cook_cooking.ogg"}));

    const int first = framesUntil([&] { return m_cook->getAnimState() != cCook::stateCooking; }, 400);
    // 150 frames of 20 ms are the table's 3 s generation time.
    EXPECT_NEAR(first, 150, 1) << "3 s at table 2";
    EXPECT_TRUE(m_tables[1].finished);
    EXPECT_FLOAT_EQ(m_tables[0].cookTime, 0.0f) << "a waiting table makes no progress";
    // The item is put together during its last second only.
    EXPECT_NEAR(m_tables[1].itemTime, 1.0f, 0.03f);
    EXPECT_TRUE(pointEquals(m_cook->getPosition(), {200, 200})) << "back at the table's cook position";
    frame();
    EXPECT_EQ(m_cook->getJob(), cTestCook::key(m_tables[0])) << "the next job one frame later";
    EXPECT_GT(framesUntil([&] { return m_tables[0].finished; }, 400), 0);
}

TEST_F(CookTest, CookingRunsTwiceAsFastInTheLastStretch)
{
    m_cook->queueTable(cTestCook::key(m_tables[0]));
    frame();
    // With the one frame above, 100 frames of 20 ms are 2 s.
    frames(99); // 2 s of the 3
    EXPECT_NEAR(m_cook->getLayerTime(0), 2.0f, 0.03f);
    // 25 frames are 0.5 s, but the layer time moves a whole second, from 2 to 3.
    frames(25);
    EXPECT_NEAR(m_cook->getLayerTime(0), 3.0f, 0.05f);
}

TEST_F(CookTest, ThumbsUpWaitsForTheJobToEnd)
{
    m_cook->queueTable(cTestCook::key(m_tables[0]));
    frame();
    // Asked in mid-job; it shows only after the job ends.
    m_cook->setExpertReached();
    frames(50);
    EXPECT_EQ(m_cook->getAnimState(), cCook::stateCooking);
    ASSERT_GT(framesUntil([&] { return m_cook->getAnimState() == cCook::stateThumbs; }, 200), 0);
    EXPECT_FALSE(m_cook->isThumbsRequested());
    EXPECT_TRUE(m_tables[0].finished);
    EXPECT_GT(framesUntil([&] { return m_cook->getAnimState() == cCook::stateStand; }, 100), 0);
}

TEST_F(CookTest, IdleDelaysAreWholeSecondsAndTheWinkPlaysItsCycles)
{
    std::set<float> winkDelays, musicDelays;
    for (int n = 0; n < 60; ++n) {
        m_cook->setAnimation(cCook::stateStand);
        (m_cook->isWinkNext() ? winkDelays : musicDelays).insert(m_cook->getIdleDelay());
    }
    // Across 60 draws, the wink's delay range of 2.5 to 4.9 gives only 2, 3 and 4; the music's
    // range of 3 to 3 gives only 3.
    EXPECT_EQ(winkDelays, (std::set<float>{2, 3, 4}));
    EXPECT_EQ(musicDelays, (std::set<float>{3}));

    while (!m_cook->isWinkNext())
        m_cook->setAnimation(cCook::stateStand);
    // The first value of the wink's count_cycles.
    EXPECT_EQ(m_cook->getCycles(), 2);
    ASSERT_GT(framesUntil([&] { return m_cook->getAnimState() == cCook::stateWink; }, 300), 0);
    // Two runs of 1 s.
    EXPECT_NEAR(framesUntil([&] { return m_cook->getAnimState() == cCook::stateStand; }, 300), 102, 2);
}

} // namespace
