// The step scripts of the four tutorial levels. The hints' current index is
// each script's step; a row waits for its condition, then acts.
#include "engine/log/gameLog.h"
#include "restaurant/characters/cWaiter.h"
#include "restaurant/level/cHintLayer.h"
#include "restaurant/level/cHints.h"
#include "restaurant/level/cLevel.h"
#include "restaurant/level/cLevelSchedule.h"
#include "restaurant/level/cOrderTable.h"
#include "restaurant/stations/cCoffeeStation.h"
#include "restaurant/stations/cIceCreamDispenser.h"
#include "restaurant/stations/cIceCreamTable.h"
#include "restaurant/stations/cOven.h"
#include "restaurant/stations/cPopcornStation.h"
#include "ui/cPicture.h"

#include <algorithm>

namespace {

// An arrow bobs down at an object's top: the object lies this far under its tip.
constexpr float arrowReachTop = 20.0f;
constexpr float arrowReachBottom = 120.0f;
constexpr float arrowReachStep = 10.0f;

// The target lies under the arrow's tip, within its reach.
bool reaches(const cPicture& arrow, const cClickTarget& target)
{
    for (float below = arrowReachTop; below <= arrowReachBottom; below += arrowReachStep)
        if (target.holds(arrow.getPosition() + cPoint(0.0f, below)))
            return true;
    return false;
}

} // namespace

bool cLevel::hasObject(eObjectKind kind, int32_t number) const
{
    switch (kind) {
    case eObjectKind::orderTable: return getOrderTable(number) != nullptr;
    case eObjectKind::oven: return getOven(number) != nullptr;
    case eObjectKind::pizzaTable: return getPizzaTable(number) != nullptr;
    default: return getStation(kind) != nullptr;
    }
}

void cLevel::abandonTutorial(const std::string& reason)
{
    gameLog(cNarrowString("Warning: the tutorial script ends early: " + reason));
    endTutorial();
    setSeating(true);
    // What the script would have enabled step by step is all clickable now.
    for (cClickTarget* target : m_clickTargets)
        target->setDisabled(false);
}

void cLevel::endTutorial()
{
    m_tutorialStep = nullptr;
    m_clockStopped = false;
    rejectRepeats(false);
}

void cLevel::rejectRepeats(bool on)
{
    if (m_cast.waiterObject)
        m_cast.waiterObject->setRejectRepeats(on);
}

bool cLevel::canWaitFor(eObjectKind kind, int32_t number)
{
    if (hasObject(kind, number))
        return true;
    abandonTutorial("the level has no object of kind " + std::to_string(static_cast<int32_t>(kind)) + " number " +
                    std::to_string(number));
    return false;
}

bool cLevel::canWaitForCustomer(int32_t table)
{
    if (isCustomerSeated(table))
        return true;
    const bool lineWaits = m_schedule && !m_schedule->getLine(table - 1).empty();
    if (lineWaits && m_timeLeft > 0.0f)
        return true;
    abandonTutorial("no customer can come to table " + std::to_string(table));
    return false;
}

void cLevel::setTargetDisabled(cClickTarget* target, bool disabled)
{
    if (target)
        target->setDisabled(disabled);
}

void cLevel::setTableDisabled(int32_t table, bool disabled)
{
    setTargetDisabled(getOrderTable(table), disabled);
}

void cLevel::setStationDisabled(eObjectKind kind, bool disabled)
{
    setTargetDisabled(getStation(kind), disabled);
}

bool cLevel::isTableDisabled(int32_t table) const
{
    const cOrderTable* orderTable = getOrderTable(table);
    return orderTable && orderTable->isDisabled();
}

cOffer cLevel::getTableOffer(int32_t table) const
{
    const cOrderTable* orderTable = getOrderTable(table);
    return orderTable ? orderTable->getOffer() : cOffer::nothing();
}

bool cLevel::handHolds(eItemKind kind) const
{
    return getHandItem(0) == kind || getHandItem(1) == kind;
}

bool cLevel::bothHandsHold(eItemKind kind) const
{
    return getHandItem(0) == kind && getHandItem(1) == kind;
}

void cLevel::setSeating(bool on)
{
    if (m_schedule)
        m_schedule->setActive(on);
}

void cLevel::nextHint()
{
    if (m_hints)
        m_hints->nextHint();
}

void cLevel::skipHint()
{
    if (m_hints)
        m_hints->skipHint();
}

void cLevel::showHint()
{
    if (m_hints)
        m_hints->showCurrent();
}

void cLevel::hideHint()
{
    if (m_hints)
        m_hints->hideCurrent();
}

void cLevel::showLeadHint(bool shown)
{
    const cHintLayer* lead = m_hints ? m_hints->getLayer(-1) : nullptr;
    if (!lead)
        return;
    if (shown)
        showHint();
    else if (lead->isVisible())
        hideHint();
}

int32_t cLevel::hintIndex() const
{
    return m_hints ? m_hints->getCurrentIndex() : -1;
}

bool cLevel::isWorking(const cClickTarget& target)
{
    switch (target.getKind()) {
    case eObjectKind::oven: {
        // From the pizza going in to the door opening on it baked.
        const int32_t state = static_cast<const cOven&>(target).getState();
        return state != cOven::stateIdle && state != cOven::statePresenting;
    }
    case eObjectKind::coffeeStation: return static_cast<const cCoffeeStation&>(target).isBrewing();
    case eObjectKind::popcornStation: return static_cast<const cPopcornStation&>(target).isWorking();
    default: return false;
    }
}

bool cLevel::arrowPointsAt(const cClickTarget& target) const
{
    if (!m_hints)
        return false;
    const auto pointsAt = [&target](const cPicture* arrow) {
        return arrow && arrow->isVisible() && reaches(*arrow, target);
    };
    for (int32_t index = -1; index < m_hints->getHintCount(); ++index) {
        const cHintLayer* layer = m_hints->getLayer(index);
        if (layer && layer->isVisible() && (pointsAt(layer->getFirstArrow()) || pointsAt(layer->getSecondArrow())))
            return true;
    }
    return false;
}

bool cLevel::arrowOverShutObject(const cPicture& arrow) const
{
    // The objects at the first point under the tip that any object holds.
    for (float below = arrowReachTop; below <= arrowReachBottom; below += arrowReachStep) {
        const cPoint point = arrow.getPosition() + cPoint(0.0f, below);
        bool held = false;
        for (const cClickTarget* target : m_clickTargets) {
            if (!target->holds(point))
                continue;
            if (!target->isDisabled() || isWorking(*target))
                return false;
            held = true;
        }
        if (held)
            return true;
    }
    return false;
}

// A table's arrow stands beside where its guest stops, over the way the
// guest comes: it waits until the guest has walked in.
bool cLevel::arrowOverArrivingGuest(const cPicture& arrow) const
{
    for (int32_t n = 1; n <= 6; ++n) {
        const cOrderTable* table = getOrderTable(n);
        if (table && isCustomerSeated(n) && getCustomerState(n) == customerAppear && reaches(arrow, *table))
            return true;
    }
    return false;
}

void cLevel::showArrowsOverOpenObjects()
{
    if (!m_hints)
        return;
    // The hint the lesson has reached is the only one that comes in or stays up.
    const cHintLayer* layer = m_hints->getLayer(m_hints->getCurrentIndex());
    if (layer && !layer->isLeaving())
        for (cPicture* arrow : {layer->getFirstArrow(), layer->getSecondArrow()}) {
            if (!arrow)
                continue;
            if (arrowOverShutObject(*arrow) || arrowOverArrivingGuest(*arrow))
                arrow->hide();
            else
                arrow->show();
        }
    // One arrow on an object: the hint's, not the queued object's beside it.
    const auto oneArrow = [this](cClickTarget& target) {
        if ((target.getPointer(0)->isVisible() || target.getPointer(1)->isVisible()) && arrowPointsAt(target))
            target.showPointer(false);
    };
    for (cClickTarget* target : m_clickTargets)
        oneArrow(*target);
    // The ice-cream counter is queued by its covers.
    if (const auto* counter = static_cast<const cIceCreamTable*>(getStation(eObjectKind::iceCreamTable)))
        for (const auto& cover : counter->getDispensers())
            oneArrow(*cover);
}

const char* cLevel::whyShut(const cClickTarget& target)
{
    // A machine at work opens by itself once it is done.
    if (isWorking(target))
        return "not_ready";
    // What the lesson left shut stays shut for the rest of the day.
    if (!m_tutorialStep)
        return "closed_today";
    // The arrows swell to show where to click instead.
    if (m_hints && m_hints->pulseCurrent() && !arrowPointsAt(target))
        return "follow_arrow";
    return "not_yet";
}

void cLevel::refuseShutClick(const cClickTarget& target)
{
    showActionText(whyShut(target), getCursorPos() + cPoint(0.0f, -30.0f));
    playSound("sounds/menu/error.ogg");
}

void cLevel::resumeCheck(float threshold)
{
    if (m_timeLeft <= threshold)
        setSeating(true);
}

void cLevel::tutorialStep1()
{
    m_tutorialTimer = std::max(0.0f, m_tutorialTimer - getFrameDelta());
    switch (hintIndex()) {
    case -1:
        if (canWaitForCustomer(2) && isCustomerSeated(2)) {
            setSeating(false);
            setTableDisabled(2, false);
            nextHint();
        }
        break;
    case 0:
        if (canWaitForCustomer(2) && getCustomerState(2) == customerOrdering) {
            setTableDisabled(2, true);
            nextHint();
        }
        break;
    case 1:
        if (canWaitForCustomer(2) && canWaitFor(eObjectKind::cakeStation, 1) &&
            getCustomerState(2) == customerWaitingFood) {
            setStationDisabled(eObjectKind::cakeStation, false);
            nextHint();
        }
        break;
    case 2:
        if (canWaitFor(eObjectKind::cakeStation, 1) && handHolds(eItemKind::cake)) {
            setStationDisabled(eObjectKind::cakeStation, true);
            setTableDisabled(2, false);
            nextHint();
        }
        break;
    case 3:
        if (getCustomerState(2) == customerLeaveHappy)
            setTableDisabled(2, true);
        if (getTableOffer(2).what == eOffer::money) {
            setTableDisabled(2, false);
            nextHint();
        } else if (!isCustomerSeated(2) && getTableOffer(2).what == eOffer::nothing) {
            // The customer left without paying: the money this step waits for never comes.
            abandonTutorial("the customer of table 2 left without paying");
        }
        break;
    case 4:
        if (getTableOffer(2).what == eOffer::nothing) {
            setSeating(true);
            setTableDisabled(2, true);
            setStationDisabled(eObjectKind::cakeStation, false);
            // The hint asks for two cakes: a second click on the counter is a second trip.
            rejectRepeats(false);
            nextHint();
        }
        break;
    case 5:
        if (canWaitFor(eObjectKind::cakeStation, 1) && canWaitFor(eObjectKind::trash, 1) &&
            bothHandsHold(eItemKind::cake)) {
            setStationDisabled(eObjectKind::cakeStation, true);
            setStationDisabled(eObjectKind::trash, false);
            rejectRepeats(true);
            nextHint();
        }
        break;
    case 6:
        if (getHandItem(0) == eItemKind::none && getHandItem(1) == eItemKind::none) {
            setStationDisabled(eObjectKind::trash, true);
            setTableDisabled(3, false);
            hideHint();
            skipHint();
        }
        break;
    case 7:
        if (canWaitFor(eObjectKind::refrigerator, 1) && canWaitForCustomer(3) && isCustomerSeated(3)) {
            showHint();
            // The held clock brings no other guest: one who leaves unserved ends the lesson.
            if (getCustomerState(3) == customerLeaveAngry) {
                abandonTutorial("the customer of table 3 left unserved");
                break;
            }
            // The lesson lasts until the drink is served.
            if (getCustomerState(3) == customerLeaveHappy) {
                setStationDisabled(eObjectKind::trash, false);
                setStationDisabled(eObjectKind::refrigerator, false);
                setTableDisabled(3, false);
                nextHint();
                endTutorial();
                break;
            }
            // The menu, then the fridge, then the guest with the drink: one arrow at a time.
            const bool ordered = getCustomerState(3) == customerWaitingFood;
            const bool carried = ordered && handHolds(eItemKind::drink);
            setTableDisabled(3, getTableOffer(3) != cOffer::guestWaiting() && !carried);
            setStationDisabled(eObjectKind::refrigerator, !ordered || carried);
        }
        break;
    default: break;
    }
    resumeCheck(8.0f);
}

void cLevel::tutorialStep2()
{
    m_tutorialTimer = std::max(0.0f, m_tutorialTimer - getFrameDelta());
    switch (hintIndex()) {
    case -1:
        if (isTableDisabled(3))
            setTableDisabled(3, false);
        if (canWaitForCustomer(3) && isCustomerSeated(3)) {
            setSeating(false);
            // The order comes first: while the guest waits for the menu, the
            // hint before the first step points at him.
            showLeadHint(getTableOffer(3) == cOffer::guestWaiting());
            if (getCustomerState(3) == customerWaitingFood && canWaitFor(eObjectKind::pizzaTable, 3)) {
                setTableDisabled(3, true);
                setTargetDisabled(getPizzaTable(3), false);
                nextHint();
            }
        }
        break;
    case 0:
        if (canWaitFor(eObjectKind::pizzaTable, 3) && canWaitFor(eObjectKind::oven, 1) &&
            handHolds(eItemKind::rawPizza3)) {
            setTargetDisabled(getPizzaTable(3), true);
            setTargetDisabled(getOven(1), false);
            nextHint();
        }
        break;
    case 1:
        if (getHandItem(0) == eItemKind::none && getHandItem(1) == eItemKind::none) {
            setTargetDisabled(getOven(1), true);
            nextHint();
        }
        break;
    case 2:
        if (canWaitFor(eObjectKind::oven, 1) && getOvenState(1) == 2) {
            setTargetDisabled(getOven(1), false);
            nextHint();
        }
        break;
    case 3:
        if (handHolds(eItemKind::pizza3)) {
            setTargetDisabled(getOven(1), true);
            setTableDisabled(3, false);
            nextHint();
        }
        break;
    case 4:
        if (getHandItem(0) == eItemKind::none && getHandItem(1) == eItemKind::none) {
            setSeating(true);
            setTargetDisabled(getOven(1), false);
            setTargetDisabled(getPizzaTable(1), false);
            setStationDisabled(eObjectKind::trash, false);
            setTableDisabled(3, true);
            setTableDisabled(4, false);
            nextHint();
        }
        break;
    case 5:
        if (getTableOffer(3).what == eOffer::money) {
            setTableDisabled(3, false);
            nextHint();
        } else if (!isCustomerSeated(3) && getTableOffer(3).what == eOffer::nothing) {
            abandonTutorial("the customer of table 3 left without paying");
        }
        break;
    case 6:
        if (getTableOffer(3).what == eOffer::nothing) {
            setTableDisabled(3, true);
            nextHint();
            endTutorial();
        }
        break;
    default: break;
    }
    resumeCheck(5.0f);
}

void cLevel::tutorialStep3()
{
    m_tutorialTimer = std::max(0.0f, m_tutorialTimer - getFrameDelta());
    switch (hintIndex()) {
    case -1:
        if (isTableDisabled(1))
            setTableDisabled(1, false);
        if (canWaitForCustomer(1) && isCustomerSeated(1)) {
            setSeating(false);
            showLeadHint(getTableOffer(1) == cOffer::guestWaiting());
            if (getCustomerState(1) == customerWaitingFood && canWaitFor(eObjectKind::cupStation, 1)) {
                setTableDisabled(1, true);
                setStationDisabled(eObjectKind::cupStation, false);
                nextHint();
            }
        }
        break;
    case 0:
        if (canWaitFor(eObjectKind::cupStation, 1) && canWaitFor(eObjectKind::iceCreamTable, 1) &&
            handHolds(eItemKind::iceCup)) {
            setStationDisabled(eObjectKind::cupStation, true);
            setStationDisabled(eObjectKind::iceCreamTable, false);
            nextHint();
        }
        break;
    case 1:
        if (canWaitFor(eObjectKind::iceCreamTable, 1) && handHolds(eItemKind::iceCream1)) {
            setStationDisabled(eObjectKind::iceCreamTable, true);
            setTableDisabled(1, false);
            nextHint();
        }
        break;
    case 2:
        // The guest eats: nothing to click at table 1 until the money lies there.
        if (getCustomerState(1) == customerLeaveHappy)
            setTableDisabled(1, true);
        if (getTableOffer(1).what == eOffer::money) {
            setTableDisabled(1, false);
            nextHint();
        } else if (!isCustomerSeated(1) && getTableOffer(1).what == eOffer::nothing) {
            abandonTutorial("the customer of table 1 left without paying");
        }
        break;
    case 3:
        // The coffee guest comes once the money is taken: one arrow at a time.
        if (getTableOffer(1).what == eOffer::nothing) {
            setSeating(true);
            nextHint();
        }
        break;
    case 4:
        if (!canWaitFor(eObjectKind::coffeeStation, 1))
            break;
        if (canWaitForCustomer(2) && isCustomerSeated(2)) {
            setSeating(false);
            // The guest's arrow stands only while the menu waits to be taken.
            setTableDisabled(2, getTableOffer(2) != cOffer::guestWaiting());
            if (getCustomerState(2) == customerWaitingFood)
                setStationDisabled(eObjectKind::coffeeStation, false);
        }
        if (m_tutorialStep && getCoffeeWorkState() == 1) {
            setStationDisabled(eObjectKind::coffeeStation, true);
            nextHint();
        }
        break;
    case 5:
        if (canWaitFor(eObjectKind::coffeeStation, 1) && getCoffeeWorkState() == 0) {
            setStationDisabled(eObjectKind::coffeeStation, false);
            nextHint();
        }
        break;
    case 6:
        if (handHolds(eItemKind::coffee)) {
            setStationDisabled(eObjectKind::coffeeStation, true);
            setTableDisabled(2, false);
        }
        if (getCustomerState(2) == customerLeaveHappy) {
            setSeating(true);
            setStationDisabled(eObjectKind::coffeeStation, false);
            setStationDisabled(eObjectKind::cupStation, false);
            setStationDisabled(eObjectKind::iceCreamTable, false);
            setTableDisabled(3, false);
            setTableDisabled(4, false);
            setStationDisabled(eObjectKind::trash, false);
            endTutorial();
            nextHint();
        } else if (!isCustomerSeated(2)) {
            abandonTutorial("the customer of table 2 left unserved");
        }
        break;
    default: break;
    }
    resumeCheck(11.0f);
}

void cLevel::tutorialStep4()
{
    // The clock waits at the end of the level until the lesson is over.
    if (m_timeLeft <= 6.0f)
        m_clockStopped = true;
    m_tutorialTimer = std::max(0.0f, m_tutorialTimer - getFrameDelta());
    const bool timerDone = m_tutorialTimer <= 0.0f;
    switch (hintIndex()) {
    case -1:
        m_tutorialTimer = 4.0f;
        nextHint();
        break;
    case 0:
        if (canWaitForCustomer(3) && canWaitForCustomer(4) && timerDone && isCustomerSeated(3) && isCustomerSeated(4)) {
            setSeating(false);
            setTableDisabled(3, false);
            nextHint();
        }
        break;
    case 1:
        if (canWaitForCustomer(3) && getCustomerState(3) == customerOrdering) {
            setTableDisabled(3, true);
            setTableDisabled(4, false);
            nextHint();
        }
        break;
    case 2:
        if (canWaitForCustomer(4) && getCustomerState(4) == customerOrdering) {
            setTableDisabled(4, true);
            m_tutorialTimer = 4.0f;
            nextHint();
        }
        break;
    case 3:
        if (canWaitFor(eObjectKind::refrigerator, 1) && timerDone) {
            setStationDisabled(eObjectKind::refrigerator, false);
            nextHint();
        }
        break;
    case 4:
        if (canWaitFor(eObjectKind::refrigerator, 1) && canWaitFor(eObjectKind::cakeStation, 1) &&
            handHolds(eItemKind::drink)) {
            setStationDisabled(eObjectKind::refrigerator, true);
            setStationDisabled(eObjectKind::cakeStation, false);
            nextHint();
        }
        break;
    case 5:
        if (canWaitFor(eObjectKind::cakeStation, 1) && handHolds(eItemKind::cake)) {
            setStationDisabled(eObjectKind::cakeStation, true);
            setTableDisabled(3, false);
            nextHint();
        }
        break;
    case 6:
        if (canWaitForCustomer(3) && getCustomerState(3) == customerLeaveHappy) {
            setTableDisabled(3, true);
            setTableDisabled(4, false);
            nextHint();
        }
        break;
    case 7:
        if (canWaitForCustomer(4) && getCustomerState(4) == customerLeaveHappy) {
            setTableDisabled(4, true);
            m_tutorialTimer = 4.0f;
            nextHint();
        }
        break;
    case 8:
        if (timerDone) {
            m_tutorialTimer = 6.0f;
            nextHint();
        }
        break;
    case 9:
        if (timerDone) {
            setTableDisabled(3, false);
            nextHint();
        }
        break;
    case 10:
        if (getTableOffer(3).what == eOffer::nothing) {
            setTableDisabled(3, true);
            setTableDisabled(4, false);
            nextHint();
        }
        break;
    case 11:
        if (getTableOffer(4).what == eOffer::nothing) {
            setTableDisabled(4, true);
            m_tutorialTimer = 4.0f;
            nextHint();
        }
        break;
    case 12:
        if (timerDone) {
            setSeating(true);
            setStationDisabled(eObjectKind::refrigerator, false);
            setStationDisabled(eObjectKind::trash, false);
            setStationDisabled(eObjectKind::cakeStation, false);
            setTableDisabled(2, false);
            setTableDisabled(5, false);
            endTutorial();
            nextHint();
            m_clockStopped = false;
            setSeating(true);
        }
        break;
    default: break;
    }
    if (!m_clockStopped)
        resumeCheck(6.0f);
}
