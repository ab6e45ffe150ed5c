/*
 * Checks the ice cream counter and its covers, here called dispensers, using a config written at
 * setup with level 1 preset. The counter builds its dispensers at construction from the profile
 * level and the graphics set. Each dispenser offers its flavour as a filling, handles presses and
 * hover on its own, and accepts only cup hand-overs. The last test, on the shared station fixture,
 * brings coffee, popcorn, the pizza table and the trash into set states, sends one visit and
 * checks the reply and the offer left.
 */
#include "stationFixture.h"

#include "engine/scene/pointerRoute.h"
#include "restaurant/stations/cCoffeeStation.h"
#include "restaurant/stations/cIceCreamTable.h"
#include "restaurant/stations/cPopcornStation.h"
#include "restaurant/stations/cTablePizza.h"
#include "restaurant/stations/cTrash.h"

using namespace stationtest;

namespace {

// Each cover section carries a four-corner polygon used for hit testing; TABLE's 40-pixel frame
// height and its sound_delay feed the counter's depth and the dispensers' sound queue.
const char* const iceCreamIni = R"([TABLE]
position=420,200
anim_frame_size=64,40
sound_delay=0.2
[COVER_CENTER]
position=420,170
anim_frame_count=3
anim_length=0.3
anim_looped=0
pointer_offset=0,-40
v1=0,0
v2=40,0
v3=40,40
v4=0,40
[COVER_LEFT]
position=400,170
anim_frame_count=3
anim_length=0.3
anim_looped=0
v1=0,0
v2=40,0
v3=40,40
v4=0,40
[COVER_RIGHT]
position=410,170
anim_frame_count=3
anim_length=0.3
anim_looped=0
v1=0,0
v2=40,0
v3=40,40
v4=0,40
)";

class IceCreamTest : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        writeConfig("Config/o_ice_cream_station.ini", iceCreamIni);
        upgrade(cPlayerProfile::iceCreamStationLevel, 1);
        // With this step, the 0.3 s cover animation lasts six steps.
        m_timer.step = 0.05f;
    }
};

TEST_F(IceCreamTest, OneCoverInSetOneTwoInTheOthers)
{
    {
        cIceCreamTable table(nullptr);
        EXPECT_EQ(table.getKind(), eObjectKind::iceCreamTable);
        // 220 is the y position 200 plus half of the 40-pixel frame height.
        EXPECT_FLOAT_EQ(table.getDepth(), 220.0f) << "where the counter meets the floor";
        EXPECT_EQ(table.getMainTexture().str(), "Game/Worlds/1/Ice_Cream_Station/table01.dds");
        ASSERT_EQ(table.getDispensers().size(), 1u);
        const cIceCreamDispenser& centre = *table.getDispensers()[0];
        EXPECT_EQ(centre.getKind(), eObjectKind::iceCreamDispenser);
        EXPECT_EQ(centre.getOffer(), cOffer::filling(eItemKind::iceCream1));
        // The dispenser sits one above the counter, and its pointer ten above the dispenser.
        EXPECT_FLOAT_EQ(centre.getDepth(), 221.0f);
        EXPECT_FLOAT_EQ(centre.getPointer(0)->getDepth(), 231.0f);
        EXPECT_EQ(centre.getMainTexture().str(), "Game/Worlds/1/Ice_Cream_Station/cover101.dds");
        EXPECT_TRUE(pointEquals(centre.getStandPoint(), {420, 250}));
        // The queue's delay comes from TABLE's sound_delay.
        EXPECT_FLOAT_EQ(centre.getSoundQueue().getDelay(), 0.2f);
    }
    // Graphics set 2 gives two covers and moves the textures to Worlds/2; in the names, cover1 and
    // cover2 follow the flavour, and the last two digits follow the level.
    useGraphicsSet(2);
    upgrade(cPlayerProfile::iceCreamStationLevel, 2);
    cIceCreamTable table(nullptr);
    ASSERT_EQ(table.getDispensers().size(), 2u);
    const cIceCreamDispenser& left = *table.getDispensers()[0];
    const cIceCreamDispenser& right = *table.getDispensers()[1];
    EXPECT_EQ(left.getOffer(), cOffer::filling(eItemKind::iceCream1));
    EXPECT_EQ(right.getOffer(), cOffer::filling(eItemKind::iceCream2));
    // Left is drawn above right, which decides which cover takes a press where the two overlap.
    EXPECT_FLOAT_EQ(left.getDepth(), 223.0f);
    EXPECT_FLOAT_EQ(right.getDepth(), 221.0f);
    EXPECT_EQ(left.getMainTexture().str(), "Game/Worlds/2/Ice_Cream_Station/cover102.dds");
    EXPECT_EQ(right.getMainTexture().str(), "Game/Worlds/2/Ice_Cream_Station/cover202.dds");
    // Both covers share one stand point.
    EXPECT_TRUE(pointEquals(left.getStandPoint(), right.getStandPoint()));

    // Level 0 builds no covers at all.
    upgrade(cPlayerProfile::iceCreamStationLevel, 0);
    EXPECT_TRUE(cIceCreamTable(nullptr).getDispensers().empty());
}

// Each cover takes presses itself, the upper one where they overlap, and is
// lit and shut with the counter's say; the counter itself takes none.
TEST_F(IceCreamTest, CoversAnswerForThemselvesTheUpperOneFirst)
{
    useGraphicsSet(2);
    // Set 2 gives two covers even at level 1.
    upgrade(cPlayerProfile::iceCreamStationLevel, 1);
    cIceCreamTable table(nullptr);
    table.setShown(true);
    cIceCreamDispenser& left = *table.getDispensers()[0];
    cIceCreamDispenser& right = *table.getDispensers()[1];
    cRoomStandIn room;
    table.answerPresses(room);
    const cPoint both = right.getPosition() - right.hoverSize() / 2.0f + cPoint{5.0f, 20.0f};
    ASSERT_TRUE(left.holds(both) && right.holds(both)) << "the point lies in both polygons";
    ASSERT_GT(left.getDepth(), right.getDepth());
    // Both covers hold the point, so the one with the greater depth, left, receives it.
    EXPECT_EQ(pointerroute::receiverAt(both), &left);
    pointerroute::press(both);
    pointerroute::release(both);
    EXPECT_EQ(room.pressed, std::vector<cClickTarget*>{&left});
    EXPECT_FALSE(table.takesPress(table.getPosition())) << "the counter's body";
    // Once the room stops hearing, routing finds no receiver, even over a cover.
    room.hears = false;
    EXPECT_EQ(pointerroute::receiverAt(both), nullptr) << "a room that hears nothing";

    // Hover and highlight go only to the named cover.
    table.showHoverOf(&left);
    EXPECT_TRUE(left.isHovered());
    EXPECT_FALSE(right.isHovered());
    EXPECT_TRUE(left.getHighlight()->isVisible());
    EXPECT_FALSE(right.getHighlight()->isVisible());
    EXPECT_FALSE(table.isHovered()) << "the counter itself is never hovered";
    // Disabling the counter disables every cover, and a disabled cover then takes no hover.
    table.setDisabled(true);
    EXPECT_TRUE(left.isDisabled() && right.isDisabled()) << "shut with the counter";
    table.showHoverOf(&left);
    EXPECT_FALSE(left.isHovered());
    // Routing is namespace-level state, so it is cleared before the test ends.
    pointerroute::reset();
}

TEST_F(IceCreamTest, CoverTakesCupsOnly)
{
    cIceCreamTable table(nullptr);
    cIceCreamDispenser& cover = *table.getDispensers()[0];
    // Every event except a cup hand-over is refused, the matching flavour included, and leaves the
    // offer unchanged.
    for (const cEvent& event :
         {cEvent::done(), cEvent::handOver(eItemKind::none), cEvent::handOver(eItemKind::coffee),
          cEvent::handOver(eItemKind::iceCream1), cEvent::handOver(eItemKind::rawPizza1), cEvent::menuTaken()}) {
        EXPECT_EQ(cover.onEvent(event), eReply::refused) << static_cast<int>(event.what);
        EXPECT_EQ(cover.getOffer(), cOffer::filling(eItemKind::iceCream1));
    }
    // None of the refused events started the cover's animation.
    EXPECT_FALSE(cover.isAnimating());
    EXPECT_EQ(cover.onEvent(cEvent::handOver(eItemKind::iceCup)), eReply::accepted);
    EXPECT_EQ(cover.getOffer(), cOffer::filling(eItemKind::iceCream1)) << "the cup becomes this flavour";
    // Two frames into the cover's animation, a second cup restarts it from time 0.
    run(table, 2);
    EXPECT_EQ(cover.onEvent(cEvent::handOver(eItemKind::iceCup)), eReply::accepted)
        << "a second cup restarts the cover";
    EXPECT_FLOAT_EQ(cover.getLayerTime(0), 0.0f);
    int frames = 0;
    while (cover.isAnimating() && frames < 50) {
        table.update();
        ++frames;
    }
    // 0.3 s at 0.05 s a frame is six steps; the loop counts seven updates before isAnimating turns
    // false.
    EXPECT_EQ(frames, 7);
    run(table, 10);
    // One station sound plays per accepted cup.
    EXPECT_EQ(countSound("sounds/game/ice_cream_station.ogg"), 2u);
}

using StationVisitTest = StationTest;

// What the waiter's arrival (code 0) does at each station that starts work.
TEST_F(StationVisitTest, WaiterVisitByStationState)
{
    // All three generation times are 1 s, so 20 frames of 0.05 s finish the work; the ready cases
    // run 30.
    m_timer.step = 0.05f;
    writeConfig("Config/o_coffee_station.ini", "[COMMON]\ngeneration_time=1\n");
    writeConfig("Config/o_popcorn_station.ini", "[COMMON]\ngeneration_time=1\n");
    writeConfig("Config/o_table_pizza.ini", "[COMMON]\ngeneration_time=1\n");
    upgrade(cPlayerProfile::coffeeStationLevel, 1);
    upgrade(cPlayerProfile::popcornStationLevel, 1);
    upgrade(cPlayerProfile::pizzaLevel, 1);
    // Each case builds a fresh station, runs it for the given frames, then sends one more visit
    // and checks the reply and the offer left behind.
    struct Case {
        const char* station;
        const char* state;
        std::function<std::unique_ptr<cGameObject>()> make;
        int frames;
        eReply reply;
        cOffer offerAfter;
    };
    // Each factory takes the number of visits made right after construction: 0 leaves the station
    // idle, and 1 starts its work.
    const auto coffee = [](int visits) {
        return [visits] {
            auto station = std::make_unique<cCoffeeStation>(nullptr);
            for (int i = 0; i < visits; ++i)
                station->onEvent(cEvent::done());
            return std::unique_ptr<cGameObject>(std::move(station));
        };
    };
    const auto popcorn = [](int visits) {
        return [visits] {
            auto station = std::make_unique<cPopcornStation>(nullptr);
            for (int i = 0; i < visits; ++i)
                station->onEvent(cEvent::done());
            return std::unique_ptr<cGameObject>(std::move(station));
        };
    };
    const auto pizza = [](int visits) {
        return [visits] {
            auto table = std::make_unique<cTablePizza>(nullptr, 1, eItemKind::rawPizza1);
            for (int i = 0; i < visits; ++i)
                table->onEvent(cEvent::done());
            return std::unique_ptr<cGameObject>(std::move(table));
        };
    };
    // Coffee at level 1 holds one cup, so a visit at the ready state takes it and leaves nothing.
    // Five frames fall well inside the 20 of work, so that visit is refused.
    const Case cases[] = {
        {"coffee", "empty", coffee(0), 0, eReply::accepted, cOffer::nothing()},
        {"coffee", "brewing", coffee(1), 5, eReply::refused, cOffer::nothing()},
        {"coffee", "ready", coffee(1), 30, eReply::accepted, cOffer::nothing()},
        {"popcorn", "idle", popcorn(0), 0, eReply::accepted, cOffer::nothing()},
        {"popcorn", "working", popcorn(1), 5, eReply::refused, cOffer::nothing()},
        {"popcorn", "ready", popcorn(1), 30, eReply::accepted, cOffer::nothing()},
        {"pizza table", "offering", pizza(0), 0, eReply::accepted, cOffer::nothing()},
        {"pizza table", "waiting for the cook", pizza(1), 30, eReply::refused, cOffer::nothing()},
        {"trash", "idle", [] { return std::unique_ptr<cGameObject>(std::make_unique<cTrash>(nullptr)); }, 0,
         eReply::accepted, cOffer::nothing()},
    };
    // Each station is destroyed at the end of its iteration, before the next case is built.
    for (const Case& c : cases) {
        auto station = c.make();
        run(*station, c.frames);
        EXPECT_EQ(station->onEvent(cEvent::done()), c.reply) << c.station << " " << c.state;
        EXPECT_EQ(station->getOffer(), c.offerAfter) << c.station << " " << c.state;
    }
}

} // namespace
