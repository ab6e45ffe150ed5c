// An open level played on the real engine: the pause panel, presses while the level stands
// still, the closing line, the last coin of the day, and what playing makes on the device.
#include "levelScenario.h"

#include "game/cObjectRegistry.h"
#include "game/cStatistics.h"
#include "restaurant/effects/cFxMessage.h"
#include "restaurant/objects/cItem.h"
#include "screens/cClosingLine.h"
#include "screens/cEscPanel.h"
#include "ui/cTextButton.h"

#include <string>

namespace {

using scenario::LevelScenario;

// Level 5 (no tutorial) entered and started, with a guest at a table.
class OpenLevelScenario : public LevelScenario {
protected:
    bool startWithAGuest()
    {
        placeSave(scenario::savedAtLevel(5, 0));
        placeQuickSettings();
        if (!start() || !runUntil([&] { return m_game->getMainMenu() != nullptr; }, 600) || !enterLevel())
            return false;
        pressPanelButton(state()->getStartPanel()->getButton());
        return runUntil([&] { return !getLogicManager()->isPaused() && seatedGuests() > 0; }, 3000);
    }
    int seatedGuests() const
    {
        int guests = 0;
        for (int32_t n = 1; n <= 6; ++n)
            guests += level()->getOrderTable(n)->getCustomer() != nullptr;
        return guests;
    }
    // The last table that holds a guest, or none.
    cOrderTable* guestsTable() const
    {
        cOrderTable* table = nullptr;
        for (int32_t n = 1; n <= 6; ++n)
            if (level()->getOrderTable(n)->getCustomer())
                table = level()->getOrderTable(n);
        return table;
    }
};

// The pause panel takes every press: neither the status bar's button nor the
// room under it hears one, and its own buttons still do.
TEST_F(OpenLevelScenario, AClickThroughThePausePanelReachesNothingBelow)
{
    ASSERT_TRUE(startWithAGuest());
    cStatusPanel& bar = *state()->getStatusPanel();
    cTextButton* pause = bar.getPauseButton();
    const cPoint middle = pause->getTopLeft() + pause->getSize() / 2.0f;
    clickAt(middle.x, middle.y);
    cEscPanel* panel = bar.getEscPanel();
    ASSERT_TRUE(runUntil([&] { return panel->isVisible() && panel->getStep() == nullptr; }, 600));

    moveTo(middle.x, middle.y);
    pressButton(true);
    EXPECT_FALSE(pause->isPressed()) << "a button under the panel";
    pressButton(false);

    cClickTarget* fridge = level()->getStation(eObjectKind::refrigerator);
    cPoint at;
    ASSERT_TRUE(clickPoint(fridge, at));
    clickAt(at.x, at.y);
    cWaiter* waiter = level()->getWaiter();
    EXPECT_EQ(waiter->getCurrentTarget(), nullptr);
    EXPECT_TRUE(waiter->getQueue().empty()) << "the room under the panel";
    EXPECT_EQ(level()->getHovered(), nullptr);

    pressPanelButton(panel->getCancelButton());
    ASSERT_TRUE(runUntil([&] { return !getLogicManager()->isPaused(); }, 600));
    EXPECT_TRUE(clickTarget(fridge)) << "the room takes clicks again";
    EXPECT_TRUE(waiter->getCurrentTarget() || !waiter->getQueue().empty());
}

// While the level stands still no press reaches its room: during the fade-in
// (no panel is up yet) a click on a station queues nothing, so the waiter
// does not walk once the level starts; nor while the pause panel rises away
// (it takes no press, and the level stands until it is gone), nor during the
// fade-out.
TEST_F(OpenLevelScenario, APressWhileTheLevelStandsStillReachesNoObject)
{
    placeSave(scenario::savedAtLevel(5, 0));
    placeQuickSettings();
    ASSERT_TRUE(start());
    ASSERT_TRUE(runUntil([&] { return m_game->getMainMenu() != nullptr; }, 600));
    cRandom::srand(1);
    m_game->setState(cGame::stateLevel);
    ASSERT_TRUE(runUntil([&] { return level() != nullptr; }, 600));
    cWaiter* waiter = level()->getWaiter();
    const auto idle = [waiter] { return !waiter->getCurrentTarget() && waiter->getQueue().empty(); };
    cPoint at;
    ASSERT_TRUE(clickPoint(level()->getStation(eObjectKind::refrigerator), at));

    clickAt(at.x, at.y);
    ASSERT_TRUE(getLogicManager()->isPaused());
    ASSERT_FALSE(state()->getStartPanel()->isVisible()) << "the level still fades in";
    EXPECT_EQ(level()->getHovered(), nullptr);
    const cStartPanel* startPanel = state()->getStartPanel();
    ASSERT_TRUE(runUntil([&] { return startPanel->isVisible() && startPanel->getStep() == nullptr; }, 600));
    pressPanelButton(startPanel->getButton());
    ASSERT_TRUE(runUntil([&] { return !getLogicManager()->isPaused(); }, 300));
    frame(30);
    EXPECT_TRUE(idle()) << "the waiter does not walk when the level starts";

    cEscPanel* panel = state()->getStatusPanel()->getEscPanel();
    pressKey(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(runUntil([&] { return panel->isVisible() && panel->getStep() == nullptr; }, 600));
    const cPoint menu = panel->getMenuButton()->getPosition();
    clickAt(menu.x, menu.y);
    ASSERT_TRUE(panel->isLeaving());
    clickAt(at.x, at.y);
    EXPECT_TRUE(panel->isVisible()) << "the panel is still on its way";
    EXPECT_TRUE(idle()) << "a press while the pause panel rises";

    ASSERT_TRUE(runUntil([&] { return !panel->isVisible(); }, 600));
    ASSERT_NE(level(), nullptr);
    ASSERT_TRUE(getLogicManager()->isPaused()) << "the level fades out";
    clickAt(at.x, at.y);
    ASSERT_NE(level(), nullptr);
    EXPECT_TRUE(idle()) << "a press during the fade-out";
}

TEST_F(OpenLevelScenario, OnceTheClockIsOutALineSaysWhatTheDayWaitsFor)
{
    ASSERT_TRUE(startWithAGuest());
    cClosingLine* line = state()->getClosingLine();
    ASSERT_NE(line, nullptr);
    frame(2);
    EXPECT_FALSE(line->isVisible()) << "nothing while the restaurant is open";

    level()->expireTime();
    frame(2);
    EXPECT_EQ(line->getWait(), cLevel::closingGuests);
    ASSERT_TRUE(line->isVisible());
    EXPECT_EQ(line->getString().str(), L"Closed: serve the guests still here");
    EXPECT_GT(line->getPosition().y, 520.0f) << "at the foot of the room, clear of the chef at the counter";

    // Unserved, the guests leave angry; then the day ends and the line goes.
    m_frameMs = 1000.0 / 15.0;
    ASSERT_TRUE(runUntil(
        [&] { return state()->getContinuePanel()->isVisible() || state()->getTryAgainPanel()->isVisible(); }, 6000));
    EXPECT_FALSE(line->isVisible());
}

// A goal or expert banner that comes while the restaurant closes stands
// whole at the foot of the room: the closing line waits for it to go, then
// says again what the day waits for.
TEST_F(OpenLevelScenario, ABannerAtClosingIsSeenWholeAndTheClosingLineComesBackAfterIt)
{
    ASSERT_TRUE(startWithAGuest());
    cClosingLine* line = state()->getClosingLine();
    level()->expireTime();
    frame(2);
    ASSERT_TRUE(line->isVisible());
    level()->setScoreToExpert();
    frame();
    ASSERT_EQ(cObjectRegistry<cFxMessage>::instances().size(), 1u);
    int frames = 0, together = 0;
    for (; !cObjectRegistry<cFxMessage>::instances().empty() && frames < 600; ++frames) {
        together += line->isVisible() ? 1 : 0;
        frame();
    }
    EXPECT_GT(frames, 10) << "the banner stood a while";
    EXPECT_EQ(together, 0) << "frames with the banner and the line at once";
    frame();
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->getWait(), cLevel::closingGuests);
}

// The last guest of the day served by a waiter who picked up one dish more: he stands at the
// table when the guest leaves, the dish in his hand where the coin lies. The coin shows over him
// and what he carries, and one click on it takes it and ends the day.
TEST_F(OpenLevelScenario, TheLastCoinOfTheDayShowsOverTheWaiterAndOneClickEndsTheDay)
{
    ASSERT_TRUE(startWithAGuest());
    level()->expireTime();
    frame();
    ASSERT_EQ(seatedGuests(), 1);
    cOrderTable* table = guestsTable();
    ASSERT_NE(table, nullptr);
    cWaiter* waiter = level()->getWaiter();
    const auto holds = [&](eItemKind kind) { return waiter->getHandItem(0) == kind || waiter->getHandItem(1) == kind; };

    m_frameMs = 1000.0 / 15.0;
    bool extra = false;
    for (int i = 0; i < 3000 && !isMoney(table->getItem()->getItemKind()); ++i) {
        const cOffer offer = table->getOffer();
        // With the dish in one hand, something nobody ordered in the other.
        if (waiterIdle() && !extra && offer.what == eOffer::order && holds(offer.kind) && holds(eItemKind::none))
            for (cClickTarget* station : stations())
                if (const cOffer item = station->getOffer();
                    item.what == eOffer::item && !offer.wants(item.kind) && clickTarget(station)) {
                    extra = true;
                    break;
                }
        // Served, he waits where he stands, the extra dish in his hand.
        if (!extra || offer.what == eOffer::order)
            playStep();
        frame();
    }
    ASSERT_TRUE(extra);
    ASSERT_TRUE(isMoney(table->getItem()->getItemKind()));
    ASSERT_TRUE(runUntil([&] { return table->getOffer().what == eOffer::money; }, 60));
    const cPoint stands = waiter->getPosition(), there = table->getStandPoint();
    EXPECT_TRUE(stands.x == there.x && stands.y == there.y) << "he served from where he stands";
    ASSERT_TRUE(waiter->getHandItem(0) != eItemKind::none || waiter->getHandItem(1) != eItemKind::none)
        << "he holds the extra dish";

    const float coin = table->getItem()->getDepth();
    for (int32_t hand = 0; hand < 2; ++hand)
        EXPECT_GT(coin, waiter->getDepth() + waiter->getHandDepthOffset(hand)) << "over what hand " << hand << " holds";
    EXPECT_GT(coin, waiter->getDepth());

    const cPoint at = table->getItemPosition();
    moveTo(at.x, at.y);
    EXPECT_EQ(level()->getHovered(), table) << "the coin points at its table";
    const int32_t cash = getPlayerProfile()->getCash();
    click();
    ASSERT_TRUE(runUntil([&] { return table->getOffer().what == eOffer::nothing; }, 60)) << "taken at once";
    EXPECT_GT(getPlayerProfile()->getCash(), cash);
    ASSERT_TRUE(runUntil(
        [&] { return state()->getContinuePanel()->isVisible() || state()->getTryAgainPanel()->isVisible(); }, 600))
        << "the day ends";
}

// GOAL! once shown stays reached: the guest who walks out angry after
// closing costs money, and the day is still won. The rating that the
// walk-out and the developer's key push under 0 is logged as the bar shows it.
TEST_F(OpenLevelScenario, AGoalShownAsReachedStaysReachedThoughAGuestWalksOutAfterClosing)
{
    ASSERT_TRUE(startWithAGuest());
    ASSERT_TRUE(state()->onDeveloperCode("G"));
    frame(2);
    ASSERT_TRUE(level()->hasReachedGoal()) << "the banner has said so";
    EXPECT_FALSE(level()->hasReachedExpert());
    const int32_t goal = level()->getGoal();
    while (level()->getRating() > -20.0f)
        ASSERT_TRUE(state()->onDeveloperCode("5"));
    level()->expireTime();
    m_frameMs = 1000.0 / 15.0;
    ASSERT_TRUE(runUntil(
        [&] { return state()->getContinuePanel()->isVisible() || state()->getTryAgainPanel()->isVisible(); }, 6000));
    EXPECT_LT(getPlayerProfile()->getCash(), goal) << "the walk-out cost money after the banner";
    EXPECT_TRUE(state()->getContinuePanel()->isVisible()) << "and the day is won all the same";
    EXPECT_FALSE(state()->getTryAgainPanel()->isVisible());
    const std::string log = getStatistics()->levelLogText();
    EXPECT_NE(log.find("min_rating = 0\n"), std::string::npos) << log;

    ASSERT_TRUE(runUntil([&] { return state()->getContinuePanel()->getStep() == nullptr; }, 600));
    pressKey(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateShop; }, 900));
    EXPECT_EQ(getPlayerProfile()->getLevel(), 6) << "the won level is behind the player";
}

// The last coin of the day with both hands full: the waiter cannot take it
// (a coin needs a free hand), and the closing line says what to do; emptied
// at the bin, one click on the coin ends the day.
TEST_F(OpenLevelScenario, WithBothHandsFullTheClosingLineSaysToFreeOneForTheLastCoin)
{
    ASSERT_TRUE(startWithAGuest());
    level()->expireTime();
    frame();
    ASSERT_EQ(seatedGuests(), 1);
    cOrderTable* table = guestsTable();
    ASSERT_NE(table, nullptr);
    cWaiter* waiter = level()->getWaiter();
    m_frameMs = 1000.0 / 15.0;
    for (int i = 0; i < 3000 && !isMoney(table->getItem()->getItemKind()); ++i) {
        playStep();
        frame();
    }
    ASSERT_TRUE(runUntil([&] { return table->getOffer().what == eOffer::money && waiterIdle(); }, 600));
    cClickTarget* fridge = level()->getStation(eObjectKind::refrigerator);
    for (int32_t hand = 0; hand < 2; ++hand) {
        ASSERT_TRUE(runUntil([&] { return waiterIdle(); }, 600));
        ASSERT_TRUE(clickTarget(fridge));
        ASSERT_TRUE(runUntil([&] { return waiter->getHandItem(hand) != eItemKind::none && waiterIdle(); }, 600));
    }
    ASSERT_NE(waiter->getHandItem(0), eItemKind::none);
    ASSERT_NE(waiter->getHandItem(1), eItemKind::none);
    frame();
    cClosingLine* line = state()->getClosingLine();
    EXPECT_EQ(line->getWait(), cLevel::closingHandsFull);
    ASSERT_TRUE(line->isVisible());
    EXPECT_EQ(line->getString().str(), L"Closed: free a hand at the bin for money");
    EXPECT_LT(line->getWidth(), 540.0f) << "the words fit on their 560 wide board";

    const int32_t cash = getPlayerProfile()->getCash();
    ASSERT_TRUE(clickTarget(table));
    ASSERT_TRUE(runUntil([&] { return waiterIdle(); }, 600));
    EXPECT_EQ(table->getOffer().what, eOffer::money) << "full hands take no coin";
    EXPECT_EQ(getPlayerProfile()->getCash(), cash);

    ASSERT_TRUE(clickTarget(level()->getStation(eObjectKind::trash)));
    ASSERT_TRUE(runUntil([&] { return waiter->getHandItem(0) == eItemKind::none && waiterIdle(); }, 600));
    frame();
    EXPECT_EQ(line->getWait(), cLevel::closingMoney);
    EXPECT_EQ(line->getString().str(), L"Closed: collect the money on the tables");
    ASSERT_TRUE(clickTarget(table));
    ASSERT_TRUE(runUntil(
        [&] { return state()->getContinuePanel()->isVisible() || state()->getTryAgainPanel()->isVisible(); }, 600))
        << "the day ends";
    EXPECT_GT(getPlayerProfile()->getCash(), cash);
}

TEST_F(OpenLevelScenario, TheLevelClockStandsStillWhileTheDisplaySwitches)
{
    ASSERT_TRUE(startWithAGuest());
    const float before = level()->getLevelTime();
    altEnter();
    ASSERT_TRUE(getGraphics()->isFullscreen());
    frame(20);
    EXPECT_NEAR(level()->getLevelTime(), before, 0.01f) << "the switch is not play";
    frame(60);
    EXPECT_NEAR(level()->getLevelTime(), before - 0.8f, 0.1f) << "and then the day goes on";
}

// What a level shows while it is played was made while it loaded or at the
// start: no texture, buffer or program is made in the middle of a frame, and
// the driver meets no state it has not drawn with.
TEST_F(OpenLevelScenario, PlayingALevelMakesNothingOnTheDevice)
{
    ASSERT_TRUE(startWithAGuest());
    const platform::GpuWork before = getGraphics()->getGpuWork();
    m_frameMs = 1000.0 / 15.0;
    for (int i = 0; i < 900 && !state()->isLevelOver(); ++i) {
        playStep();
        frame();
    }
    const platform::GpuWork after = getGraphics()->getGpuWork();
    EXPECT_EQ(after.textures, before.textures);
    EXPECT_EQ(after.buffers, before.buffers);
    EXPECT_EQ(after.programs, before.programs);
    EXPECT_EQ(after.drawStates, before.drawStates);
}

} // namespace
