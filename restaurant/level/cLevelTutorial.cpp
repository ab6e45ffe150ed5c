/*
 * Runs a tutorial lesson as a table of steps. The step is the hints' current index plus one. Each
 * frame, update picks that row and runRow either hands it to a special function or checks the
 * row's guests, objects and waits, then applies its seating, switches, repeat rule, timer and hint
 * move. A step whose condition cannot happen calls abandon, which ends the lesson, brings seating
 * back and opens every click target. The rest decides which hint arrows and object pointers show,
 * and which refusal key a click on a shut object gets. Only m_timer and m_running are kept here;
 * the step position lives in the hints object.
 */
#include "restaurant/level/cLevelTutorial.h"

#include "engine/log/gameLog.h"
#include "restaurant/level/cHintLayer.h"
#include "restaurant/level/cHints.h"
#include "restaurant/level/cLevelSchedule.h"
#include "restaurant/level/cOrderTable.h"
#include "restaurant/level/cTutorialHost.h"
#include "restaurant/stations/cCoffeeStation.h"
#include "restaurant/stations/cIceCreamDispenser.h"
#include "restaurant/stations/cIceCreamTable.h"
#include "restaurant/stations/cOven.h"
#include "restaurant/stations/cPopcornStation.h"
#include "ui/cPicture.h"

#include <algorithm>
#include <vector>

// An object of the level by kind and number (stations are number 1).
struct cLessonObject {
    eObjectKind kind;
    int32_t number = 1;
};

// A condition a step waits for.
struct cLessonWait {
    // Each kind reads the other two fields its own way: at is a table or oven number (0 where
    // unused), and value is a state, or an item or offer kind stored as an integer.
    enum class eWhat { seated, guestState, holds, holdsTwo, handsEmpty, offer, ovenState, coffeeState, timerDone };
    eWhat what;
    int32_t at = 0;
    int32_t value = 0;
};

// One step: what must be able to come (else the lesson ends), what it waits
// for, and then, in this order, the seating, the objects opened or shut, the
// waiter's repeats, the lesson's timer and the hint's move. A step that is no
// such row names the function that runs it.
struct cLessonRow {
    struct cSwitch {
        cLessonObject object;
        bool open;
    };
    // keep leaves the level's current setting as it is; on and off set it.
    enum class eSet { keep, on, off };
    // next advances the hint, hideAndSkip hides the current hint and skips one, and nextAndEnd
    // advances and then stops the lesson.
    enum class eThen { next, hideAndSkip, nextAndEnd };

    // Tables whose customer must be seated or still able to come. They are checked before the
    // waits, so an impossible guest ends the lesson instead of stalling the step forever.
    std::vector<int32_t> guests = {};
    std::vector<cLessonObject> objects = {};
    std::vector<cLessonWait> waits = {};
    eSet seating = eSet::keep;
    std::vector<cSwitch> switches = {};
    eSet repeats = eSet::keep;
    // Only a positive value restarts the lesson timer; 0 leaves a running countdown alone.
    float timer = 0.0f;
    eThen then = eThen::next;
    // When set, runRow calls only this and ignores every other field, so the function must call
    // nextHint itself.
    void (*special)(cLevelTutorial&) = nullptr;
};

namespace {

using eWhat = cLessonWait::eWhat;
using eSet = cLessonRow::eSet;
using eThen = cLessonRow::eThen;

constexpr cLessonObject table(int32_t n)
{
    return {eObjectKind::orderTable, n};
}
constexpr cLessonObject oven(int32_t n)
{
    return {eObjectKind::oven, n};
}
constexpr cLessonObject pizzaTable(int32_t n)
{
    return {eObjectKind::pizzaTable, n};
}
constexpr cLessonObject cakes{eObjectKind::cakeStation, 1};
constexpr cLessonObject trash{eObjectKind::trash, 1};
constexpr cLessonObject fridge{eObjectKind::refrigerator, 1};
constexpr cLessonObject cups{eObjectKind::cupStation, 1};
constexpr cLessonObject iceCream{eObjectKind::iceCreamTable, 1};
constexpr cLessonObject coffee{eObjectKind::coffeeStation, 1};

cLessonRow::cSwitch open(cLessonObject object)
{
    return {object, true};
}
cLessonRow::cSwitch shut(cLessonObject object)
{
    return {object, false};
}
cLessonWait seated(int32_t table)
{
    return {eWhat::seated, table, 0};
}
cLessonWait guestState(int32_t table, eCustomerState state)
{
    return {eWhat::guestState, table, state};
}
cLessonWait holds(eItemKind kind)
{
    return {eWhat::holds, 0, static_cast<int32_t>(kind)};
}
cLessonWait offer(int32_t table, eOffer what)
{
    return {eWhat::offer, table, static_cast<int32_t>(what)};
}
cLessonWait holdsTwo(eItemKind kind)
{
    return {eWhat::holdsTwo, 0, static_cast<int32_t>(kind)};
}
cLessonWait ovenState(int32_t n, int32_t state)
{
    return {eWhat::ovenState, n, state};
}
cLessonWait coffeeState(int32_t state)
{
    return {eWhat::coffeeState, 0, state};
}
const cLessonWait handsEmpty{eWhat::handsEmpty, 0, 0};
const cLessonWait timerDone{eWhat::timerDone, 0, 0};

// A row carrying nothing but the function, for steps too irregular for the table fields.
cLessonRow special(void (*run)(cLevelTutorial&))
{
    cLessonRow row;
    row.special = run;
    return row;
}

// An arrow bobs down at an object's top: the object lies this far under its tip.
constexpr float arrowReachTop = 20.0f;
// With a top of 20, a bottom of 120 and a step of 10, reaches and arrowOverShutObject test 11
// points under the tip: 20, 30, …, 120.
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

// The seating comes back once the day's time is down to this, whatever the lesson waits for.
constexpr float seatingBackAt[] = {8.0f, 5.0f, 11.0f, 6.0f};

} // namespace

// The rows are built once, on the first call. The lesson number is clamped, so 0 reads as lesson 1
// and 7 as lesson 4.
const std::vector<cLessonRow>& cLevelTutorial::lessonRows(int32_t lesson)
{
    // rows[0] belongs to the hint before the first step (index -1). Here it holds seating off
    // until table 2's guest sits, then opens that table for the menu.
    static const std::vector<cLessonRow> first = {
        {.guests = {2}, .waits = {seated(2)}, .seating = eSet::off, .switches = {open(table(2))}},
        {.guests = {2}, .waits = {guestState(2, customerOrdering)}, .switches = {shut(table(2))}},
        {.guests = {2}, .objects = {cakes}, .waits = {guestState(2, customerWaitingFood)}, .switches = {open(cakes)}},
        {.objects = {cakes}, .waits = {holds(eItemKind::cake)}, .switches = {shut(cakes), open(table(2))}},
        special([](cLevelTutorial& lesson) { lesson.waitForMoney(2, true); }),
        // The hint asks for two cakes: a second click on the counter is a second trip.
        {.waits = {offer(2, eOffer::nothing)},
         .seating = eSet::on,
         .switches = {shut(table(2)), open(cakes)},
         .repeats = eSet::off},
        {.objects = {cakes, trash},
         .waits = {holdsTwo(eItemKind::cake)},
         .switches = {shut(cakes), open(trash)},
         .repeats = eSet::on},
        {.waits = {handsEmpty}, .switches = {shut(trash), open(table(3))}, .then = eThen::hideAndSkip},
        special([](cLevelTutorial& lesson) { lesson.serveDrink(); }),
    };
    // Starts at the pizza table: raw pizza 3 goes into oven 1, the oven reaching state 2 opens it
    // again, and the baked pizza goes to table 3.
    static const std::vector<cLessonRow> second = {
        special([](cLevelTutorial& lesson) { lesson.leadToOrder(3, pizzaTable(3)); }),
        {.objects = {pizzaTable(3), oven(1)},
         .waits = {holds(eItemKind::rawPizza3)},
         .switches = {shut(pizzaTable(3)), open(oven(1))}},
        {.waits = {handsEmpty}, .switches = {shut(oven(1))}},
        {.objects = {oven(1)}, .waits = {ovenState(1, 2)}, .switches = {open(oven(1))}},
        {.waits = {holds(eItemKind::pizza3)}, .switches = {shut(oven(1)), open(table(3))}},
        {.waits = {handsEmpty},
         .seating = eSet::on,
         .switches = {open(oven(1)), open(pizzaTable(1)), open(trash), shut(table(3)), open(table(4))}},
        special([](cLevelTutorial& lesson) { lesson.waitForMoney(3, false); }),
        {.waits = {offer(3, eOffer::nothing)}, .switches = {shut(table(3))}, .then = eThen::nextAndEnd},
    };
    // Ice cream for table 1 from the cup station, then coffee for table 2, led by brewCoffee and
    // serveCoffee.
    static const std::vector<cLessonRow> third = {
        special([](cLevelTutorial& lesson) { lesson.leadToOrder(1, cups); }),
        {.objects = {cups, iceCream}, .waits = {holds(eItemKind::iceCup)}, .switches = {shut(cups), open(iceCream)}},
        {.objects = {iceCream}, .waits = {holds(eItemKind::iceCream1)}, .switches = {shut(iceCream), open(table(1))}},
        // The guest eats: nothing to click at table 1 until the money lies there.
        special([](cLevelTutorial& lesson) { lesson.waitForMoney(1, true); }),
        // The coffee guest comes once the money is taken: one arrow at a time.
        {.waits = {offer(1, eOffer::nothing)}, .seating = eSet::on},
        special([](cLevelTutorial& lesson) { lesson.brewCoffee(); }),
        {.objects = {coffee}, .waits = {coffeeState(0)}, .switches = {open(coffee)}},
        special([](cLevelTutorial& lesson) { lesson.serveCoffee(); }),
    };
    // The first row has no waits, so it passes on its first frame and only starts a 4-second
    // timer. The next row needs that timer to run out and both guests to be seated.
    static const std::vector<cLessonRow> fourth = {
        {.timer = 4.0f},
        {.guests = {3, 4},
         .waits = {timerDone, seated(3), seated(4)},
         .seating = eSet::off,
         .switches = {open(table(3))}},
        {.guests = {3}, .waits = {guestState(3, customerOrdering)}, .switches = {shut(table(3)), open(table(4))}},
        {.guests = {4}, .waits = {guestState(4, customerOrdering)}, .switches = {shut(table(4))}, .timer = 4.0f},
        {.objects = {fridge}, .waits = {timerDone}, .switches = {open(fridge)}},
        {.objects = {fridge, cakes}, .waits = {holds(eItemKind::drink)}, .switches = {shut(fridge), open(cakes)}},
        {.objects = {cakes}, .waits = {holds(eItemKind::cake)}, .switches = {shut(cakes), open(table(3))}},
        {.guests = {3}, .waits = {guestState(3, customerLeaveHappy)}, .switches = {shut(table(3)), open(table(4))}},
        {.guests = {4}, .waits = {guestState(4, customerLeaveHappy)}, .switches = {shut(table(4))}, .timer = 4.0f},
        {.waits = {timerDone}, .timer = 6.0f},
        {.waits = {timerDone}, .switches = {open(table(3))}},
        {.waits = {offer(3, eOffer::nothing)}, .switches = {shut(table(3)), open(table(4))}},
        {.waits = {offer(4, eOffer::nothing)}, .switches = {shut(table(4))}, .timer = 4.0f},
        {.waits = {timerDone},
         .seating = eSet::on,
         .switches = {open(fridge), open(trash), open(cakes), open(table(2)), open(table(5))},
         .then = eThen::nextAndEnd},
    };
    // lessons[0] is lesson 1; the clamp keeps the index within 0..3.
    static const std::vector<cLessonRow>* const lessons[] = {&first, &second, &third, &fourth};
    return *lessons[std::clamp(lesson, 1, 4) - 1];
}

cLevelTutorial::cLevelTutorial(cTutorialHost& level, cHints& hints, int32_t lesson)
    : m_level(level),
      m_hints(hints),
      m_lesson(std::clamp(lesson, 1, 4))
{
    // Repeats are refused from the start. end() is what allows them again.
    m_level.rejectRepeats(true);
    for (cClickTarget* each : m_level.getClickTargets())
        each->setDisabled(true);
}

void cLevelTutorial::update(float frameDelta)
{
    if (!m_running)
        return;
    // Clamped at zero, so a timerDone wait stays met once reached and the timer never goes
    // negative.
    m_timer = std::max(0.0f, m_timer - frameDelta);
    const std::vector<cLessonRow>& rows = lessonRows(m_lesson);
    // Hint index -1 maps to rows[0]. Each nextHint moves the lesson on to the following row.
    const int32_t step = m_hints.getCurrentIndex() + 1;
    // Past the last row no step runs. Because update returns early once m_running is false, lesson
    // 4 reaches the seating fallback below only on the frame its last row ends it. Lessons 1 to 3
    // reopen seating when time falls to seatingBackAt, for example 11 in lesson 3, even in the
    // middle of a step.
    if (step >= 0 && step < static_cast<int32_t>(rows.size()))
        runRow(rows[static_cast<size_t>(step)]);
    // The last lesson holds the day's end until it is over.
    if ((m_lesson != 4 || !m_running) && m_level.getLevelTime() <= seatingBackAt[m_lesson - 1])
        m_level.setSeating(true);
}

// A row's actions run only on the frame all its checks pass. The hint then moves on, so in
// practice each row acts once.
void cLevelTutorial::runRow(const cLessonRow& row)
{
    if (row.special) {
        row.special(*this);
        return;
    }
    for (int32_t guest : row.guests)
        if (!canWaitForCustomer(guest))
            return;
    for (const cLessonObject& object : row.objects)
        if (!canWaitFor(object))
            return;
    for (const cLessonWait& wait : row.waits)
        if (!isMet(wait))
            return;
    // Seating, switches, repeat rule and timer are applied in this order, before the hint moves.
    if (row.seating != eSet::keep)
        m_level.setSeating(row.seating == eSet::on);
    for (const cLessonRow::cSwitch& each : row.switches)
        setDisabled(each.object, !each.open);
    if (row.repeats != eSet::keep)
        m_level.rejectRepeats(row.repeats == eSet::on);
    if (row.timer > 0.0f)
        m_timer = row.timer;
    switch (row.then) {
    case eThen::next: m_hints.nextHint(); break;
    case eThen::hideAndSkip:
        m_hints.hideCurrent();
        m_hints.skipHint();
        break;
    case eThen::nextAndEnd:
        m_hints.nextHint();
        // nextHint comes first, so the final hint is shown before the lesson stops running.
        end();
        break;
    }
}

bool cLevelTutorial::isMet(const cLessonWait& wait) const
{
    switch (wait.what) {
    case eWhat::seated: return m_level.isCustomerSeated(wait.at);
    // The customer state is compared as a plain integer with the stored value.
    case eWhat::guestState: return m_level.getCustomerState(wait.at) == wait.value;
    case eWhat::holds: return handHolds(static_cast<eItemKind>(wait.value));
    // Both hands must hold the kind: one cake in each for the two-cake trip.
    case eWhat::holdsTwo:
        return m_level.getHandItem(0) == static_cast<eItemKind>(wait.value) &&
               m_level.getHandItem(1) == static_cast<eItemKind>(wait.value);
    case eWhat::handsEmpty:
        return m_level.getHandItem(0) == eItemKind::none && m_level.getHandItem(1) == eItemKind::none;
    // Only the offer's kind is compared, not the items it names. A missing table reads as nothing,
    // which meets an offer(…, nothing) wait.
    case eWhat::offer: return tableOffer(wait.at).what == static_cast<eOffer>(wait.value);
    case eWhat::ovenState: return m_level.getOvenState(wait.at) == wait.value;
    case eWhat::coffeeState: return m_level.getCoffeeWorkState() == wait.value;
    case eWhat::timerDone: return m_timer <= 0.0f;
    }
    // Reached only if an eWhat value outside the listed cases comes in.
    return false;
}

// The log message gives the object kind as its integer value, together with its number.
bool cLevelTutorial::canWaitFor(const cLessonObject& object)
{
    if (m_level.hasObject(object.kind, object.number))
        return true;
    abandon("the level has no object of kind " + std::to_string(static_cast<int32_t>(object.kind)) + " number " +
            std::to_string(object.number));
    return false;
}

bool cLevelTutorial::canWaitForCustomer(int32_t table)
{
    if (m_level.isCustomerSeated(table))
        return true;
    const cLevelSchedule* schedule = m_level.getSchedule();
    const bool lineWaits = schedule && !schedule->getLine(table - 1).empty();
    if (lineWaits && m_level.getLevelTime() > 0.0f)
        return true;
    abandon("no customer can come to table " + std::to_string(table));
    return false;
}

// Besides ending the lesson, this undoes what the lesson held: seating is turned back on and every
// target is opened.
void cLevelTutorial::abandon(const std::string& reason)
{
    gameLog(cNarrowString("Warning: the tutorial script ends early: " + reason));
    end();
    m_level.setSeating(true);
    // What the lesson would have opened step by step is all clickable now.
    for (cClickTarget* each : m_level.getClickTargets())
        each->setDisabled(false);
}

// Seating and click targets are left as they are; only abandon and the rows themselves change
// those.
void cLevelTutorial::end()
{
    m_running = false;
    m_level.rejectRepeats(false);
}

// The number is used only for tables, ovens and pizza tables; any other kind is looked up as the
// single station of that kind. The result may be null, which setDisabled skips.
cClickTarget* cLevelTutorial::target(const cLessonObject& object) const
{
    switch (object.kind) {
    case eObjectKind::orderTable: return m_level.getOrderTable(object.number);
    case eObjectKind::oven: return m_level.getOven(object.number);
    case eObjectKind::pizzaTable: return m_level.getPizzaTable(object.number);
    default: return m_level.getStation(object.kind);
    }
}

void cLevelTutorial::setDisabled(const cLessonObject& object, bool disabled)
{
    if (cClickTarget* each = target(object))
        each->setDisabled(disabled);
}

// Either hand counts, so a drink in the second hand meets a holds(drink) wait.
bool cLevelTutorial::handHolds(eItemKind kind) const
{
    return m_level.getHandItem(0) == kind || m_level.getHandItem(1) == kind;
}

cOffer cLevelTutorial::tableOffer(int32_t table) const
{
    const cOrderTable* orderTable = m_level.getOrderTable(table);
    return orderTable ? orderTable->getOffer() : cOffer::nothing();
}

// Runs every frame while its step is current. The table is reopened if shut, so the menu can be
// taken. Nothing more happens until the guest is seated. While seated, the guest holds seating off
// and shows the lead hint only while the table offers guestWaiting. Once the guest waits for food
// and the start object exists, the table shuts, the start opens and the step advances.
void cLevelTutorial::leadToOrder(int32_t n, const cLessonObject& start)
{
    const cOrderTable* orderTable = m_level.getOrderTable(n);
    if (orderTable && orderTable->isDisabled())
        setDisabled(table(n), false);
    if (!canWaitForCustomer(n) || !m_level.isCustomerSeated(n))
        return;
    m_level.setSeating(false);
    showLeadHint(tableOffer(n) == cOffer::guestWaiting());
    if (m_level.getCustomerState(n) == customerWaitingFood && canWaitFor(start)) {
        setDisabled(table(n), true);
        setDisabled(start, false);
        m_hints.nextHint();
    }
}

// The table is shut once the guest turns to customerLeaveHappy (when asked) and reopened when the
// money offer appears after the table's delay. A guest gone with nothing offered abandons the
// lesson.
void cLevelTutorial::waitForMoney(int32_t n, bool shutWhileEating)
{
    if (shutWhileEating && m_level.getCustomerState(n) == customerLeaveHappy)
        setDisabled(table(n), true);
    if (tableOffer(n).what == eOffer::money) {
        setDisabled(table(n), false);
        m_hints.nextHint();
    } else if (!m_level.isCustomerSeated(n) && tableOffer(n).what == eOffer::nothing) {
        // The money this step waits for never comes.
        abandon("the customer of table " + std::to_string(n) + " left without paying");
    }
}

void cLevelTutorial::serveDrink()
{
    if (!canWaitFor(fridge) || !canWaitForCustomer(3) || !m_level.isCustomerSeated(3))
        return;
    // Called every frame, so the hint stays up even if something else hid it.
    m_hints.showCurrent();
    const int32_t state = m_level.getCustomerState(3);
    // The held clock brings no other guest: one who leaves unserved ends the lesson.
    if (state == customerLeaveAngry) {
        abandon("the customer of table 3 left unserved");
        return;
    }
    // The lesson lasts until the drink is served.
    if (state == customerLeaveHappy) {
        setDisabled(trash, false);
        setDisabled(fridge, false);
        setDisabled(table(3), false);
        m_hints.nextHint();
        end();
        return;
    }
    // The menu, then the fridge, then the guest with the drink: one arrow at a time.
    const bool ordered = state == customerWaitingFood;
    const bool carried = ordered && handHolds(eItemKind::drink);
    setDisabled(table(3), tableOffer(3) != cOffer::guestWaiting() && !carried);
    setDisabled(fridge, !ordered || carried);
}

void cLevelTutorial::brewCoffee()
{
    if (!canWaitFor(coffee))
        return;
    // While table 2's guest is seated, seating stays off and the coffee machine opens only once
    // that guest waits for food.
    if (canWaitForCustomer(2) && m_level.isCustomerSeated(2)) {
        m_level.setSeating(false);
        // The guest's arrow stands only while the menu waits to be taken.
        setDisabled(table(2), tableOffer(2) != cOffer::guestWaiting());
        if (m_level.getCustomerState(2) == customerWaitingFood)
            setDisabled(coffee, false);
    }
    // m_running is checked because canWaitForCustomer above may have abandoned the lesson in this
    // same call. Work state 1 ends the step with the machine shut.
    if (m_running && m_level.getCoffeeWorkState() == 1) {
        setDisabled(coffee, true);
        m_hints.nextHint();
    }
}

void cLevelTutorial::serveCoffee()
{
    if (handHolds(eItemKind::coffee)) {
        setDisabled(coffee, true);
        setDisabled(table(2), false);
    }
    // Unlike runRow's nextAndEnd, end() comes before nextHint here. The listed objects are opened
    // together, so the rest of the day runs freely.
    if (m_level.getCustomerState(2) == customerLeaveHappy) {
        m_level.setSeating(true);
        for (const cLessonObject& object : {coffee, cups, iceCream, table(3), table(4), trash})
            setDisabled(object, false);
        end();
        m_hints.nextHint();
    } else if (!m_level.isCustomerSeated(2)) {
        abandon("the customer of table 2 left unserved");
    }
}

// Does nothing in lessons whose hints have no lead layer. A hint that is already hidden is not
// hidden again.
void cLevelTutorial::showLeadHint(bool shown)
{
    const cHintLayer* lead = m_hints.getLayer(-1);
    if (!lead)
        return;
    if (shown)
        m_hints.showCurrent();
    else if (lead->isVisible())
        m_hints.hideCurrent();
}

// The static_casts rely on getKind naming the object's real class.
bool cLevelTutorial::isWorking(const cClickTarget& target)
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

// The loop starts at -1 so the lead hint's arrows count too. Only visible layers and visible
// arrows are tested.
bool cLevelTutorial::arrowPointsAt(const cClickTarget& target) const
{
    const auto pointsAt = [&target](const cPicture* arrow) {
        return arrow && arrow->isVisible() && reaches(*arrow, target);
    };
    for (int32_t index = -1; index < m_hints.getHintCount(); ++index) {
        const cHintLayer* layer = m_hints.getLayer(index);
        if (layer && layer->isVisible() && (pointsAt(layer->getFirstArrow()) || pointsAt(layer->getSecondArrow())))
            return true;
    }
    return false;
}

// The first sampled point that any target holds decides. For example, if a shut table holds the
// point 30 under the tip, the result is true even when an open object lies at 60. Any open or
// working target at that first point gives false.
bool cLevelTutorial::arrowOverShutObject(const cPicture& arrow) const
{
    // The objects at the first point under the tip that any object holds.
    for (float below = arrowReachTop; below <= arrowReachBottom; below += arrowReachStep) {
        const cPoint point = arrow.getPosition() + cPoint(0.0f, below);
        bool held = false;
        for (const cClickTarget* each : m_level.getClickTargets()) {
            if (!each->holds(point))
                continue;
            if (!each->isDisabled() || isWorking(*each))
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
bool cLevelTutorial::arrowOverArrivingGuest(const cPicture& arrow) const
{
    // Checks every table numbered 1 to 6; a missing table is passed over.
    for (int32_t n = 1; n <= 6; ++n) {
        const cOrderTable* orderTable = m_level.getOrderTable(n);
        if (orderTable && m_level.isCustomerSeated(n) && m_level.getCustomerState(n) == customerAppear &&
            reaches(arrow, *orderTable))
            return true;
    }
    return false;
}

void cLevelTutorial::showArrowsOverOpenObjects()
{
    // The hint the lesson has reached is the only one that comes in or stays up.
    const cHintLayer* layer = m_hints.getLayer(m_hints.getCurrentIndex());
    // A leaving layer's arrows are not touched, so they keep whatever state they had as the hint
    // goes.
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
    const auto oneArrow = [this](cClickTarget& each) {
        // Both pointers are dereferenced without a check, so every click target passed here must
        // have two.
        if ((each.getPointer(0)->isVisible() || each.getPointer(1)->isVisible()) && arrowPointsAt(each))
            each.showPointer(false);
    };
    for (cClickTarget* each : m_level.getClickTargets())
        oneArrow(*each);
    // The ice-cream counter is queued by its covers.
    if (const auto* counter = static_cast<const cIceCreamTable*>(m_level.getStation(eObjectKind::iceCreamTable)))
        for (const auto& cover : counter->getDispensers())
            oneArrow(*cover);
}

// The checks run in a fixed order. A working machine gives not_ready even with no lesson.
// pulseCurrent is called only while a lesson runs. When an arrow already points at the target, or
// pulseCurrent returns false, the key is not_yet.
const char* cLevelTutorial::whyShut(cLevelTutorial* lesson, const cClickTarget& target)
{
    // A machine at work opens by itself once it is done.
    if (isWorking(target))
        return "not_ready";
    // What the lesson left shut stays shut for the rest of the day.
    if (!lesson || !lesson->m_running)
        return "closed_today";
    // The arrows swell to show where to click instead.
    if (lesson->m_hints.pulseCurrent() && !lesson->arrowPointsAt(target))
        return "follow_arrow";
    return "not_yet";
}
