/*
 * Exercises the oven station and the pizza tables against small ini files that SetUp writes before
 * each test: the oven's door, baking and presenting cycle, its progress bar, highlight, dial,
 * steam and sliding pizza, and the tables' queue for the cook. cRecordingCook and cHands stand in
 * for the cook and the waiter, driving cTablePizza and cOven only through onEvent, update and the
 * getters. With m_timer.step at 0.05 s, twenty oven updates make one second, which is how the
 * frame bounds below relate to the 8 s bake and the 0.2 s door. runUntil steps a single oven until
 * a state is reached and fails the test if that never happens.
 */
#include "stationFixture.h"

#include "engine/scene/pointerRoute.h"
#include "restaurant/objects/cItem.h"
#include "restaurant/stations/cOven.h"
#include "restaurant/stations/cOvenProgress.h"
#include "restaurant/stations/cTablePizza.h"

#include <deque>
#include <functional>

using namespace stationtest;

namespace {

// Door runs of 0.2 s; 8 s of baking (5 s at oven level 4).
const char* const ovenIni = R"([COMMON]
generation_time=8
dec_generation_time=3
highlight_alpha=200
pointer_offset=0,-50
pointer1_offset=8,-50
[OVEN_1]
position=760,200
item_position=740,210
item_velocity=3,4
item_speed=50
steam_offset=0,-40
steam_scale=1,1
v1=0,0
v2=70,0
v3=70,70
v4=0,70
[OVEN_2]
position=760,270
item_position=740,280
[OPEN]
anim_frame_count=4
anim_length=0.2
anim_looped=0
[WORK]
anim_frame_count=2
anim_length=0.5
anim_looped=1
[STEAM]
anim_frame_count=4
anim_length=0.8
anim_looped=1
)";

// Builds the progress bar config with a chosen frame count and a one-second, non-looped animation;
// only PROGRESS_1 is defined, with three vertices.
std::string progressIni(int frames)
{
    return "[COMMON]\nanim_frame_count=" + std::to_string(frames) +
           "\nanim_length=1\nanim_looped=0\n[PROGRESS_1]\nposition=800,200\nv1=0,0\nv2=20,0\nv3=20,60\n";
}

// At pizza level 3 the generation time becomes 12 - (3 - 1) x 2 = 8 s, as
// PizzaTablesWaitForTheCookInTurn asserts; only TABLE_1 carries item, cook and polygon keys.
const char* const pizzaTableIni = R"([COMMON]
generation_time=12
dec_generation_time=2
anim_frame_size=80,60
[TABLE_1]
position=490,180
item_position=490,175
cook_position=490,150
v1=0,0
v2=80,0
v3=80,60
v4=0,60
[TABLE_2]
position=560,180
[TABLE_3]
position=630,180
)";

// The raw pizza's build-up animation is 4 frames over 2 s and does not loop, so a finished pizza
// on a table shows a layer time of 2.
const char* const itemsIni = R"([ROW_PIZZA]
anim_frame_count=4
anim_length=2
anim_looped=0
)";

// The cook as the tables need him: a queue worked first in, first out.
class cRecordingCook {
public:
    // order keeps each table's number in the sequence it was queued, so tests can check that
    // tables are served first in, first out.
    void queueTable(cTablePizza* table) { queued.push_back(table), order.push_back(table->getNumber()); }
    // Takes the front table only when no table is being cooked and adds dt to that table's cook
    // time. The item's animation advances only during the last getLayerLength(0) seconds before
    // the generation time: with 8 s and a 2 s layer it plays from cook time 6 to 8. Once the cook
    // time reaches the generation time, the layer is pinned to its end and the cook is freed for
    // the next table.
    void update(float dt)
    {
        // Queued tables get no cook time while they wait; the check at frame 100 of the queue test
        // relies on this.
        if (!current && !queued.empty()) {
            current = queued.front();
            queued.pop_front();
        }
        if (!current)
            return;
        current->addCookTime(dt);
        cItem& item = *current->getItem();
        if (current->getCookTime() < current->getGenerationTime()) {
            if (current->getGenerationTime() - current->getCookTime() <= item.getLayerLength(0))
                item.advanceAnimation(dt);
        } else {
            // Setting the full length makes the table see a finished pizza even when the last dt
            // overshot, and the queue test expects exactly that length at the end.
            item.setLayerTime(0, item.getLayerLength(0));
            current = nullptr;
        }
    }
    // Tables waiting their turn, front first.
    std::deque<cTablePizza*> queued;
    // The table now being cooked, or null when the cook is idle.
    cTablePizza* current = nullptr;
    std::vector<int32_t> order;
};

// The waiter's part at ovens and pizza tables: two hands, left first.
struct cHands {
    // Both hands start empty; take fills hand[1] before hand[0].
    eItemKind hand[2] = {eItemKind::none, eItemKind::none};

    // The loop runs over reference wrappers, so assigning through h writes into the array. Returns
    // false and changes nothing when both hands already hold something.
    bool take(eItemKind kind)
    {
        for (eItemKind& h : {std::ref(hand[1]), std::ref(hand[0])})
            if (h == eItemKind::none) {
                h = kind;
                return true;
            }
        return false;
    }
    // With nothing on offer, done is still sent and the table's reply is returned. Otherwise take
    // runs first, so with full hands the table is never told and keeps its pizza.
    bool visitTable(cTablePizza& table)
    {
        if (table.getOffer().what == eOffer::nothing)
            return table.onEvent(cEvent::done()) == eReply::accepted;
        return take(table.getOffer().kind) && table.onEvent(cEvent::done()) == eReply::accepted;
    }
    // Picking up a baked pizza comes before handing over a raw one. A raw pizza is offered from
    // hand[1], then hand[0], and that hand is emptied only when the oven accepts. The result is
    // false when neither applies, as while baking.
    bool visitOven(cOven& oven)
    {
        const cOffer offer = oven.getOffer();
        if (offer.what == eOffer::item && isBakedPizza(offer.kind))
            return take(offer.kind) && oven.onEvent(cEvent::done()) == eReply::accepted;
        for (eItemKind& h : {std::ref(hand[1]), std::ref(hand[0])})
            if (isRawPizza(h) && oven.onEvent(cEvent::handOver(h)) == eReply::accepted) {
                h = eItemKind::none;
                return true;
            }
        return false;
    }
};

class OvenTest : public StationTest {
protected:
    // Every test starts at oven and pizza level 1 with the default five-frame bar; tests that need
    // other values rewrite a config or upgrade before building their objects.
    void SetUp() override
    {
        StationTest::SetUp();
        writeConfig("Config/o_items.ini", itemsIni);
        writeConfig("Config/o_oven.ini", ovenIni);
        writeConfig("Config/o_oven_progress.ini", progressIni(5));
        writeConfig("Config/o_table_pizza.ini", pizzaTableIni);
        upgrade(cPlayerProfile::ovenLevel, 1);
        upgrade(cPlayerProfile::pizzaLevel, 1);
        m_timer.step = 0.05f;
    }
    // Frames until the oven is in that state and, for state 2, done opening.
    static void runUntil(cOven& oven, int32_t state, bool settled = false)
    {
        // The cap of 1000 frames (50 s of game time) turns an oven that never gets there into a
        // failure instead of an endless loop. With settled, state 2 also waits for isAnimating to
        // end.
        for (int frame = 0; frame < 1000; ++frame) {
            if (oven.getState() == state && (!settled || !oven.isAnimating()))
                return;
            oven.update();
        }
        // FAIL only returns from runUntil, so the calling test goes on and its next expectations
        // report the wrong state as well.
        FAIL() << "the oven never reached state " << state;
    }
};

TEST_F(OvenTest, BuiltFromItsSection)
{
    // Oven 1 at position 760,200 with the default COMMON keys, oven level 1.
    cOven oven(nullptr, 1);
    EXPECT_EQ(oven.getKind(), eObjectKind::oven);
    EXPECT_EQ(oven.getNumber(), 1);
    EXPECT_EQ(oven.getState(), cOven::stateIdle);
    EXPECT_EQ(oven.getOffer(), cOffer::nothing());
    EXPECT_FLOAT_EQ(oven.getDepth(), 197.0f) << "oven 1 draws 3 off its y";
    EXPECT_FLOAT_EQ(cOven(nullptr, 2).getDepth(), 270.0f);
    EXPECT_FLOAT_EQ(oven.getProgress()->getDepth(), 192.0f);
    EXPECT_FLOAT_EQ(oven.getItem()->getDepth(), 199.0f);
    EXPECT_FLOAT_EQ(oven.getPointer(0)->getDepth(), 207.0f);
    EXPECT_TRUE(pointEquals(oven.getStandPoint(), {700, 250}));
    EXPECT_TRUE(pointEquals(cOven(nullptr, 2).getStandPoint(), {700, 320}));
    // item_velocity 3,4 has length 5, so the normalised slide direction is 0.6, 0.8.
    EXPECT_NEAR(oven.getItemDirection().x, 0.6f, 1e-6f);
    EXPECT_NEAR(oven.getItemDirection().y, 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(oven.getItemFadeRate(), 256.0f / 0.1f);
    EXPECT_FLOAT_EQ(oven.getGenerationTime(), 8.0f);
    EXPECT_EQ(oven.getMainTexture().str(), "Game/Worlds/1/Oven/open101.dds");
    EXPECT_EQ(oven.getProgress()->getMainTexture().str(), "Game/Worlds/1/Oven/progress101.dds");
    EXPECT_EQ(oven.getProgress()->getKind(), eObjectKind::ovenProgress);

    // Upgrading changes only ovens built afterwards; upgraded reads level 4 and takes 5 s instead
    // of 8.
    upgrade(cPlayerProfile::ovenLevel, 4);
    cOven upgraded(nullptr, 2);
    EXPECT_FLOAT_EQ(upgraded.getGenerationTime(), 5.0f);
    EXPECT_EQ(upgraded.getMainTexture().str(), "Game/Worlds/1/Oven/open202.dds");
    EXPECT_EQ(upgraded.getProgress()->getMainTexture().str(), "Game/Worlds/1/Oven/progress202.dds");
}

TEST_F(OvenTest, ArrowsComeFromCommonAndThePolygonFromTheOvensOwnSection)
{
    // Keys in the wrong section are not taken: an own arrow offset does not
    // move the arrows, a COMMON vertex does not join any oven's polygon.
    std::string ini = ovenIni;
    // Inserting in front of [OVEN_1] places these vertices at the end of COMMON, where an oven's
    // polygon must not pick them up.
    ini.insert(ini.find("[OVEN_1]"), "v1=0,0\nv2=300,0\nv3=300,300\nv4=0,300\n");
    // Inserting in front of [OVEN_2] places the arrow offsets at the end of OVEN_1's own section,
    // which must not override the COMMON arrows.
    ini.insert(ini.find("[OVEN_2]"), "pointer_offset=90,90\npointer1_offset=91,91\n");
    writeConfig("Config/o_oven.ini", ini);
    cOven oven(nullptr, 1);
    EXPECT_TRUE(pointEquals(oven.getPointerOffset(0), {0, -50}));
    EXPECT_TRUE(pointEquals(oven.getPointerOffset(1), {8, -50}));
    const std::vector<cPoint> expected{{0, 0}, {70, 0}, {70, 70}, {0, 70}};
    ASSERT_EQ(oven.getControlPoints().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(pointEquals(oven.getControlPoints()[i], expected[i])) << i;
    EXPECT_TRUE(cOven(nullptr, 2).getControlPoints().empty()) << "oven 2 has no vertices of its own";
}

// Each case builds a fresh oven 1, brings it to a state with reach, sends one event and checks the
// reply and the state afterwards. For a handover it also checks that the offer is unchanged.
TEST_F(OvenTest, StateByCode)
{
    struct Case {
        const char* state;
        std::function<void(cOven&)> reach;
        cEvent event;
        eReply reply;
        int32_t after;
    };
    // Loading always hands over rawPizza1, so an idle oven starts opening before runUntil steps
    // it.
    const auto load = [](cOven& oven) { oven.onEvent(cEvent::handOver(eItemKind::rawPizza1)); };
    // With settled false the oven stops on the first frame of the state, so presenting is caught
    // while its door still opens, and those cases expect refusals.
    const auto reach = [load](int32_t state, bool settled) {
        return [load, state, settled](cOven& oven) {
            load(oven);
            runUntil(oven, state, settled);
        };
    };
    // A settled presentation followed by done takes the baked pizza out and starts the door
    // closing.
    const auto closing = [reach](cOven& oven) {
        reach(cOven::statePresenting, true)(oven);
        oven.onEvent(cEvent::done());
    };
    const auto idle = [](cOven&) {};
    const Case cases[] = {
        {"idle", idle, cEvent::done(), eReply::refused, cOven::stateIdle},
        {"idle", idle, cEvent::handOver(eItemKind::rawPizza1), eReply::accepted, cOven::stateOpening},
        {"idle", idle, cEvent::handOver(eItemKind::rawPizza3), eReply::accepted, cOven::stateOpening},
        {"opening", reach(cOven::stateOpening, false), cEvent::handOver(eItemKind::rawPizza2), eReply::refused,
         cOven::stateOpening},
        {"opening", reach(cOven::stateOpening, false), cEvent::done(), eReply::refused, cOven::stateOpening},
        {"loading", reach(cOven::stateLoading, false), cEvent::handOver(eItemKind::rawPizza2), eReply::refused,
         cOven::stateLoading},
        {"loading", reach(cOven::stateLoading, false), cEvent::done(), eReply::refused, cOven::stateLoading},
        {"baking", reach(cOven::stateBaking, false), cEvent::handOver(eItemKind::rawPizza2), eReply::refused,
         cOven::stateBaking},
        {"baking", reach(cOven::stateBaking, false), cEvent::done(), eReply::refused, cOven::stateBaking},
        {"door still opening", reach(cOven::statePresenting, false), cEvent::done(), eReply::refused,
         cOven::statePresenting},
        {"door still opening", reach(cOven::statePresenting, false), cEvent::handOver(eItemKind::rawPizza1),
         eReply::refused, cOven::statePresenting},
        {"offering", reach(cOven::statePresenting, true), cEvent::done(), eReply::accepted, cOven::stateClosing},
        {"offering", reach(cOven::statePresenting, true), cEvent::handOver(eItemKind::rawPizza2), eReply::refused,
         cOven::statePresenting},
        {"closing", closing, cEvent::done(), eReply::refused, cOven::stateClosing},
        {"closing", closing, cEvent::handOver(eItemKind::rawPizza2), eReply::accepted, cOven::stateLoading},
    };
    for (const Case& c : cases) {
        cOven oven(nullptr, 1);
        c.reach(oven);
        const cOffer offer = oven.getOffer();
        // The event's item kind as a number, only for the failure messages.
        const int32_t handed = static_cast<int32_t>(c.event.kind);
        EXPECT_EQ(oven.onEvent(c.event), c.reply) << c.state << " " << handed;
        EXPECT_EQ(oven.getState(), c.after) << c.state << " " << handed;
        if (c.event.what == eEvent::handOver) {
            EXPECT_EQ(oven.getOffer(), offer) << c.state << ": a raw pizza is never stored as the offer";
        }
    }
}

TEST_F(OvenTest, RawPizzaWhileTheDoorClosesGoesStraightIn)
{
    cOven oven(nullptr, 1);
    oven.onEvent(cEvent::handOver(eItemKind::rawPizza1));
    runUntil(oven, cOven::statePresenting, true);
    oven.onEvent(cEvent::done());
    // One update after done, so the door has begun to close before the raw pizza arrives.
    oven.update();
    ASSERT_EQ(oven.getState(), cOven::stateClosing);
    EXPECT_EQ(oven.onEvent(cEvent::handOver(eItemKind::rawPizza3)), eReply::accepted);
    // Accepting during closing sets the door layer to its full length, that is, fully open, and
    // the oven goes back to loading with the new pizza.
    EXPECT_FLOAT_EQ(oven.getLayerTime(0), oven.getLayerLength(0)) << "the door jumps open and closes with the pizza";
    EXPECT_EQ(oven.getItem()->getItemKind(), eItemKind::rawPizza3);
    // The baked kind follows the raw one that was handed in: rawPizza3 gives pizza3.
    EXPECT_EQ(oven.getBakedKind(), eItemKind::pizza3);
}

TEST_F(OvenTest, ProgressBarOfFiveFramesStepsThroughTheBaking)
{
    cOven oven(nullptr, 1);
    cOvenProgress& bar = *oven.getProgress();
    EXPECT_EQ(bar.getFrame(), 1);
    oven.onEvent(cEvent::handOver(eItemKind::rawPizza1));
    // Without settled, this stops on the first baking frame.
    runUntil(oven, cOven::stateBaking);
    EXPECT_EQ(bar.getFrame(), 2) << "baking starts on frame 2";
    // Steps every 8 / 4 = 2 s; the overshoot is dropped, so each a frame late.
    std::vector<int32_t> seen{bar.getFrame()};
    // 170 frames are 8.5 s, more than the 8 s bake; the loop ends as soon as baking does.
    for (int frame = 0; frame < 170 && oven.getState() == cOven::stateBaking; ++frame) {
        oven.update();
        if (bar.getFrame() != seen.back())
            seen.push_back(bar.getFrame());
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 3, 4, 5}));
    runUntil(oven, cOven::statePresenting, true);
    // Presenting wraps the bar to frame 1 once the door has settled.
    EXPECT_EQ(bar.getFrame(), 1) << "the presentation wraps it to 1";
    EXPECT_EQ(oven.getOffer(), cOffer::item(eItemKind::pizza1));
}

TEST_F(OvenTest, ProgressBarOfOneFrameNeverSteps)
{
    writeConfig("Config/o_oven_progress.ini", progressIni(1));
    cOven oven(nullptr, 1);
    cOvenProgress& bar = *oven.getProgress();
    EXPECT_EQ(bar.getFrameCount(), 1);
    oven.onEvent(cEvent::handOver(eItemKind::rawPizza1));
    // 400 frames are 20 s, enough for the doors and the 8 s bake, so the loop ends on isPizzaReady
    // unless baking stalls.
    for (int frame = 0; frame < 400 && !oven.isPizzaReady(); ++frame) {
        oven.update();
        // With one frame there is nothing to step to, so the bar must stay on frame 1 on every
        // frame of the bake.
        EXPECT_EQ(bar.getFrame(), 1);
    }
    EXPECT_TRUE(oven.isPizzaReady()) << "baking ends all the same";
    EXPECT_EQ(bar.getFrame(), 1);
}

TEST_F(OvenTest, HighlightFollowsTheOvenAndTheBar)
{
    cOven oven(nullptr, 1);
    oven.setShown(true);
    cOvenProgress& bar = *oven.getProgress();
    bar.setShown(true);
    // On an idle oven, highlighting lights both the oven and its bar.
    oven.setHighlighted(true);
    EXPECT_TRUE(oven.getHighlight()->isVisible());
    EXPECT_TRUE(bar.getHighlight()->isVisible());
    oven.onEvent(cEvent::handOver(eItemKind::rawPizza1));
    runUntil(oven, cOven::stateBaking);
    // Highlighting is requested again after the state change, so the checks see how it is applied
    // while baking.
    oven.setHighlighted(true);
    EXPECT_TRUE(oven.isHovered()) << "hovered and clickable while baking";
    EXPECT_FALSE(oven.getHighlight()->isVisible());
    EXPECT_FALSE(bar.getHighlight()->isVisible()) << "the bar shows its own only on frame 1";
    // A disabled oven refuses the hover even when highlighting is asked for.
    oven.setDisabled(true);
    oven.setHighlighted(true);
    EXPECT_FALSE(oven.isHovered());
}

// The dial answers presses for its oven: a press on the dial alone goes to
// the oven, as the light does.
TEST_F(OvenTest, APressOnTheDialIsAPressOnTheOven)
{
    std::string beside = progressIni(5);
    // Moving the bar from 800,200 to 850,200 gives it points outside the oven's polygon, so
    // presses can land on the dial alone.
    beside.replace(beside.find("800,200"), 7, "850,200");
    writeConfig("Config/o_oven_progress.ini", beside);
    cOven oven(nullptr, 1);
    oven.setShown(true);
    cOvenProgress& bar = *oven.getProgress();
    bar.setShown(true);
    cRoomStandIn room;
    oven.answerPresses(room);
    std::vector<cPoint> dialOnly;
    // Samples every 2 px over an area around both objects and keeps only the points the bar holds
    // and the oven does not.
    for (float x = 700.0f; x < 880.0f; x += 2.0f)
        for (float y = 120.0f; y < 320.0f; y += 2.0f)
            if (bar.holds({x, y}) && !oven.holds({x, y}))
                dialOnly.push_back({x, y});
    ASSERT_FALSE(dialOnly.empty());
    const cPoint at = dialOnly[dialOnly.size() / 2];
    // The pointer route reports the bar under the point, yet the room records the press as one on
    // the oven.
    EXPECT_EQ(pointerroute::receiverAt(at), &bar);
    pointerroute::press(at);
    pointerroute::release(at);
    EXPECT_EQ(room.pressed, std::vector<cClickTarget*>{&oven});
    // Clears the routing state so later tests do not inherit the receivers registered here.
    pointerroute::reset();
}

TEST_F(OvenTest, SteamRisesAsTheDoorOpensAndFadesWhenItCloses)
{
    cOven oven(nullptr, 1);
    oven.onEvent(cEvent::handOver(eItemKind::rawPizza2));
    runUntil(oven, cOven::statePresenting);
    // When presenting begins, the oven shows the ready form of the pizza: rawPizza2 becomes
    // readyPizza2.
    EXPECT_EQ(oven.getItem()->getItemKind(), eItemKind::readyPizza2) << "the ready form comes out";
    runUntil(oven, cOven::statePresenting, true);
    EXPECT_TRUE(oven.getSteam()->isVisible());
    // After the slide the pizza rests at item_position 740,210 and is fully opaque.
    EXPECT_TRUE(pointEquals(oven.getItem()->getBasePosition(), {740, 210}));
    EXPECT_EQ(oven.getItem()->getVertexAlpha(0), 255);
    // Ten frames are 0.5 s, and by then the steam has reached full alpha.
    run(oven, 10);
    EXPECT_FLOAT_EQ(oven.getSteamAlpha(), 255.0f);
    oven.onEvent(cEvent::done());
    // done empties the item at once, before the door closes.
    EXPECT_EQ(oven.getItem()->getItemKind(), eItemKind::none);
    // Another 0.5 s is longer than the 0.2 s door, so the steam has faded to 0 and the oven is
    // idle again.
    run(oven, 10);
    EXPECT_FLOAT_EQ(oven.getSteamAlpha(), 0.0f);
    EXPECT_FALSE(oven.getSteam()->isVisible());
    EXPECT_EQ(oven.getState(), cOven::stateIdle);
}

TEST_F(OvenTest, NoSlideDirectionLeavesThePizzaWhereItLies)
{
    // Only the keys the test needs: a 1 s bake, a zero slide velocity and the door animation.
    writeConfig("Config/o_oven.ini", R"([COMMON]
generation_time=1
[OVEN_1]
item_position=10,20
item_velocity=0,0
item_speed=50
[OPEN]
anim_frame_count=4
anim_length=0.2
anim_looped=0
)");
    // Three frames of zero time start the cycle with dt = 0.
    m_timer.step = 0.0f;
    cOven oven(nullptr, 1);
    oven.onEvent(cEvent::handOver(eItemKind::rawPizza1));
    run(oven, 3);
    m_timer.step = 0.05f;
    // Each frame checks that position and alpha stay finite with no direction to slide along.
    for (int frame = 0; frame < 200 && !oven.isPizzaReady(); ++frame) {
        oven.update();
        const cPoint at = oven.getItem()->getBasePosition();
        ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
        ASSERT_TRUE(std::isfinite(oven.getItemAlpha()));
    }
    EXPECT_TRUE(oven.isPizzaReady());
    // With no direction the pizza never leaves item_position 10,20.
    EXPECT_TRUE(pointEquals(oven.getItem()->getBasePosition(), {10, 20}));
}

TEST_F(OvenTest, DoorOfOneFrameOrLoopedOrNoLengthStillCyclesTheOven)
{
    // Three door animations: a single frame, a looped one and one of zero length.
    const char* const doors[] = {
        "anim_frame_count=1\nanim_length=0.2\nanim_looped=0\n",
        "anim_frame_count=4\nanim_length=0.2\nanim_looped=1\n",
        "anim_frame_count=4\nanim_length=0\nanim_looped=0\n",
    };
    for (const char* door : doors) {
        // The config is rewritten before each oven is built, so each oven reads its own door.
        writeConfig("Config/o_oven.ini", std::string("[COMMON]\ngeneration_time=1\n[OVEN_1]\nitem_velocity=-1,0\n"
                                                     "item_speed=40\n[OPEN]\n") +
                                             door);
        cOven oven(nullptr, 1);
        // A frame that takes no time first: nothing may divide by it.
        m_timer.step = 0.0f;
        oven.onEvent(cEvent::handOver(eItemKind::rawPizza2));
        run(oven, 3);
        m_timer.step = 0.05f;
        runUntil(oven, cOven::statePresenting, true);
        EXPECT_EQ(oven.getOffer(), cOffer::item(eItemKind::pizza2)) << door;
        EXPECT_TRUE(std::isfinite(oven.getItemAlpha())) << door;
        // After each door variant the full cycle must still complete: the offer, its pickup, the
        // return to idle and a new pizza accepted.
        EXPECT_EQ(oven.onEvent(cEvent::done()), eReply::accepted) << door;
        runUntil(oven, cOven::stateIdle);
        EXPECT_EQ(oven.onEvent(cEvent::handOver(eItemKind::rawPizza1)), eReply::accepted) << door << ": free again";
    }
}

TEST_F(OvenTest, PizzaTablesWaitForTheCookInTurn)
{
    upgrade(cPlayerProfile::pizzaLevel, 3);
    cRecordingCook cook;
    std::vector<std::unique_ptr<cTablePizza>> tables;
    for (int32_t n = 1; n <= 3; ++n) {
        // Each table gets the raw form of its own pizza from pizzaForms.
        tables.push_back(std::make_unique<cTablePizza>(nullptr, n, pizzaForms[n - 1].raw));
        tables.back()->setCook(&cook);
    }
    cTablePizza& first = *tables[0];
    EXPECT_EQ(first.getKind(), eObjectKind::pizzaTable);
    EXPECT_FLOAT_EQ(first.getGenerationTime(), 8.0f) << "12 - (3 - 1) x 2";
    // 180 + 60 / 2 = 210, from the table's y and anim_frame_size 80,60.
    EXPECT_FLOAT_EQ(first.getDepth(), 210.0f) << "y + half the frame height";
    EXPECT_FLOAT_EQ(first.getItem()->getDepth(), 212.0f);
    EXPECT_TRUE(pointEquals(first.getStandPoint(), {490, 250}));
    EXPECT_EQ(first.getMainTexture().str(), "Game/Worlds/1/Interior/Tables/table_pizza101.dds");
    EXPECT_EQ(tables[2]->getOffer(), cOffer::item(eItemKind::rawPizza3));
    EXPECT_FLOAT_EQ(first.getItem()->getLayerTime(0), 2.0f) << "a finished raw pizza lies on the table";

    // Done is sent in the order 3, 1, 2, and the cook must serve the tables in that order.
    for (int n : {3, 1, 2})
        EXPECT_EQ(tables[static_cast<size_t>(n - 1)]->onEvent(cEvent::done()), eReply::accepted);
    EXPECT_EQ(cook.order, (std::vector<int32_t>{3, 1, 2}));
    // A queued table restarts its raw pizza from layer time 0.
    EXPECT_FLOAT_EQ(tables[2]->getItem()->getLayerTime(0), 0.0f);
    // Table 1 is already queued, so a second done is refused.
    EXPECT_EQ(first.onEvent(cEvent::done()), eReply::refused) << "refused until the cook has finished";

    std::vector<int32_t> ready;
    // Three bakes of 8 s in turn take 24 s, that is, 480 frames, inside the cap of 600.
    for (int frame = 0; frame < 600 && ready.size() < 3; ++frame) {
        cook.update(0.05f);
        for (auto& table : tables) {
            const bool before = table->hasPizza();
            table->update();
            if (!before && table->hasPizza())
                ready.push_back(table->getNumber());
        }
        // At frame 100, about 5 s in, table 3 is still cooking, so table 1 has had no cook time
        // yet.
        if (frame == 100) {
            EXPECT_FLOAT_EQ(first.getCookTime(), 0.0f) << "no progress while waiting in the queue";
        }
    }
    EXPECT_EQ(ready, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(first.getOffer(), cOffer::item(eItemKind::rawPizza1));
    EXPECT_FLOAT_EQ(first.getItem()->getLayerTime(0), first.getItem()->getLayerLength(0));
}

TEST_F(OvenTest, InactiveTableOffersNothing)
{
    cTablePizza table(nullptr, 2, eItemKind::none);
    table.setShown(true);
    EXPECT_FALSE(table.isActive());
    EXPECT_EQ(table.getOffer(), cOffer::nothing());
    table.setHighlighted(true);
    EXPECT_FALSE(table.isHovered());
    EXPECT_FALSE(table.getItem()->isVisible());
}

TEST_F(OvenTest, PizzaFromTheTableThroughTheOvenToTheWaiter)
{
    // The cook's 8 s end before the oven's 8 s and its doors.
    upgrade(cPlayerProfile::pizzaLevel, 3);
    cRecordingCook cook;
    cTablePizza table(nullptr, 1, eItemKind::rawPizza1);
    table.setCook(&cook);
    cOven oven(nullptr, 1);
    cHands waiter;

    // The table offers rawPizza1, which goes into hand[1]; done makes the table queue itself with
    // the cook.
    EXPECT_TRUE(waiter.visitTable(table));
    EXPECT_EQ(waiter.hand[1], eItemKind::rawPizza1);
    EXPECT_EQ(table.getOffer(), cOffer::nothing());
    EXPECT_TRUE(waiter.visitOven(oven));
    EXPECT_EQ(waiter.hand[1], eItemKind::none) << "the oven took the raw pizza";
    EXPECT_EQ(oven.getState(), cOven::stateOpening);
    EXPECT_FALSE(waiter.visitOven(oven)) << "nothing to give or take while it bakes";

    int frames = 0;
    // Cook, table and oven are updated in that order each frame; 1000 frames are 50 s.
    while (!oven.isPizzaReady() && frames < 1000) {
        cook.update(0.05f);
        table.update();
        oven.update();
        ++frames;
    }
    ASSERT_TRUE(oven.isPizzaReady());
    EXPECT_EQ(table.getOffer(), cOffer::item(eItemKind::rawPizza1)) << "the cook made the next one meanwhile";
    EXPECT_EQ(oven.getOffer(), cOffer::item(eItemKind::pizza1));
    // One frame loop gives exactly one baking sound and one ready sound.
    EXPECT_TRUE(countSound("sounds/game/oven_cooking.ogg") == 1 && countSound("sounds/game/oven_ready.ogg") == 1);

    EXPECT_TRUE(waiter.visitOven(oven));
    EXPECT_EQ(waiter.hand[1], eItemKind::pizza1);
    EXPECT_EQ(oven.getOffer(), cOffer::nothing());
    // Ten frames give the 0.2 s door time to close.
    run(oven, 10);
    EXPECT_EQ(oven.getState(), cOven::stateIdle);
}

} // namespace
