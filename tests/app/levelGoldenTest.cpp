// Levels of both worlds as the headless game draws them: the room with its
// stations, the status bar and the start panel, plain and with every
// interior piece bought; a full restaurant in play; and the pause panel
// over a level.
#include "levelScenario.h"

#include "game/cUpgradeInfo.h"
#include "restaurant/characters/cCook.h"
#include "restaurant/characters/cCustomer.h"
#include "restaurant/level/cThinkCloud.h"
#include "restaurant/room/cRoomBubble.h"
#include "restaurant/room/cRoomDrop.h"
#include "restaurant/room/cRoomFish.h"
#include "screens/cEscPanel.h"

namespace {

using scenario::LevelScenario;

struct cWorldShot {
    int32_t level;
    // Every interior piece of the level's world bought.
    bool furnished;
    const char* golden;
};

void PrintTo(const cWorldShot& shot, std::ostream* out)
{
    *out << shot.golden;
}

class LevelGolden : public LevelScenario, public ::testing::WithParamInterface<cWorldShot> {};

TEST_P(LevelGolden, TheRoomOfTheLevelsWorldMatchesItsPicture)
{
    ASSERT_NO_FATAL_FAILURE(startAtMenu());
    cPlayerProfile* profile = getPlayerProfile();
    profile->setLevel(GetParam().level);
    if (GetParam().furnished) {
        const bool first = profile->getWorldSet() == 1;
        for (int field = first ? cPlayerProfile::world1FloorLevel : cPlayerProfile::world2FloorLevel;
             field <= (first ? cPlayerProfile::world1LampsLevel : cPlayerProfile::world2PillarLevel); ++field)
            profile->setUpgrade(field, cUpgradeInfo::get(field).maxValue);
    }
    // The start panel has dropped in over the room; the logic waits for it,
    // so nothing moves that the order of the updates could change.
    ASSERT_TRUE(enterLevel());
    ASSERT_TRUE(runUntil([&] { return state()->getStatusPanel()->getUpdateCallback() == nullptr; }, 600));
    frame();
    EXPECT_TRUE(uitest::matchesGolden(screenshot(), GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(Worlds, LevelGolden,
                         ::testing::Values(cWorldShot{5, false, "level_world_1"},
                                           cWorldShot{30, false, "level_world_2"},
                                           cWorldShot{5, true, "level_world_1_furnished"},
                                           cWorldShot{30, true, "level_world_2_furnished"}));

// For a picture the room's passing creatures are away: they swim on whatever the clock does.
void hideRoomCreatures(cLevel& level)
{
    for (cWidget* piece : level.getCast().room->getChildren())
        if (dynamic_cast<cRoomBubble*>(piece) || dynamic_cast<cRoomDrop*>(piece) || dynamic_cast<cRoomFish*>(piece))
            piece->hide();
}

class FullRestaurantGolden : public LevelScenario, public ::testing::WithParamInterface<cWorldShot> {
protected:
    bool waiterIdle() const
    {
        const cWaiter* waiter = level()->getWaiter();
        return !waiter->getCurrentTarget() && waiter->getQueue().empty();
    }
    // Every open table has a guest whose order stands settled in its cloud.
    bool everyTableOrdered() const
    {
        for (int32_t n = 1; n <= 6; ++n) {
            const cOrderTable* table = level()->getOrderTable(n);
            if (table->isDisabled())
                continue;
            const cThinkCloud* cloud = table->getThinkCloud();
            if (!table->getCustomer() || table->getOffer().what != eOffer::order || !cloud->isVisible() ||
                cloud->getFirstState() != 0 || cloud->getSecondState() != 0)
                return false;
        }
        return true;
    }
    // The waiter stands where he uses one of the counters that draw over the room.
    cClickTarget* counterOfWaiter() const
    {
        const cWaiter* waiter = level()->getWaiter();
        for (eObjectKind kind : {eObjectKind::cakeStation, eObjectKind::cupStation, eObjectKind::coffeeStation,
                                 eObjectKind::iceCreamTable})
            if (cClickTarget* counter = level()->getStation(kind))
                if (counter->getStandPoint().x == waiter->getPosition().x &&
                    counter->getStandPoint().y == waiter->getPosition().y)
                    return counter;
        return nullptr;
    }
};

TEST_P(FullRestaurantGolden, CloudsMoodsAndTheWaiterAtACounterShowWhole)
{
    // Nothing a player reads or follows lies under the counters, which draw
    // over everything that stands in the room: the clouds, the moods and
    // the waiter at his stand point beside them.
    ASSERT_NO_FATAL_FAILURE(startAtMenu());
    getPlayerProfile()->setLevel(GetParam().level);
    ASSERT_TRUE(enterLevel());
    pressPanelButton(state()->getStartPanel()->getButton());
    ASSERT_TRUE(runUntil([&] { return !getLogicManager()->isPaused(); }, 600));
    // The player only takes the orders, so the tables fill up.
    bool full = false;
    for (int i = 0; i < 60 * 180 && !full; ++i) {
        if (waiterIdle())
            for (int32_t n = 1; n <= 6; ++n)
                if (cOrderTable* table = level()->getOrderTable(n); table->getOffer() == cOffer::guestWaiting())
                    if (clickTarget(table))
                        break;
        frame();
        full = waiterIdle() && everyTableOrdered();
    }
    ASSERT_TRUE(full);
    cClickTarget* counter = level()->getStation(eObjectKind::cakeStation);
    ASSERT_TRUE(clickTarget(counter));
    ASSERT_TRUE(runUntil([&] { return waiterIdle() && counterOfWaiter(); }, 600));
    ASSERT_TRUE(everyTableOrdered());
    for (int32_t n = 1; n <= 6; ++n)
        if (const cCustomer* customer = level()->getOrderTable(n)->getCustomer()) {
            EXPECT_TRUE(customer->getMoodIcon()->isVisible()) << "table " << n;
        }
    // The idle pictures of the cook and the guests and the room's creatures
    // move with time: for the picture the clock stands, the figures in their
    // first frame and the room without its passing creatures.
    moveTo(795.0f, 595.0f);
    getLogicManager()->setPaused(true);
    level()->getCook()->setAnimation(cCook::stateStand);
    for (int32_t n = 1; n <= 6; ++n)
        if (cCustomer* customer = level()->getOrderTable(n)->getCustomer())
            customer->setLayerTime(0, 0.0f);
    hideRoomCreatures(*level());
    frame();
    EXPECT_TRUE(uitest::matchesGolden(screenshot(), GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(Worlds, FullRestaurantGolden,
                         ::testing::Values(cWorldShot{9, false, "level_world_1_full"},
                                           cWorldShot{30, false, "level_world_2_full"}));

// Under the sea the waiter runs the back aisle with a drink and a cake,
// beside the cup counter and then past the coffee machine: what he carries
// goes where he goes, in his hands, behind the machine as he is.
TEST_F(LevelScenario, TheWaiterInTheBackAisleCarriesHisDishesInHisHands)
{
    ASSERT_NO_FATAL_FAILURE(startAtMenu());
    getPlayerProfile()->setLevel(28);
    ASSERT_TRUE(enterLevel());
    pressPanelButton(state()->getStartPanel()->getButton());
    ASSERT_TRUE(runUntil([&] { return !getLogicManager()->isPaused(); }, 600));
    const cWaiter& waiter = *level()->getWaiter();
    ASSERT_TRUE(clickTarget(level()->getStation(eObjectKind::refrigerator)));
    ASSERT_TRUE(runUntil([&] { return waiter.getHandItem(cWaiter::rightHand) != eItemKind::none; }, 600));
    ASSERT_TRUE(clickTarget(level()->getStation(eObjectKind::cakeStation)));
    ASSERT_TRUE(runUntil([&] { return waiter.getHandItem(cWaiter::leftHand) != eItemKind::none; }, 600));
    ASSERT_TRUE(clickTarget(level()->getStation(eObjectKind::coffeeStation)));
    const struct {
        float x;
        const char* golden;
    } shots[] = {{230.0f, "level_world_2_aisle_counter"}, {292.0f, "level_world_2_aisle_machine"}};
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.golden);
        getLogicManager()->setPaused(false);
        ASSERT_TRUE(runUntil([&] { return waiter.getPosition().x >= shot.x; }, 600));
        // For the picture the clock stands and the room's creatures are away.
        moveTo(795.0f, 595.0f);
        getLogicManager()->setPaused(true);
        hideRoomCreatures(*level());
        frame();
        EXPECT_TRUE(uitest::matchesGolden(screenshot(), shot.golden));
    }
}

TEST_F(LevelScenario, ThePausePanelOverALevelMatchesItsPicture)
{
    ASSERT_NO_FATAL_FAILURE(startAtMenu());
    ASSERT_NE(pauseLevel(6), nullptr);
    frame();
    EXPECT_TRUE(uitest::matchesGolden(screenshot(), "level_pause_panel"));
}

} // namespace
