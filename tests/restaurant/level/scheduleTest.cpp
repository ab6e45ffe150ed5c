/*
 * Tests how a level schedule reads its customer lines from a level document, picks ice cream
 * flavours and start moods, and seats each line's head at its table. ScheduleTest writes a
 * one-level pack, starts a profile on it and builds a cRecordingSchedule over the six order tables
 * of a cTestLevel, then loads the Level_1 node into it. The recording subclass replaces seating
 * with a log and table occupancy with a flag array the tests set. That lets update() be driven
 * step by step through the fixture's timer without real customers. Two tests use a plain
 * cLevelSchedule to see the real table check and the case of a schedule with no tables.
 */
#include "levelFixture.h"

#include "engine/base/cRandom.h"
#include "engine/config/cTextNode.h"
#include "restaurant/level/cLevelSchedule.h"
#include "restaurant/level/cOrderTable.h"

#include <algorithm>

using namespace leveltest;

namespace {

// Records who sits down where instead of creating customers.
class cRecordingSchedule : public cLevelSchedule {
public:
    using cLevelSchedule::cLevelSchedule;

    // One seat() call as logged: the table number, the planned look, the start mood the schedule
    // computed and the planned orders.
    struct Seating {
        int32_t table;
        int32_t look;
        int32_t mood;
        std::vector<eItemKind> orders;
    };
    std::vector<Seating> seated;
    // Indexed by table number, so entries 1 to 6 are used and entry 0 is not; a true entry makes
    // isTableFree report that table as taken.
    bool busy[7] = {};

protected:
    // Replaces customer creation so the test can read where and how each head would sit; nothing
    // marks the table busy afterwards, so it stays free for the next head.
    void seat(const cScheduledCustomer& plan, int32_t mood, cOrderTable& table) override
    {
        seated.push_back({table.getNumber(), plan.look, mood, plan.orders});
    }
    bool isTableFree(const cOrderTable& table) const override { return !busy[table.getNumber()]; }
};

class ScheduleTest : public LevelTest {
protected:
    // The document's 1-based line numbers become getLine indices 0 to 5 because tables 1 to 6 are
    // added in that order before load; the schedule is loaded with seed 1.
    void makeLevel(const std::string& lines, int32_t graphicsSet = 1)
    {
        const std::string body = "<num_graphics_set>" + std::to_string(graphicsSet) +
                                 "</num_graphics_set><level_time>100</level_time><rating_start>50</rating_start>" +
                                 lines;
        writeLevels({body});
        startProfile(1);
        m_level = std::make_unique<cTestLevel>();
        m_schedule = std::make_unique<cRecordingSchedule>(m_level.get(), false);
        for (int32_t n = 1; n <= 6; ++n)
            m_schedule->addLine(m_level->getOrderTable(n));
        m_schedule->load(levelNode(), graphicsSet, 1);
    }
    // Finds Level_1 in the pack written by writeLevels; if the pack has no such child, node stays
    // null.
    const cTextNode* levelNode() const
    {
        cTextNode* document = m_resources->getTextDocument("Packs/1/pack.orp");
        cTextNode* node = nullptr;
        document->findChild("Level_1", node);
        return node;
    }
    // The schedule holds a pointer to the level, so it is destroyed first, and both go before the
    // fixture's own teardown.
    void TearDown() override
    {
        m_schedule.reset();
        m_level.reset();
        LevelTest::TearDown();
    }

    std::unique_ptr<cTestLevel> m_level;
    std::unique_ptr<cRecordingSchedule> m_schedule;
};

TEST_F(ScheduleTest, LinesReadLooksAndOrders)
{
    makeLevel(line(1, human(1, 8, 2, 1, 0.5f, 1) + human(2, 3, 0, 9, 0.5f, 2)) + line(3, human(1, 7, 6, 8, 0, 0)));
    EXPECT_EQ(m_schedule->totalCustomers(), 3);
    const auto& first = m_schedule->getLine(0);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].look, 0) << "type 8 is no look";
    EXPECT_EQ(first[0].orders, (std::vector<eItemKind>{eItemKind::cake, eItemKind::drink}));
    EXPECT_TRUE(first[1].orders.empty()) << "codes 0 and 9 order nothing";
    EXPECT_EQ(m_schedule->getLine(2)[0].orders, (std::vector<eItemKind>{eItemKind::pizza1, eItemKind::pizza3}));
    EXPECT_TRUE(m_schedule->getLine(1).empty()) << "a missing line is empty";
}

TEST_F(ScheduleTest, LineEndsAt499Customers)
{
    std::string humans;
    for (int m = 1; m <= 500; ++m)
        humans += human(m, 1, 1, 0, 1, 1);
    makeLevel(line(1, humans));
    EXPECT_EQ(m_schedule->getLine(0).size(), 499u);
}

TEST_F(ScheduleTest, IceCreamKindDependsOnTheWorld)
{
    // The same draws variable goes to every call; the world 2 check passes only if the calls do
    // not all return one flavour, while world 1 must give iceCream1 on each call.
    uint32_t draws = 7;
    bool seen[2] = {};
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(cLevelSchedule::orderKind(5, 1, draws), eItemKind::iceCream1);
        seen[cLevelSchedule::orderKind(5, 2, draws) == eItemKind::iceCream2] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

// The flavours come from the seed the level gives, whatever the game's own
// draws did before: the same seed, the same orders.
TEST_F(ScheduleTest, IceCreamFlavoursFollowTheSeedAlone)
{
    std::string humans;
    for (int m = 1; m <= 12; ++m)
        humans += human(m, 1, 5, 0, 1, 1);
    makeLevel(line(1, humans), 2);
    // Rebuilds the schedule, with no tables, after seeding the game's generator with gameSeed, so
    // any difference between runs can come only from the seed given to load; at(0) throws if a
    // customer has no order.
    const auto flavours = [&](uint32_t seed, uint32_t gameSeed) {
        m_schedule.reset();
        cRandom::srand(gameSeed);
        m_schedule = std::make_unique<cRecordingSchedule>(m_level.get(), false);
        m_schedule->load(levelNode(), 2, seed);
        std::vector<eItemKind> kinds;
        for (const cScheduledCustomer& customer : m_schedule->getLine(0))
            kinds.push_back(customer.orders.at(0));
        return kinds;
    };
    // Seed 28 must give the same flavours under game seeds 1 and 99, seed 29 must give others, and
    // seed 28 must include at least one iceCream2.
    const std::vector<eItemKind> first = flavours(28, 1);
    EXPECT_EQ(flavours(28, 99), first);
    EXPECT_NE(flavours(29, 1), first);
    EXPECT_NE(std::count(first.begin(), first.end(), eItemKind::iceCream2), 0);
}

TEST_F(ScheduleTest, StartMoodByRating)
{
    // Ratings up to 20 give mood 4, above 20 up to 30 give 5, 40 gives 6, 50 gives 7, and anything
    // above 50, 300 included, gives 8.
    const std::pair<float, int32_t> cases[] = {{0, 4},  {20, 4}, {20.5f, 5}, {30, 5},
                                               {40, 6}, {50, 7}, {50.5f, 8}, {300, 8}};
    for (const auto& [rating, mood] : cases)
        EXPECT_EQ(cLevelSchedule::startMood(rating), mood) << rating;
}

TEST_F(ScheduleTest, HeadWaitsForItsDelayAndAFreeTable)
{
    makeLevel(line(2, human(1, 2, 1, 0, 0.3f, 0) + human(2, 4, 2, 0, 0.1f, 0)));
    // Each update advances 0.1, so five updates run the head's 0.3 delay down to 0, where it stays
    // rather than going negative, while table 2 is busy.
    m_timer.step = 0.1f;
    // The line written as 2 is index 1 and sits at table 2, since addLine added tables 1 to 6 in
    // order.
    m_schedule->busy[2] = true;
    for (int i = 0; i < 5; ++i)
        m_schedule->update();
    EXPECT_TRUE(m_schedule->seated.empty()) << "the table is busy";
    EXPECT_FLOAT_EQ(m_schedule->getLine(1).front().delay, 0.0f);
    m_schedule->busy[2] = false;
    m_schedule->update();
    ASSERT_EQ(m_schedule->seated.size(), 1u);
    EXPECT_EQ(m_schedule->seated[0].table, 2);
    EXPECT_EQ(m_schedule->seated[0].look, 2);
    EXPECT_EQ(m_schedule->seated[0].mood, 7) << "rating 50";
    // The second head's 0.1 delay needs one update, and the recording seat() never marks the table
    // busy, so it sits at once.
    m_schedule->update();
    EXPECT_EQ(m_schedule->seated.size(), 2u) << "the next head's delay ran while the table was free";
    m_schedule->setActive(false);
    m_schedule->update();
    EXPECT_EQ(m_schedule->totalCustomers(), 0);
}

TEST_F(ScheduleTest, RealTableIsFreeOnlyWithoutCodeOrCustomer)
{
    makeLevel(line(1, human(1, 1, 1, 0, 0, 0)));
    // A plain cLevelSchedule uses the real isTableFree, which looks at the table's offer: money
    // lying there keeps the only head waiting even with a zero delay.
    cLevelSchedule plain(m_level.get(), false);
    cOrderTable* table = m_level->getOrderTable(1);
    plain.addLine(table);
    table->setOffer(cOffer::money(eItemKind::moneySilver));
    plain.load(levelNode(), 1, 1);
    plain.update();
    EXPECT_EQ(plain.totalCustomers(), 1) << "money still lies on the table";
    table->setOffer(cOffer::nothing());
    plain.update();
    EXPECT_EQ(plain.totalCustomers(), 0);
}

TEST_F(ScheduleTest, NoLinesWithoutTables)
{
    makeLevel(line(1, human(1, 1, 1, 0, 0, 0)));
    // No addLine call: the customer is loaded and counted, but update has no table to seat it at.
    cRecordingSchedule lonely(m_level.get(), false);
    lonely.load(levelNode(), 1, 1);
    lonely.update();
    EXPECT_TRUE(lonely.seated.empty());
    EXPECT_EQ(lonely.totalCustomers(), 1);
}

} // namespace
