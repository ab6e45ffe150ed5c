// The step scripts of the four tutorial levels. The hints' current index is
// each script's step; a row waits for its condition, then acts.
#include "engine/core/gameLog.h"
#include "restaurant/level/cHintLayer.h"
#include "restaurant/level/cHints.h"
#include "restaurant/level/cLevel.h"
#include "restaurant/level/cLevelSchedule.h"
#include "restaurant/level/cOrderTable.h"
#include "restaurant/stations/cIceCreamTable.h"

#include <algorithm>

namespace {

bool isMoney(int32_t code)
{
    return isMoneyCode(code);
}

} // namespace

bool cLevel::hasObject(int32_t kind, int32_t number) const
{
    switch (kind) {
    case kindOrderTable: return getOrderTable(number) != nullptr;
    case kindOven: return getOven(number) != nullptr;
    case kindPizzaTable: return getPizzaTable(number) != nullptr;
    default: return getStation(kind) != nullptr;
    }
}

void cLevel::abandonTutorial(const std::string& reason)
{
    gameLog(cNarrowString("Warning: the tutorial script ends early: " + reason));
    m_tutorialStep = nullptr;
    m_clockStopped = false;
    setSeating(true);
    // What the script would have enabled step by step is all clickable now.
    for (cClickTarget* target : m_clickTargets)
        target->setDisabled(false);
}

bool cLevel::canWaitFor(int32_t kind, int32_t number)
{
    if (hasObject(kind, number))
        return true;
    abandonTutorial("the level has no object of kind " + std::to_string(kind) + " number " + std::to_string(number));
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

void cLevel::setStationDisabled(int32_t kind, bool disabled)
{
    setTargetDisabled(getStation(kind), disabled);
}

bool cLevel::isTableDisabled(int32_t table) const
{
    const cOrderTable* orderTable = getOrderTable(table);
    return orderTable && orderTable->isDisabled();
}

int32_t cLevel::getTableEvent(int32_t table) const
{
    const cOrderTable* orderTable = getOrderTable(table);
    return orderTable ? orderTable->getLastEvent() : 0;
}

bool cLevel::handHolds(int32_t kind) const
{
    return getHandItem(0) == kind || getHandItem(1) == kind;
}

bool cLevel::bothHandsHold(int32_t kind) const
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

cClickTarget* cLevel::disabledTargetUnderPointer()
{
    for (cClickTarget* target : m_clickTargets) {
        if (!target->isDisabled())
            continue;
        // The object's own hit test, run as if it were open, then shut again.
        target->setDisabled(false);
        target->setHighlighted(true, false);
        bool under = target->isHovered();
        if (target == m_cast.iceCreamTable.target)
            under = static_cast<cIceCreamTable*>(target)->getLinkedObject() != nullptr;
        target->setDisabled(true);
        target->setHighlighted(false, false);
        if (under)
            return target;
    }
    return nullptr;
}

bool cLevel::refuseTutorialClick()
{
    if (!disabledTargetUnderPointer())
        return false;
    const bool arrowUp = m_hints && m_hints->pulseCurrent();
    showActionText(arrowUp ? "follow_arrow" : "not_yet", getCursorPos() + cPoint(0.0f, -30.0f));
    playSound("sounds/menu/error.ogg");
    return true;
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
        if (canWaitForCustomer(2) && canWaitFor(kindCakeStation, 1) && getCustomerState(2) == customerWaitingFood) {
            setStationDisabled(kindCakeStation, false);
            nextHint();
        }
        break;
    case 2:
        if (canWaitFor(kindCakeStation, 1) && handHolds(itemCake)) {
            setStationDisabled(kindCakeStation, true);
            setTableDisabled(2, false);
            nextHint();
        }
        break;
    case 3:
        if (getCustomerState(2) == customerLeaveHappy)
            setTableDisabled(2, true);
        if (isMoney(getTableEvent(2))) {
            setTableDisabled(2, false);
            nextHint();
        } else if (!isCustomerSeated(2) && getTableEvent(2) == 0) {
            // The customer left without paying: the money this step waits for never comes.
            abandonTutorial("the customer of table 2 left without paying");
        }
        break;
    case 4:
        if (getTableEvent(2) == 0) {
            setSeating(true);
            setTableDisabled(2, true);
            setStationDisabled(kindCakeStation, false);
            nextHint();
        }
        break;
    case 5:
        if (canWaitFor(kindCakeStation, 1) && canWaitFor(kindTrash, 1) && bothHandsHold(itemCake)) {
            setStationDisabled(kindCakeStation, true);
            setStationDisabled(kindTrash, false);
            nextHint();
        }
        break;
    case 6:
        if (getHandItem(0) == 0 && getHandItem(1) == 0) {
            setStationDisabled(kindTrash, true);
            setTableDisabled(3, false);
            hideHint();
            skipHint();
        }
        break;
    case 7:
        if (canWaitForCustomer(3) && isCustomerSeated(3)) {
            showHint();
            if (getCustomerState(3) == customerOrdering) {
                setStationDisabled(kindTrash, false);
                setStationDisabled(kindRefrigerator, false);
                nextHint();
                endTutorial();
            }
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
            showLeadHint(getTableEvent(3) == eventCustomerWaiting);
            if (getCustomerState(3) == customerWaitingFood && canWaitFor(kindPizzaTable, 3)) {
                setTableDisabled(3, true);
                setTargetDisabled(getPizzaTable(3), false);
                nextHint();
            }
        }
        break;
    case 0:
        if (canWaitFor(kindPizzaTable, 3) && canWaitFor(kindOven, 1) && handHolds(itemRawPizza3)) {
            setTargetDisabled(getPizzaTable(3), true);
            setTargetDisabled(getOven(1), false);
            nextHint();
        }
        break;
    case 1:
        if (getHandItem(0) == 0 && getHandItem(1) == 0) {
            setTargetDisabled(getOven(1), true);
            nextHint();
        }
        break;
    case 2:
        if (canWaitFor(kindOven, 1) && getOvenState(1) == 2) {
            setTargetDisabled(getOven(1), false);
            nextHint();
        }
        break;
    case 3:
        if (handHolds(itemPizza3)) {
            setTargetDisabled(getOven(1), true);
            setTableDisabled(3, false);
            nextHint();
        }
        break;
    case 4:
        if (getHandItem(0) == 0 && getHandItem(1) == 0) {
            setSeating(true);
            setTargetDisabled(getOven(1), false);
            setTargetDisabled(getPizzaTable(1), false);
            setStationDisabled(kindTrash, false);
            setTableDisabled(3, true);
            setTableDisabled(4, false);
            nextHint();
        }
        break;
    case 5:
        if (isMoney(getTableEvent(3))) {
            setTableDisabled(3, false);
            nextHint();
        } else if (!isCustomerSeated(3) && getTableEvent(3) == 0) {
            abandonTutorial("the customer of table 3 left without paying");
        }
        break;
    case 6:
        if (getTableEvent(3) == 0) {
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
            showLeadHint(getTableEvent(1) == eventCustomerWaiting);
            if (getCustomerState(1) == customerWaitingFood && canWaitFor(kindCupStation, 1)) {
                setTableDisabled(1, true);
                setStationDisabled(kindCupStation, false);
                nextHint();
            }
        }
        break;
    case 0:
        if (canWaitFor(kindCupStation, 1) && canWaitFor(kindIceCreamTable, 1) && handHolds(itemIceCup)) {
            setStationDisabled(kindCupStation, true);
            setStationDisabled(kindIceCreamTable, false);
            nextHint();
        }
        break;
    case 1:
        if (canWaitFor(kindIceCreamTable, 1) && handHolds(itemIceCream1)) {
            setStationDisabled(kindIceCreamTable, true);
            setTableDisabled(1, false);
            nextHint();
        }
        break;
    case 2:
        if (getHandItem(0) == 0 && getHandItem(1) == 0) {
            setSeating(true);
            setTableDisabled(2, false);
            hideHint();
            skipHint();
        }
        break;
    case 3:
        if (!canWaitFor(kindCoffeeStation, 1))
            break;
        if (canWaitForCustomer(2) && isCustomerSeated(2)) {
            setSeating(false);
            if (getCustomerState(2) == customerWaitingFood) {
                setTableDisabled(2, true);
                setStationDisabled(kindCoffeeStation, false);
                showHint();
            }
        }
        if (m_tutorialStep && getCoffeeWorkState() == 1) {
            setStationDisabled(kindCoffeeStation, true);
            nextHint();
        }
        break;
    case 4:
        if (canWaitFor(kindCoffeeStation, 1) && getCoffeeWorkState() == 0) {
            setStationDisabled(kindCoffeeStation, false);
            nextHint();
        }
        break;
    case 5:
        if (handHolds(itemCoffee)) {
            setStationDisabled(kindCoffeeStation, true);
            setTableDisabled(2, false);
        }
        if (getCustomerState(2) == customerLeaveHappy) {
            setSeating(true);
            setStationDisabled(kindCoffeeStation, false);
            setStationDisabled(kindCupStation, false);
            setStationDisabled(kindIceCreamTable, false);
            setTableDisabled(3, false);
            setTableDisabled(4, false);
            setStationDisabled(kindTrash, false);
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
        if (canWaitFor(kindRefrigerator, 1) && timerDone) {
            setStationDisabled(kindRefrigerator, false);
            nextHint();
        }
        break;
    case 4:
        if (canWaitFor(kindRefrigerator, 1) && canWaitFor(kindCakeStation, 1) && handHolds(itemDrink)) {
            setStationDisabled(kindRefrigerator, true);
            setStationDisabled(kindCakeStation, false);
            nextHint();
        }
        break;
    case 5:
        if (canWaitFor(kindCakeStation, 1) && handHolds(itemCake)) {
            setStationDisabled(kindCakeStation, true);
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
        if (getTableEvent(3) == 0) {
            setTableDisabled(3, true);
            setTableDisabled(4, false);
            nextHint();
        }
        break;
    case 11:
        if (getTableEvent(4) == 0) {
            setTableDisabled(4, true);
            m_tutorialTimer = 4.0f;
            nextHint();
        }
        break;
    case 12:
        if (timerDone) {
            setSeating(true);
            setStationDisabled(kindRefrigerator, false);
            setStationDisabled(kindTrash, false);
            setStationDisabled(kindCakeStation, false);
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
