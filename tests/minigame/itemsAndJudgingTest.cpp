/*
 * Tests the minigame's item list, its choice of needed types, slot and drop judging, the
 * conveyor's settings and placement noise. The INI text is parsed through mgIni, and thrownText
 * catches the message of a refused load. Cases that draw random numbers seed cRandom first, so
 * their draws repeat from run to run.
 */
#include "engine/base/cRandom.h"
#include "engine/config/cConfigSection.h"
#include "mgSources.h"
#include "minigame/cMgConveyorSettings.h"
#include "minigame/cMgItemManager.h"
#include "minigame/cMgJudge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

TEST(MgItems, DefinitionsEndAtTheFirstSectionWithoutSize)
{
    // Item 3 has no size, so loading stops there and item 4 is never read even though it has one.
    const auto ini = mgIni("[PIZZA_ITEM_1]\r\nsize=40,30\r\nname=Tomato\r\n[PIZZA_ITEM_2]\r\nsize=20,20\r\n"
                           "[PIZZA_ITEM_3]\r\nname=Lost\r\n[PIZZA_ITEM_4]\r\nsize=1,1\r\n"
                           "[COMMON]\r\nrect_for_capture=0,100,200,500\r\n");
    cMgItemManager manager;
    manager.loadItems(*ini);
    ASSERT_EQ(manager.definitions().size(), 2u);
    EXPECT_EQ(manager.definitions()[0].name, cWideString(L"Tomato"));
    // Item 2 names no picture; the expected path is built from its section name in lower case.
    EXPECT_EQ(manager.definitions()[1].picture, cNarrowString("MiniGame/Items/pizza_item_2.dds"));
    EXPECT_EQ(manager.findDefinition(4), nullptr);
    EXPECT_EQ(manager.rectForCapture, (cMgRect{0, 100, 200, 500}));
    // With no rect_for_place key, the rectangle stays all zeros.
    EXPECT_EQ(manager.rectForPlace, (cMgRect{0, 0, 0, 0}));
    // The far corner itself counts as inside; half a unit past it does not.
    EXPECT_TRUE(isPointInRect({200, 500}, manager.rectForCapture));
    EXPECT_FALSE(isPointInRect({200.5f, 500}, manager.rectForCapture));
}

TEST(MgItems, NeededTypesFollowTheWaitingSlots)
{
    cMgItemManager manager;
    int a = 0, b = 0;
    // With nothing needed, the pick is type 0.
    EXPECT_EQ(manager.pickNeededType(), 0);
    manager.addNeeded(&a, 1);
    manager.addNeeded(&a, 1);
    manager.addNeeded(&a, 1);
    manager.addNeeded(&b, 2);
    cRandom::srand(7);
    std::map<int32_t, int> drawn;
    // Three waiting slots of type 1 and one of type 2 weight the draws 3 to 1, so 4000 draws give
    // about 3000 and 1000.
    for (int i = 0; i < 4000; ++i)
        ++drawn[manager.pickNeededType()];
    EXPECT_NEAR(drawn[1], 3000, 150);
    EXPECT_NEAR(drawn[2], 1000, 150);
    // Releasing one type-1 slot of a leaves three of the four.
    manager.releaseItems(&a, 1);
    EXPECT_EQ(manager.neededCount(), 3u);
    // b waits only for type 2, so releasing its type 1 removes nothing.
    manager.releaseItems(&b, 1);
    EXPECT_EQ(manager.neededCount(), 3u);
    // allTypes clears both remaining slots of a, leaving b's type 2 as the only pick.
    manager.releaseItems(&a, cMgItemManager::allTypes);
    EXPECT_EQ(manager.neededCount(), 1u);
    EXPECT_EQ(manager.pickNeededType(), 2);
}

TEST(MgJudging, NearestFreeSlotOfTheType)
{
    std::vector<cMgSlot> slots = {
        {1, {100, 100}, true}, {2, {50, 50}, true}, {1, {100, 120}, true}, {1, {120, 100}, true}};
    // Equal distances keep the earlier slot.
    cMgNearestSlot hit = findNearestSlot(slots, 1, {110, 110});
    // Slots 0, 2 and 3 all lie sqrt(200), about 14.14, from (110, 110). The earliest wins and the
    // distance is reported as the whole number 14.
    EXPECT_EQ(hit.slot, 0);
    EXPECT_EQ(hit.distance, 14);
    slots[0].free = false;
    hit = findNearestSlot(slots, 1, {110, 110});
    // With slot 0 taken, slot 2 is the earliest of the two slots left at that distance.
    EXPECT_EQ(hit.slot, 2);
    // No slot of the type, or none nearer than 1000: no slot, distance -1.
    for (const auto& [type, point] : {std::pair<uint32_t, cPoint>{3, {100, 100}}, {2, {1050, 50}}}) {
        hit = findNearestSlot(slots, type, point);
        EXPECT_EQ(hit.slot, -1);
        EXPECT_EQ(hit.distance, -1);
    }
    EXPECT_EQ(findNearestSlot({}, 1, {0, 0}).slot, -1);
    // A recipe may place a slot anywhere, or nowhere readable: it is passed over.
    const std::vector<cMgSlot> odd = {{1, {3.0e38f, 0}, true}, {1, {std::nanf(""), 0}, true}, {1, {0, 5}, true}};
    // Seen from -3.0e38, slot 0 is 6e38 away, beyond float range, slot 1 is NaN, and slot 2 is far
    // past 1000, so none is chosen.
    hit = findNearestSlot(odd, 1, {-3.0e38f, 0});
    EXPECT_EQ(hit.slot, -1);
    hit = findNearestSlot(odd, 1, {0, 0});
    // From the origin, the huge and the NaN slots are passed over and slot 2, 5 away, is chosen.
    EXPECT_EQ(hit.slot, 2);
    EXPECT_EQ(hit.distance, 5);
}

TEST(MgJudging, DropsCountStrictlyInsideTheRadius)
{
    const cPoint pizza(10, 20);
    const cPoint centre = pizza + mgPizzaCentre;
    // The radius is 140 from the pizza's centre: 139.9 is accepted, and exactly 140 in any
    // direction is refused.
    EXPECT_TRUE(acceptsDrop(pizza, centre + cPoint(139.9f, 0), false));
    EXPECT_FALSE(acceptsDrop(pizza, centre + cPoint(140.0f, 0), false));
    EXPECT_FALSE(acceptsDrop(pizza, centre + cPoint(0, -140.0f), false));
    // With the last argument true, even a drop right on the centre is refused.
    EXPECT_FALSE(acceptsDrop(pizza, centre, true));
}

TEST(MgConveyorSettings, BeltsThatCannotRunAreRefused)
{
    const auto ini = mgIni("[GOOD]\r\nmove_speed=60\r\nposition_start=100,0\r\nposition_finish=100,600\r\n"
                           "endless_move_accelerate=2\r\ndistance_between_items=90\r\n"
                           "[STILL]\r\nmove_speed=0\r\nposition_start=0,0\r\nposition_finish=0,600\r\n"
                           "[NOSPEED]\r\nposition_start=0,0\r\nposition_finish=0,600\r\n"
                           "[SHORT]\r\nmove_speed=60\r\nposition_start=5,5\r\nposition_finish=5,5\r\n");
    cMgConveyorSettings timed;
    timed.load(cConfigSection(*ini, cWideString(L"GOOD")), false);
    // A timed belt ignores endless_move_accelerate and keeps 0.
    EXPECT_FLOAT_EQ(timed.accelerate, 0.0f);
    // The belt is finish minus start: (100, 600) - (100, 0) gives a y of 600.
    EXPECT_FLOAT_EQ(timed.belt.y, 600.0f);
    cMgConveyorSettings endless;
    endless.load(cConfigSection(*ini, cWideString(L"GOOD")), true);
    EXPECT_FLOAT_EQ(endless.accelerate, 2.0f);
    // A zero move_speed and a missing one are refused with the same message.
    for (const wchar_t* section : {L"STILL", L"NOSPEED"}) {
        cMgConveyorSettings settings;
        EXPECT_EQ(thrownText([&] { settings.load(cConfigSection(*ini, cWideString(section)), false); }),
                  "The conveyor's move_speed must be positive.");
    }
    cMgConveyorSettings settings;
    // A start equal to the finish gives a belt of zero length and is refused.
    EXPECT_EQ(thrownText([&] { settings.load(cConfigSection(*ini, cWideString(L"SHORT")), false); }),
              "The conveyor's position_start and position_finish must differ.");
}

TEST(MgConveyorSettings, NoiseComesFromTheGamesGenerator)
{
    // Draws of 0 and 32767 are the two ends; the middle truncates toward zero.
    const cPoint noise(10, 4);
    // Seeding again with the same value replays r1 and r2 for the two axes, x drawn first.
    cRandom::srand(1);
    const int r1 = cRandom::rand();
    const int r2 = cRandom::rand();
    cRandom::srand(1);
    const cPoint offset = mgPlaceNoise(noise);
    EXPECT_FLOAT_EQ(offset.x, 10.0f - static_cast<float>(static_cast<int>(r1 * 20.0 / 32767.0)));
    EXPECT_FLOAT_EQ(offset.y, 4.0f - static_cast<float>(static_cast<int>(r2 * 8.0 / 32767.0)));
    cRandom::srand(3);
    for (int i = 0; i < 1000; ++i) {
        const cPoint p = mgPlaceNoise(noise);
        EXPECT_GE(p.x, -10.0f);
        EXPECT_LE(p.x, 10.0f);
        EXPECT_GE(p.y, -4.0f);
        EXPECT_LE(p.y, 4.0f);
    }
    // Zero noise gives no offset.
    EXPECT_EQ(mgPlaceNoise({0, 0}).x, 0.0f);
}

} // namespace
