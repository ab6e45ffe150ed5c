/*
 * Checks how a level sets itself up from its document and the profile: its time, its rating and
 * the station upgrades it raises, when it ends, which overlapping object takes the hover and the
 * press, how an order table is lit and holds money, and which texture and stand point a table
 * gets. Each test writes its documents into the data folder, which restarts the engine so they
 * load. It then starts a profile and builds a cTestLevel, which claims every station is present
 * and has its seated guests set by the test.
 */
#include "levelFixture.h"

#include "engine/scene/pointerRoute.h"
#include "restaurant/characters/cWaiter.h"
#include "restaurant/level/cLevelFloor.h"
#include "restaurant/level/cLevelSchedule.h"
#include "restaurant/level/cOrderTable.h"
#include "restaurant/level/cThinkCloud.h"
#include "restaurant/objects/cHighlightOverlay.h"
#include "restaurant/objects/cItem.h"

using namespace leveltest;

namespace {

// Tables 1 and 2 both cover (200, 200), table 2 drawn in front (lower on the
// screen, deeper); table 6 does not.
const char* const tablesIni = R"([COMMON]
highlight_alpha=400
anim_frame_count=1
[TABLE_1]
position=195,195
visible=1
v1=0,0
v2=10,0
v3=10,10
v4=0,10
[TABLE_2]
position=192,198
visible=1
v1=0,0
v2=20,0
v3=20,20
v4=0,20
[TABLE_6]
position=100,100
v1=0,0
v2=0,10
v3=10,10
v4=10,0
)";

class LevelSetupTest : public LevelTest {
protected:
    // The documents and the profile must be in place before the level is built, since the level
    // reads its time, rating and flags as it is constructed.
    std::unique_ptr<cTestLevel> makeLevel(const std::string& body)
    {
        writeLevels({body});
        startProfile(1);
        return std::make_unique<cTestLevel>();
    }
};

TEST_F(LevelSetupTest, ParametersAndStationFlags)
{
    writeLevels({"<num_graphics_set>1</num_graphics_set><level_time>75.5</level_time><rating_start>40</rating_start>"
                 "<is_cake_present>True</is_cake_present><is_pizza_present>true</is_pizza_present>"
                 "<is_two_oven>True</is_two_oven>"});
    cPlayerProfile& profile = startProfile(1);
    // The cake and pizza levels start at 0 so the test can see the level raise them; the oven
    // starts at 3 to show a level never lowers an upgrade.
    profile.setUpgrade(cPlayerProfile::cakeStationLevel, 0);
    profile.setUpgrade(cPlayerProfile::ovenLevel, 3);
    profile.setUpgrade(cPlayerProfile::pizzaLevel, 0);
    cTestLevel level;
    EXPECT_FLOAT_EQ(level.getLevelTime(), 75.5f);
    EXPECT_FLOAT_EQ(level.getRating(), 40.0f);
    EXPECT_EQ(profile.getUpgrade(cPlayerProfile::cakeStationLevel), 1);
    EXPECT_EQ(profile.getUpgrade(cPlayerProfile::ovenLevel), 3) << "a level never lowers an upgrade";
    EXPECT_EQ(profile.getUpgrade(cPlayerProfile::pizzaLevel), 1) << "raised by the two-oven flag, not by \"true\"";
    EXPECT_EQ(level.getClickTargets().size() >= 6, true);
    EXPECT_EQ(profile.getCash(), 0);
}

TEST_F(LevelSetupTest, MissingLevelNodeDoesNotEndTheLevelAtOnce)
{
    // The pack counts one level but has no Level_1 node. Even after the time is spent and five
    // frames have run, the level is not over.
    writeBytes(data("Packs/1/pack.orp"), utf16Document("<pack><count_levels>1</count_levels></pack>"));
    restartEngine();
    startProfile(1);
    cTestLevel level;
    level.expireTime();
    frames(level, 5);
    EXPECT_FALSE(level.isOver());
}

TEST_F(LevelSetupTest, LevelEndsWhenTimeIsOverAndTheRestaurantIsEmpty)
{
    auto level = makeLevel("<num_graphics_set>1</num_graphics_set><level_time>0.2</level_time>");
    // With level_time 0.2 and 0.1 s frames, the time runs out on the second frame. The later
    // frames hold it at 0 rather than below it.
    m_timer.step = 0.1f;
    level->effects = true;
    frames(*level, 5);
    EXPECT_FLOAT_EQ(level->getLevelTime(), 0.0f);
    EXPECT_FALSE(level->getSchedule()->isActive());
    EXPECT_FALSE(level->isOver()) << "a flying score keeps it running";
    level->effects = false;
    // Money lying on any table keeps the level open, just like a live effect, until the offer is
    // cleared.
    level->getOrderTable(4)->setOffer(cOffer::money(eItemKind::moneyGold));
    frames(*level, 1);
    EXPECT_FALSE(level->isOver()) << "money still lies on a table";
    level->getOrderTable(4)->setOffer(cOffer::nothing());
    frames(*level, 1);
    EXPECT_TRUE(level->isOver());
}

// The object drawn on top takes the press and the light, whatever order the
// level built its objects in; a shut one on top hides the one under it.
TEST_F(LevelSetupTest, PressAndHoverFollowTheDrawOrder)
{
    writeConfig("Config/o_table_order.ini", tablesIni);
    auto level = makeLevel("<num_graphics_set>1</num_graphics_set><level_time>10</level_time>");
    cOrderTable* front = level->getOrderTable(2);
    cOrderTable* back = level->getOrderTable(1);
    // Both outlines cover (200, 200): table 1 spans 195..205 and table 2 spans 192..212. Table 2
    // sits lower (y 198 against 195), so it is deeper and drawn in front.
    ASSERT_GT(front->getDepth(), back->getDepth());
    const cPoint both(200.0f, 200.0f);
    pointerroute::refreshHover(both);
    level->updateHover();
    EXPECT_EQ(level->getHovered(), front);
    EXPECT_TRUE(front->isHovered());
    EXPECT_FALSE(back->isHovered()) << "the one behind is dimmed";
    pointerroute::press(both);
    pointerroute::release(both);
    // A press and a release over the front table queue exactly that table for the waiter.
    EXPECT_EQ(level->getWaiter()->getQueue(), std::deque<cClickTarget*>{front});

    // A disabled front table still covers the point, so the back table is neither lit nor queued.
    // The queue stays at the single entry from before.
    front->setDisabled(true);
    pointerroute::refreshHover(both);
    level->updateHover();
    EXPECT_EQ(level->getHovered(), nullptr) << "a shut object is never lit";
    EXPECT_FALSE(back->isHovered());
    pointerroute::press(both);
    pointerroute::release(both);
    EXPECT_EQ(level->getWaiter()->getQueue().size(), 1u) << "nor taken";

    // (400, 400) lies outside every table outline.
    pointerroute::refreshHover({400.0f, 400.0f});
    EXPECT_NE(dynamic_cast<cLevelFloor*>(pointerroute::hovered()), nullptr)
        << "the floor takes what nothing else takes";
    pointerroute::reset();
}

TEST_F(LevelSetupTest, OrderTableOverlayAndMoney)
{
    writeConfig("Config/o_table_order.ini", tablesIni);
    auto level = makeLevel("<num_graphics_set>1</num_graphics_set><level_time>10</level_time>");
    cOrderTable& table = *level->getOrderTable(1);
    // The configured alpha of 400 is kept on the table, but the overlay's vertex alpha is clamped
    // to 255.
    EXPECT_EQ(table.getHighlightAlpha(), 400);
    EXPECT_EQ(table.getHighlight()->getVertexAlpha(0), 255) << "held to a byte";
    table.setHighlighted(true);
    EXPECT_TRUE(table.isHovered());
    EXPECT_FALSE(table.getHighlight()->isVisible()) << "a free table offering nothing is not lit";
    // Both the item and a money offer are set so the table has something to light. The done event
    // then clears both.
    table.getItem()->setItemKind(eItemKind::moneySilver);
    table.setOffer(cOffer::money(eItemKind::moneySilver));
    table.setHighlighted(true);
    EXPECT_TRUE(table.getHighlight()->isVisible());
    table.onEvent(cEvent::done());
    EXPECT_EQ(table.getItem()->getItemKind(), eItemKind::none);
    EXPECT_EQ(table.getOffer(), cOffer::nothing());
    EXPECT_FLOAT_EQ(level->getOrderTable(6)->getMoneyOffset().x, 14.0f);
    EXPECT_FLOAT_EQ(level->getOrderTable(1)->getMoneyOffset().y, -13.0f);
    // A table's pointer is drawn 15.1 deeper than the table itself.
    EXPECT_NEAR(table.getPointer(1)->getDepth() - table.getDepth(), 15.1f, 1e-3f);
}

} // namespace

namespace {

class PlacementTest : public LevelTest {};

TEST_F(PlacementTest, TexturesAndStandPointsFollowTheLevelAndTheLayout)
{
    writeBytes(data("Packs/Paths/1.xml"),
               utf16Document("<paths><Objects><TABLE_ORDER_3><control_point>490,390</control_point></TABLE_ORDER_3>"
                             "</Objects></paths>"));
    writeBytes(data("Packs/Paths/2.xml"),
               utf16Document("<paths><Objects><TABLE_ORDER_3><control_point>480,400</control_point></TABLE_ORDER_3>"
                             "</Objects></paths>"));
    writeLevels({"<num_graphics_set>1</num_graphics_set>", "<num_graphics_set>7</num_graphics_set>"});
    // The path files are written directly, not through writeConfig, so restartEngine does not
    // reload them. They are loaded here, after the last restart done by writeLevels.
    m_resources->load("Packs/Paths/1.xml", 11);
    m_resources->load("Packs/Paths/2.xml", 11);
    cPlayerProfile& profile = startProfile(1);
    profile.setUpgrade(cPlayerProfile::world1TablesLevel, 2);
    profile.setUpgrade(cPlayerProfile::popcornStationLevel, 0);
    {
        // Level 1 uses set 1. Table 3 with the world-one tables upgrade at 2 gives table_order302,
        // and with popcorn at 0 it takes its stand point from Paths/1.xml.
        cOrderTable table(nullptr, 3);
        EXPECT_EQ(table.getMainTexture().str(), "Game/Worlds/1/Interior/Tables/table_order302.dds");
        EXPECT_FLOAT_EQ(table.getStandPoint().x, 490.0f);
        // The paths file has no TABLE_ORDER_4 node, so this table's stand point stays at zero.
        cOrderTable unlisted(nullptr, 4);
        EXPECT_FLOAT_EQ(unlisted.getStandPoint().x, 0.0f) << "no node: no stand point";
    }
    // Level 2 uses graphics set 7, which counts as the second world. Raising the popcorn station
    // to 1 switches the layout to Paths/2.xml, so the stand point y becomes 400.
    profile.setLevel(2);
    profile.setUpgrade(cPlayerProfile::popcornStationLevel, 1);
    cOrderTable table(nullptr, 3);
    EXPECT_EQ(table.getMainTexture().str(), "Game/Worlds/2/Interior/Tables/table_order30" +
                                                std::to_string(profile.getUpgrade(cPlayerProfile::world2TablesLevel)) +
                                                ".dds")
        << "any set other than 1 is the second";
    EXPECT_FLOAT_EQ(table.getStandPoint().y, 400.0f) << "the layout with the popcorn station";
}

} // namespace
