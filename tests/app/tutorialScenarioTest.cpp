// The tutorials as a player meets them with the mouse: a click on something
// a lesson keeps shut is not taken, and the player is told why: a word at
// the pointer, and the arrows of the hint on the screen swell.
#include "levelScenario.h"

#include "game/cObjectRegistry.h"
#include "restaurant/characters/cCustomer.h"
#include "restaurant/effects/cFxActionText.h"
#include "restaurant/level/cHintLayer.h"
#include "restaurant/level/cHints.h"
#include "restaurant/objects/cItem.h"
#include "restaurant/stations/cOven.h"
#include "ui/cPicture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

class TutorialScenario : public scenario::LevelScenario {
protected:
    // Tutorial level n entered from the menu, its start panel sent away.
    void startTutorial(int32_t n)
    {
        startAtMenu();
        getPlayerProfile()->setLevel(n);
        ASSERT_TRUE(enterLevel());
        ASSERT_NE(level()->getTutorialStep(), nullptr);
        pressPanelButton(state()->getStartPanel()->getButton());
        ASSERT_TRUE(runUntil([&] { return !getLogicManager()->isPaused(); }, 300));
    }
    static std::vector<std::string> words()
    {
        std::vector<std::string> out;
        for (const cFxActionText* text : cObjectRegistry<cFxActionText>::instances())
            out.push_back(text->getString().toNarrow().str());
        return out;
    }
    // Clicks inside a shut object's outline; false when it is not shut.
    bool clickShut(cClickTarget* target)
    {
        cPoint at;
        if (!target || !target->isDisabled() || !clickPoint(target, at))
            return false;
        moveTo(at.x, at.y);
        EXPECT_EQ(level()->getHovered(), nullptr) << "a shut object never lights up";
        click();
        return true;
    }
    bool waiterSent() const
    {
        const cWaiter* waiter = level()->getWaiter();
        return waiter->getCurrentTarget() || !waiter->getQueue().empty();
    }
    // Whether an arrow of a hint on the screen bobs over the object, its tip
    // 20 to 120 above a point of it.
    bool arrowOver(const cClickTarget& target) const
    {
        const cHints& hints = *level()->getHints();
        for (int32_t k = -1; k < hints.getHintCount(); ++k)
            if (const cHintLayer* layer = hints.getLayer(k); layer && layer->isVisible())
                for (const cPicture* arrow : {layer->getFirstArrow(), layer->getSecondArrow()})
                    for (float below = 20.0f; arrow && arrow->isVisible() && below <= 120.0f; below += 10.0f)
                        if (target.holds(arrow->getPosition() + cPoint(0.0f, below)))
                            return true;
        return false;
    }
    int32_t guestState(int32_t table) const
    {
        const cCustomer* guest = level()->getOrderTable(table)->getCustomer();
        return guest ? guest->getState() : -1;
    }
    bool holding(eItemKind kind, int hands) const
    {
        const cWaiter* waiter = level()->getWaiter();
        return (waiter->getHandItem(0) == kind) + (waiter->getHandItem(1) == kind) >= hands;
    }
    // A player who clicks what the lesson's arrow points at whenever the
    // waiter has nothing to do, until done() holds; false if it never did.
    bool followArrowsUntil(const std::function<bool()>& done, int maxFrames)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            if (!waiterSent())
                for (cClickTarget* target : level()->getClickTargets())
                    if (!target->isDisabled() && arrowOver(*target) && clickTarget(target))
                        break;
            frame();
        }
        return done();
    }
    // The largest arrow scale of the hints on the screen over the next frames.
    float arrowSwell(int frames)
    {
        float largest = 0.0f;
        for (int i = 0; i < frames; ++i) {
            frame();
            const cHints& hints = *level()->getHints();
            for (int32_t k = -1; k < hints.getHintCount(); ++k)
                if (const cHintLayer* layer = hints.getLayer(k); layer && layer->isVisible())
                    for (const cPicture* arrow : {layer->getFirstArrow(), layer->getSecondArrow()})
                        if (arrow)
                            largest = std::max(largest, arrow->getScale().x);
        }
        return largest;
    }
};

TEST_F(TutorialScenario, TheSecondLessonSaysWhyItsShutObjectsAreNotTaken)
{
    startTutorial(2);
    cLevel* lvl = level();
    cOrderTable* table3 = lvl->getOrderTable(3);
    // The first guest sits at table 3: the hint before the first step points at him
    // once he has walked in.
    ASSERT_TRUE(runUntil([&] { return table3->getOffer() == cOffer::guestWaiting(); }, 900));
    const cHintLayer* lead = lvl->getHints()->getLayer(-1);
    ASSERT_NE(lead, nullptr);
    ASSERT_NE(lead->getFirstArrow(), nullptr);
    ASSERT_TRUE(
        runUntil([&] { return lead->isVisible() && lead->isFinished() && lead->getFirstArrow()->isVisible(); }, 120));
    EXPECT_FLOAT_EQ(arrowSwell(1), 1.0f);

    // The oven, the cake counter and another table wait for later steps.
    for (cClickTarget* shut : {lvl->getOven(1), lvl->getStation(eObjectKind::cakeStation),
                               static_cast<cClickTarget*>(lvl->getOrderTable(4))}) {
        SCOPED_TRACE(static_cast<int32_t>(shut->getKind()));
        ASSERT_TRUE(clickShut(shut));
        EXPECT_FALSE(waiterSent()) << "the waiter stays";
        EXPECT_EQ(words(), std::vector<std::string>{"Follow the arrow!"});
        EXPECT_GT(arrowSwell(20), 1.2f) << "the arrow swells";
        // The word goes; the arrow settles.
        ASSERT_TRUE(runUntil([] { return cObjectRegistry<cFxActionText>::instances().empty(); }, 300));
        EXPECT_FLOAT_EQ(arrowSwell(1), 1.0f);
    }
    // A click on the floor is no refusal: nothing is said.
    moveTo(400.0f, 560.0f);
    click();
    EXPECT_TRUE(words().empty());

    // The arrowed guest is taken as before.
    ASSERT_TRUE(clickTarget(table3));
    EXPECT_TRUE(waiterSent());
    EXPECT_TRUE(words().empty());
}

TEST_F(TutorialScenario, ALessonWithNoHintUpStillSaysNotYet)
{
    // Before the first guest of the first lesson sits, no hint is up yet.
    startTutorial(1);
    cLevel* lvl = level();
    ASSERT_EQ(lvl->getHints()->getCurrentIndex(), -1);
    ASSERT_TRUE(clickShut(lvl->getStation(eObjectKind::refrigerator)));
    EXPECT_FALSE(waiterSent());
    EXPECT_EQ(words(), std::vector<std::string>{"Not yet!"});
}

TEST_F(TutorialScenario, TheSecondLessonsArrowGoesWhereThePizzaGoes)
{
    startTutorial(2);
    cLevel* lvl = level();
    const cWaiter* waiter = lvl->getWaiter();
    cOrderTable* table3 = lvl->getOrderTable(3);
    auto* oven = static_cast<cOven*>(lvl->getOven(1));
    // The one arrow on the screen, over where a click on the object goes.
    const auto arrowOver = [&](cClickTarget& object) {
        cPoint at;
        const cHintLayer* layer = lvl->getHints()->getLayer(lvl->getHints()->getCurrentIndex());
        if (!layer || !layer->isVisible() || !layer->isFinished() || !layer->getFirstArrow() || layer->getSecondArrow())
            return false;
        return clickPoint(&object, at) && std::abs(layer->getFirstArrow()->getPosition().x - at.x) < 40.0f;
    };
    ASSERT_TRUE(runUntil([&] { return table3->getOffer() == cOffer::guestWaiting(); }, 900));
    ASSERT_TRUE(runUntil([&] { return clickTarget(table3); }, 300));
    ASSERT_TRUE(runUntil([&] { return arrowOver(*lvl->getPizzaTable(3)); }, 900));
    ASSERT_TRUE(clickTarget(lvl->getPizzaTable(3)));
    ASSERT_TRUE(runUntil([&] { return arrowOver(*oven); }, 900));
    ASSERT_TRUE(clickTarget(oven));

    // Baked, the pizza waits in the oven's door, not beside it where the
    // waiter stands: there it looked as if he held it already.
    ASSERT_TRUE(runUntil([&] { return oven->getOffer().what == eOffer::item && arrowOver(*oven); }, 1200));
    EXPECT_EQ(waiter->getHandItem(0), eItemKind::none);
    EXPECT_EQ(waiter->getHandItem(1), eItemKind::none);
    const cItem& pizza = *oven->getItem();
    ASSERT_TRUE(pizza.isVisible());
    const float waiterRight = waiter->getPosition().x + waiter->getSize().x / 2.0f;
    EXPECT_GE(pizza.getPosition().x - pizza.getSize().x / 2.0f, waiterRight) << "the pizza lies over the waiter";

    // Taken out, the arrow goes to the guest who wants it, and that click is taken.
    ASSERT_TRUE(clickTarget(oven));
    ASSERT_TRUE(runUntil([&] { return waiter->getHandItem(0) != eItemKind::none; }, 600));
    ASSERT_TRUE(runUntil([&] { return arrowOver(*table3); }, 600));
    ASSERT_TRUE(clickTarget(table3));
    EXPECT_TRUE(runUntil([&] { return table3->getOffer().what == eOffer::money; }, 900)) << "the guest was served";
}

// "Take two cakes": a second click on the cake counter while the waiter
// still walks to it is a second trip, as the hint asks, not a lost click.
TEST_F(TutorialScenario, TwoClicksOnTheCakeCounterGiveTwoCakesInTheFirstLesson)
{
    startTutorial(1);
    cLevel* lvl = level();
    const cWaiter* waiter = lvl->getWaiter();
    cClickTarget* cakes = lvl->getStation(eObjectKind::cakeStation);
    ASSERT_TRUE(followArrowsUntil([&] { return lvl->getHints()->getCurrentIndex() == 5 && !waiterSent(); }, 6000));
    ASSERT_FALSE(cakes->isDisabled());
    ASSERT_TRUE(clickTarget(cakes));
    frame(30);
    ASSERT_EQ(waiter->getCurrentTarget(), cakes) << "still on the way";
    ASSERT_TRUE(clickTarget(cakes));
    EXPECT_TRUE(runUntil([&] { return holding(eItemKind::cake, 2); }, 900)) << "two trips, two cakes";
    EXPECT_TRUE(runUntil([&] { return lvl->getHints()->getCurrentIndex() == 6; }, 10)) << "on to the trash";
}

// The first lesson's last step lasts until the drink is served: once the
// guest has ordered the arrow stands over the fridge, with the drink in hand
// over the guest again, and the day's clock waits all along.
TEST_F(TutorialScenario, TheFirstLessonLeadsToTheFridgeAndBackUntilTheDrinkIsServed)
{
    startTutorial(1);
    cLevel* lvl = level();
    cOrderTable* table3 = lvl->getOrderTable(3);
    cClickTarget* fridge = lvl->getStation(eObjectKind::refrigerator);
    ASSERT_TRUE(followArrowsUntil(
        [&] { return lvl->getHints()->getCurrentIndex() == 7 && table3->getOffer() == cOffer::guestWaiting(); }, 6000));
    const float clock = lvl->getLevelTime();
    // Arrows show once their hint has come in.
    const auto arrowOnlyAt = [&](const cClickTarget* at) {
        return runUntil(
            [&] { return arrowOver(*at) && !arrowOver(at == fridge ? *table3 : *fridge) && !at->isDisabled(); }, 120);
    };
    EXPECT_TRUE(arrowOnlyAt(table3)) << "the menu first";
    EXPECT_TRUE(fridge->isDisabled());
    ASSERT_TRUE(clickTarget(table3));
    ASSERT_TRUE(runUntil([&] { return guestState(3) == customerWaitingFood; }, 900));
    EXPECT_TRUE(arrowOnlyAt(fridge)) << "ordered: the drink comes from the fridge";
    EXPECT_TRUE(table3->isDisabled());
    EXPECT_NE(lvl->getTutorialStep(), nullptr);
    ASSERT_TRUE(clickTarget(fridge));
    ASSERT_TRUE(runUntil([&] { return holding(eItemKind::drink, 1); }, 900));
    EXPECT_TRUE(arrowOnlyAt(table3)) << "the drink in hand: back to the guest";
    EXPECT_TRUE(fridge->isDisabled());
    EXPECT_NE(lvl->getTutorialStep(), nullptr);
    EXPECT_FLOAT_EQ(lvl->getLevelTime(), clock) << "the day waits for the lesson";
    ASSERT_TRUE(clickTarget(table3));
    ASSERT_TRUE(runUntil([&] { return lvl->getTutorialStep() == nullptr; }, 900)) << "served, the lesson ends";
    EXPECT_EQ(guestState(3), customerLeaveHappy);
    EXPECT_FALSE(fridge->isDisabled());
    EXPECT_TRUE(runUntil([&] { return lvl->getLevelTime() < clock; }, 120)) << "and the day begins";
}

} // namespace
