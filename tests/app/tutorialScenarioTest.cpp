// The tutorials as a player meets them with the mouse: a click on something
// a lesson keeps shut is not taken, and the player is told why: a word at
// the pointer, and the arrows of the hint on the screen swell.
#include "levelScenario.h"

#include "game/cObjectRegistry.h"
#include "restaurant/effects/cFxActionText.h"
#include "restaurant/level/cHintLayer.h"
#include "restaurant/level/cHints.h"
#include "restaurant/objects/cItem.h"
#include "restaurant/stations/cOven.h"
#include "ui/cPicture.h"

#include <algorithm>
#include <cmath>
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
    // The first guest sits at table 3: the hint before the first step points at him.
    ASSERT_TRUE(runUntil([&] { return table3->getOffer() == cOffer::guestWaiting(); }, 900));
    const cHintLayer* lead = lvl->getHints()->getLayer(-1);
    ASSERT_NE(lead, nullptr);
    ASSERT_TRUE(runUntil([&] { return lead->isVisible() && lead->isFinished(); }, 120));
    ASSERT_NE(lead->getFirstArrow(), nullptr);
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

} // namespace
