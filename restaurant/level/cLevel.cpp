/*
 * Runs one restaurant level. build creates the room, six order tables, the schedule, the waiter,
 * the trash, the pizza ovens and tables, and the stations the player's upgrades allow; it
 * registers each clickable target and reads prices, combo tables and goals. Each frame, update
 * runs any active lesson, counts down the clock, decays the rating, tracks hover and announces
 * goal and expert. Scoring moves the player's cash through the profile and keeps three combo
 * chains, where a step of one kind ends and records the other kinds' chains. getLevel returns the
 * level held in a file-level pointer while it lives.
 */
#include "restaurant/level/cLevel.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "engine/input/cInputManager.h"
#include "engine/scene/cLogicManager.h"
#include "engine/scene/pointerRoute.h"
#include "engine/sound/cSoundManager.h"
#include "game/cObjectRegistry.h"
#include "game/cPlayerProfile.h"
#include "game/cStatistics.h"
#include "game/levelStations.h"
#include "restaurant/characters/cCook.h"
#include "restaurant/characters/cCustomer.h"
#include "restaurant/characters/cWaiter.h"
#include "restaurant/effects/cFxActionText.h"
#include "restaurant/effects/cFxFlyScore.h"
#include "restaurant/effects/cFxMessage.h"
#include "restaurant/effects/cFxMoney.h"
#include "restaurant/effects/cFxWaiterStar.h"
#include "restaurant/level/cHints.h"
#include "restaurant/level/cLevelFloor.h"
#include "restaurant/level/cLevelSchedule.h"
#include "restaurant/level/cLevelTutorial.h"
#include "restaurant/level/cOrderTable.h"
#include "restaurant/level/cThinkCloud.h"
#include "restaurant/objects/cGameObject.h"
#include "restaurant/objects/cItem.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/stations/cCoffeeStation.h"
#include "restaurant/stations/cOven.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Set by the constructor. The destructor clears it only if it still points to that level.
cLevel* s_level = nullptr;

const char* const priceConfig = "Config/o_price.ini";
// More entries than any table needs; a larger count in the data is cut here.
constexpr int32_t maxComboEntries = 100;
// A day, in seconds.
constexpr float maxLevelTime = 86400.0f;
constexpr float maxRatingStart = 1000000.0f;
constexpr int32_t maxGoal = 1000000;

const cPoint messagePosition{400.0f, 300.0f};

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
int32_t clampToInt32(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

cPlayerProfile* profile()
{
    return getPlayerProfile();
}

// Returns upgrade field n of the player, or 0 without a profile, which treats every optional
// station as not bought.
int32_t upgrade(int n)
{
    const cPlayerProfile* p = profile();
    return p ? p->getUpgrade(n) : 0;
}

} // namespace

cLevel* getLevel()
{
    return s_level;
}

cLevel::cLevel(cWidget* parent) : cObject(parent)
{
    // Assigned before build runs, so getLevel already returns this level while the room is built.
    s_level = this;
    m_floor = std::make_unique<cLevelFloor>(*this);
    build();
}

cLevel::~cLevel()
{
    hide();
    disable();
    for (int32_t kind = 0; kind < comboKindCount; ++kind) {
        // Recorded as if another kind of action had ended each running chain.
        cComboRule& rule = m_combos[static_cast<size_t>(kind)];
        // A chain of 0 was never started, or stepChains already recorded it and reset it.
        if (rule.chain <= 0)
            continue;
        if (cStatistics* statistics = getStatistics()) {
            if (kind == comboTake)
                statistics->addTakeCombo(rule.chain);
            else if (kind == comboDeliver)
                statistics->addDeliverCombo(rule.chain);
            else
                statistics->addMoneyCombo(rule.chain);
        }
    }
    destroyRestaurant();
    if (s_level == this)
        s_level = nullptr;
}

void cLevel::destroyRestaurant()
{
    // The hover pointer and click list hold raw pointers, so they are cleared before the objects
    // they point into are reset.
    m_hovered = nullptr;
    m_clickTargets.clear();
    m_cast.room.reset();
    m_schedule.reset();
    m_cast.waiter.reset();
    m_cast.waiterObject = nullptr;
    m_cast.cook.reset();
    m_cast.cookObject = nullptr;
    for (auto& table : m_orderTables)
        table.reset();
    m_cast.destroy();
    // The lesson drives the hints.
    m_tutorialStep = nullptr;
    m_tutorial.reset();
    m_hints.reset();
    // Effects still in flight are destroyed by kind through the registries they joined in their
    // constructors.
    cObjectRegistry<cFxFlyScore>::destroyAll();
    cObjectRegistry<cFxActionText>::destroyAll();
    cObjectRegistry<cFxMessage>::destroyAll();
    cObjectRegistry<cFxMoney>::destroyAll();
    cObjectRegistry<cFxWaiterStar>::destroyAll();
}

void cLevel::addTarget(cClickTarget* target)
{
    // A null target is ignored, so a build step that made no target adds nothing.
    if (!target)
        return;
    m_clickTargets.push_back(target);
    target->answerPresses(*this);
}

void cLevel::build()
{
    loadConfig(cNarrowString());
    load();
    cPlayerProfile* player = profile();
    // Every level starts with 0 cash, and the goal and expert checks compare against that cash.
    if (player)
        player->setCash(0);

    const bool savedGame = player && player->isSavingEnabled();
    const int32_t world = player ? player->getWorld() : 1;
    const int32_t levelInWorld = player ? player->getLevelInWorld() : 1;
    // A tutorial exists only in a saved game in world 1, levels 1 to 4, and its number picks the
    // hint file and the lesson. For example, world 1 level 3 gives tutorial 3, and world 2 level 3
    // gives 0.
    const int32_t tutorial = savedGame && world == 1 && levelInWorld >= 1 && levelInWorld <= 4 ? levelInWorld : 0;
    if (tutorial)
        m_hints = std::make_unique<cHints>(this, tutorial);

    const cTextNode* levelNode = cPlacement::levelNode();
    const int32_t graphicsSet = cPlacement::graphicsSet();
    m_cast.buildRoom(*this, graphicsSet);
    for (int32_t n = 1; n <= 6; ++n) {
        m_orderTables[static_cast<size_t>(n - 1)] = std::make_unique<cOrderTable>(this, n);
        addTarget(m_orderTables[static_cast<size_t>(n - 1)].get());
    }
    m_schedule = std::make_unique<cLevelSchedule>(this, tutorial != 0);
    for (auto& table : m_orderTables)
        m_schedule->addLine(table.get());
    m_schedule->load(levelNode, graphicsSet, static_cast<uint32_t>(player ? player->getLevel() : 1));

    // The waiter starts at the stand point of table 1.
    m_cast.buildWaiter(*this, m_orderTables[0]->getStandPoint());
    m_cast.buildTrash(*this);
    addTarget(m_cast.trash.target);
    const int32_t pizza = upgrade(cPlayerProfile::pizzaLevel);
    m_cast.buildPizza(*this, pizza, upgrade(cPlayerProfile::ovenLevel));
    for (const cCastMember& oven : m_cast.ovens)
        addTarget(oven.target);
    for (const cCastMember& table : m_cast.pizzaTables)
        addTarget(table.target);
    if (upgrade(cPlayerProfile::coffeeStationLevel) > 0) {
        // The flag is set only for tutorial 3, the coffee lesson.
        m_cast.buildCoffeeStation(*this, tutorial == 3);
        addTarget(m_cast.coffeeStation.target);
    }
    if (upgrade(cPlayerProfile::cakeStationLevel) > 0) {
        m_cast.buildCakeStation(*this);
        addTarget(m_cast.cakeStation.target);
    }
    if (upgrade(cPlayerProfile::popcornStationLevel) > 0) {
        m_cast.buildPopcornStation(*this);
        addTarget(m_cast.popcornStation.target);
    }
    if (upgrade(cPlayerProfile::iceCreamStationLevel) > 0) {
        m_cast.buildIceCream(*this);
        addTarget(m_cast.cupStation.target);
        addTarget(m_cast.iceCreamTable.target);
    }
    if (upgrade(cPlayerProfile::refrigeratorLevel) > 0) {
        m_cast.buildRefrigerator(*this);
        addTarget(m_cast.refrigerator.target);
    }

    // Prices that are not loaded stay 0, so an item without a configured price pays nothing.
    m_prices.fill(0);
    loadPrices();
    loadCombos();
    loadRatingCombos();
    // Receives min_goal, goal and expert as load read and clamped them.
    m_schedule->computeGoals(m_minGoal, m_goal, m_expert);
    if (cStatistics* statistics = getStatistics())
        statistics->addRatingSample(0, getShownRating());

    if (tutorial) {
        static constexpr TutorialStep steps[] = {&cLevel::tutorialStep1, &cLevel::tutorialStep2, &cLevel::tutorialStep3,
                                                 &cLevel::tutorialStep4};
        m_tutorial = std::make_unique<cLevelTutorial>(*this, *m_hints, tutorial);
        // tutorial is 1 to 4 here, matching the four entries.
        m_tutorialStep = steps[tutorial - 1];
    }
    show();
    enable();
}

void cLevel::loadConfig(const cNarrowString&) {}

void cLevel::load()
{
    const cTextNode* node = cPlacement::levelNode();
    // m_levelFound gates setOver in update, so without a level node the level never ends by
    // itself.
    m_levelFound = node != nullptr;
    // The error is in the log; without its node the level waits to be left.
    if (!node)
        return;
    const cConfigSection level(*node, cPlacement::levelNodePath());
    level.get("level_time", m_timeLeft);
    // A negative time ends at the first frame, the clock showing none; past a
    // day a frame's step is lost in the float and the level would never end.
    m_timeLeft = level.clamped("level_time", m_timeLeft, 0.0f, maxLevelTime);
    level.get("rating_start", m_rating);
    // The rating never falls below none; a start far past any reach would swamp every later step.
    m_rating = level.clamped("rating_start", m_rating, 0.0f, maxRatingStart);
    // Taken as read. updateRating subtracts it from the rating every second.
    level.get("rating_step", m_ratingStep);
    level.get("min_goal", m_minGoal);
    // The value is only reported, not changed, and it is passed on to computeGoals as read.
    if (m_minGoal <= 0)
        level.reportReplacedValue("min_goal", "no ratio (goal and expert are taken as money)");
    level.get("goal", m_goal);
    level.get("expert", m_expert);
    // Money or parts of min_goal, a goal is never below none; one far past any
    // reach would leave the level unwinnable without a word.
    m_goal = level.clamped("goal", m_goal, 0, maxGoal);
    m_expert = level.clamped("expert", m_expert, 0, maxGoal);
    cPlayerProfile* player = profile();
    if (!player)
        return;
    // A level raises the stations it needs, never lowers them.
    cUpgradeLevels upgrades{};
    // Profile upgrade fields are numbered from 1, and slot field - 1 holds each one.
    for (int field = 1; field <= cUpgradeInfo::count; ++field)
        upgrades[static_cast<size_t>(field - 1)] = player->getUpgrade(field);
    raiseLevelStations(level, upgrades);
    // Only the fields that raiseLevelStations changed are written back to the profile.
    for (int field = 1; field <= cUpgradeInfo::count; ++field)
        if (upgrades[static_cast<size_t>(field - 1)] != player->getUpgrade(field))
            player->setUpgrade(field, upgrades[static_cast<size_t>(field - 1)]);
}

void cLevel::loadPrices()
{
    const cIniReader* ini = cPlacement::findIni(priceConfig);
    if (!ini)
        return;
    const cConfigSection prices(*ini, cWideString(L"PRICE"));
    const auto price = [&prices](const char* key) {
        int32_t value = 0;
        prices.get(key, value);
        return value;
    };
    const int32_t coffee = upgrade(cPlayerProfile::coffeeStationLevel);
    const int32_t drink = upgrade(cPlayerProfile::refrigeratorLevel);
    const int32_t cake = upgrade(cPlayerProfile::cakeStationLevel);
    const int32_t popcorn = upgrade(cPlayerProfile::popcornStationLevel);
    const int32_t iceCream = upgrade(cPlayerProfile::iceCreamStationLevel);
    static const char* const drinks[] = {"drink_1", "drink_2", "drink_3", "drink_4"};
    static const char* const cakes[] = {"cake_1", "cake_2", "cake_3", "cake_4"};
    const auto slot = [this](eItemKind kind) -> int32_t& { return m_prices[itemIndex(kind)]; };
    // Coffee level 3 or more reads coffee_2, levels 1 and 2 read coffee_1, and 0 or less sets no
    // price.
    slot(eItemKind::coffee) = coffee <= 0 ? 0 : price(coffee >= 3 ? "coffee_2" : "coffee_1");
    // Levels past 4 use the last entry, so drink level 6 reads drink_4.
    slot(eItemKind::drink) = drink <= 0 ? 0 : price(drinks[std::min(drink, 4) - 1]);
    slot(eItemKind::cake) = cake <= 0 ? 0 : price(cakes[std::min(cake, 4) - 1]);
    slot(eItemKind::popcorn) = popcorn <= 0 ? 0 : price(popcorn >= 3 ? "popcorn_2" : "popcorn_1");
    slot(eItemKind::iceCream1) = iceCream <= 0 ? 0 : price("ice_cream_1_1");
    slot(eItemKind::iceCream2) = iceCream <= 0 ? 0 : price("ice_cream_2_1");
    // Pizza prices are read whatever the upgrades.
    slot(eItemKind::pizza1) = price("pizza_1_1");
    slot(eItemKind::pizza2) = price("pizza_2_1");
    slot(eItemKind::pizza3) = price("pizza_3_1");
}

namespace {

// count_<name> entries <name>_1, <name>_2, ... of section COMBO.
std::vector<int32_t> readComboValues(const cConfigSection& combo, const std::string& name)
{
    // count_take = 3 reads take_1, take_2 and take_3 into entries 0 to 2. A missing take_2 leaves
    // 0 in its entry.
    const cNarrowString key("count_" + name);
    int32_t count = 0;
    combo.get(key, count);
    if (count <= 0) {
        combo.reportReplacedValue(key, "0 (that kind pays 0)");
        return {};
    }
    // count is already at least 1 here, so only a count above 100 is cut.
    count = combo.clamped(key, count, 1, maxComboEntries);
    std::vector<int32_t> values(static_cast<size_t>(count), 0);
    for (int32_t k = 1; k <= count; ++k)
        combo.get(numberedKey(cNarrowString(name + "_"), k), values[static_cast<size_t>(k - 1)]);
    return values;
}

} // namespace

void cLevel::loadCombos()
{
    const cIniReader* ini = cPlacement::findIni(priceConfig);
    if (!ini)
        return;
    const cConfigSection names(*ini, cWideString(L"NAME"));
    const cConfigSection combo(*ini, cWideString(L"COMBO"));
    static const char* const kinds[comboKindCount] = {"take", "deliver", "money"};
    for (int32_t kind = 0; kind < comboKindCount; ++kind) {
        cComboRule& rule = m_combos[static_cast<size_t>(kind)];
        rule.name = names.text(kinds[kind]);
        rule.values = readComboValues(combo, kinds[kind]);
        // count equals the table size and caps the chain in stepChains.
        rule.count = static_cast<int32_t>(rule.values.size());
    }
}

void cLevel::loadRatingCombos()
{
    const cIniReader* ini = cPlacement::findIni(priceConfig);
    if (!ini)
        return;
    // When a delivery chain of length k lands, entry k - 1 is added to the rating; see
    // addComboRating.
    m_ratingBonus = readComboValues(cConfigSection(*ini, cWideString(L"COMBO")), "rating");
}

int32_t cLevel::getPrice(eItemKind ordered) const
{
    const size_t index = itemIndex(ordered);
    // An item kind outside the price table costs 0.
    return index < m_prices.size() ? m_prices[index] : 0;
}

int32_t cLevel::getTakeBase() const
{
    // The first entry is the payment for a chain of one.
    return m_combos[comboTake].values.empty() ? 0 : m_combos[comboTake].values[0];
}

int32_t cLevel::getDeliverBase() const
{
    return m_combos[comboDeliver].values.empty() ? 0 : m_combos[comboDeliver].values[0];
}

int32_t cLevel::getScheduledCustomers() const
{
    return m_schedule ? m_schedule->totalCustomers() : 0;
}

cOrderTable* cLevel::getOrderTable(int32_t n) const
{
    if (n < 1 || n > 6)
        return nullptr;
    return m_orderTables[static_cast<size_t>(n - 1)].get();
}

cClickTarget* cLevel::getStation(eObjectKind kind) const
{
    switch (kind) {
    case eObjectKind::coffeeStation: return m_cast.coffeeStation.target;
    case eObjectKind::cakeStation: return m_cast.cakeStation.target;
    case eObjectKind::popcornStation: return m_cast.popcornStation.target;
    case eObjectKind::cupStation: return m_cast.cupStation.target;
    case eObjectKind::iceCreamTable: return m_cast.iceCreamTable.target;
    case eObjectKind::trash: return m_cast.trash.target;
    case eObjectKind::refrigerator: return m_cast.refrigerator.target;
    default: return nullptr;
    }
}

cClickTarget* cLevel::getOven(int32_t n) const
{
    return n >= 1 && n <= 3 ? m_cast.ovens[static_cast<size_t>(n - 1)].target : nullptr;
}

cClickTarget* cLevel::getPizzaTable(int32_t n) const
{
    return n >= 1 && n <= 3 ? m_cast.pizzaTables[static_cast<size_t>(n - 1)].target : nullptr;
}

// Frame.

void cLevel::update()
{
    // While logic is paused nothing advances, not even cObject::update of the children.
    if (isLogicPaused())
        return;
    if (m_tutorialStep)
        (this->*m_tutorialStep)();
    // runLesson clears only the step pointer, so m_tutorial outlives the lesson and its arrows
    // keep being managed afterwards.
    if (m_tutorial)
        m_tutorial->showArrowsOverOpenObjects();
    updateClock();
    // The level ends only when updateClock has set the time to exactly 0 and every table, effect
    // and lesson is done.
    if (m_levelFound && m_timeLeft == 0.0f && isRestaurantEmpty())
        setOver();
    updateRating();
    updateHover();
    const int32_t cash = getCash();
    // Expert is checked first and also drops the pending goal, so passing both in one frame shows
    // only the expert message.
    if (cash >= m_expert && m_expertPending) {
        showMessage(1, messagePosition);
        m_expertPending = false;
        m_goalPending = false;
        if (cCook* cook = m_cast.cookObject)
            cook->setExpertReached();
        playSound("sounds/game_interface/expert.ogg");
    }
    if (cash >= m_goal && m_goalPending) {
        showMessage(0, messagePosition);
        m_goalPending = false;
        playSound("sounds/game_interface/goal.ogg");
    }
    cObject::update();
}

bool cLevel::hearsPresses() const
{
    return isVisible() && isEnabled() && !isLogicPaused();
}

void cLevel::onObjectPressed(cClickTarget& target)
{
    // A shut object says why, in a lesson or after it.
    if (target.isDisabled()) {
        refuseShutClick(target);
        return;
    }
    // An open object goes to the waiter's addTarget. Without a waiter the press is dropped.
    if (cWaiter* waiter = m_cast.waiterObject)
        waiter->addTarget(&target);
}

void cLevel::refuseShutClick(const cClickTarget& target)
{
    // The text appears 30 units above the cursor. m_tutorial.get() is null when the level has no
    // lesson.
    showActionText(cLevelTutorial::whyShut(m_tutorial.get(), target), getCursorPos() + cPoint(0.0f, -30.0f));
    playSound("sounds/menu/error.ogg");
}

// Level 1: taking an order, a cake, the money, two cakes into the trash.
void cLevel::tutorialStep1()
{
    runLesson();
}

// Level 2: a pizza from its table through the oven to the guest.
void cLevel::tutorialStep2()
{
    runLesson();
}

// Level 3: an ice cream, then a coffee brewed and served.
void cLevel::tutorialStep3()
{
    runLesson();
}

// Level 4: two guests at once, a drink and a cake, with timed pauses.
void cLevel::tutorialStep4()
{
    runLesson();
}

// When the lesson stops running, or there is none, the step pointer is cleared. isClockStopped and
// isRestaurantEmpty test that pointer, so the clock and rating decay resume and the level may end.
void cLevel::runLesson()
{
    if (m_tutorial)
        m_tutorial->update(getFrameDelta());
    if (!m_tutorial || !m_tutorial->isRunning())
        m_tutorialStep = nullptr;
}

bool cLevel::isClockStopped() const
{
    // The clock, and with it the rating decay, stands while a tutorial step is set.
    return getTutorialStep() != nullptr;
}

void cLevel::setSeating(bool on)
{
    if (m_schedule)
        m_schedule->setActive(on);
}

void cLevel::rejectRepeats(bool on)
{
    if (m_cast.waiterObject)
        m_cast.waiterObject->setRejectRepeats(on);
}

bool cLevel::hasObject(eObjectKind kind, int32_t number) const
{
    switch (kind) {
    case eObjectKind::orderTable: return getOrderTable(number) != nullptr;
    case eObjectKind::oven: return getOven(number) != nullptr;
    case eObjectKind::pizzaTable: return getPizzaTable(number) != nullptr;
    default: return getStation(kind) != nullptr;
    }
}

void cLevel::updateClock()
{
    // Once the time reaches 0 it stays at 0, and seating is switched off again on every frame.
    if (!isClockStopped())
        m_timeLeft -= getFrameDelta();
    if (m_timeLeft <= 0.0f) {
        m_timeLeft = 0.0f;
        setSeating(false);
    }
}

void cLevel::updateRating()
{
    // The day has not begun while a lesson holds the clock: its guests must
    // not meet a rating the reader's pace has worn down.
    if (isClockStopped())
        return;
    m_ratingTimer -= getFrameDelta();
    // Ticks once per second of play. The timer keeps its overshoot, so if a frame leaves it at
    // -0.2 it restarts at 0.8. A long frame still gives a single tick.
    if (m_ratingTimer > 0.0f)
        return;
    ++m_ratingSample;
    if (cStatistics* statistics = getStatistics())
        statistics->addRatingSample(m_ratingSample, getShownRating());
    m_ratingTimer += 1.0f;
    // Above 100 the rating decays faster. At 150 the excess is 2500 / 1000 = 2.5, plus
    // rating_step. At or below 100 only rating_step is taken.
    const float above = m_rating - 100.0f;
    const float excess = above > 0.0f ? above * above / 1000.0f : 0.0f;
    m_rating -= excess + m_ratingStep;
    if (m_rating <= 0.0f)
        m_rating = 0.0f;
}

int32_t cLevel::getShownRating() const
{
    if (!std::isfinite(m_rating))
        return 0;
    // NaN or infinity shows 0. Other values are held to 0 through 1e9 before the cast, so the cast
    // cannot overflow.
    return static_cast<int32_t>(std::clamp(m_rating, 0.0f, 1.0e9f));
}

void cLevel::updateHover()
{
    // The route's own hover: whatever lies above the room (a status bar's
    // button, a panel) hides every object under it.
    const auto* object = dynamic_cast<const cGameObject*>(pointerroute::hovered());
    // Only an object whose presses go to this level counts, and a disabled target is never marked
    // as hovered.
    cClickTarget* target = object && object->getRoomPresses() == this ? object->getPressTarget() : nullptr;
    m_hovered = target && !target->isDisabled() ? target : nullptr;
    // Every registered target is told the current hover, including null when nothing is hovered.
    for (cClickTarget* each : m_clickTargets)
        each->showHoverOf(m_hovered);
}

bool cLevel::isRestaurantEmpty() const
{
    for (const auto& table : m_orderTables) {
        if (!table)
            continue;
        // A table is busy while it has a customer, an offer, or a visible think cloud.
        if (table->getCustomer() || table->getOffer().what != eOffer::nothing || table->getThinkCloud()->isVisible())
            return false;
    }
    // Live effects and a running lesson also keep the level open.
    return !areEffectsAlive() && !getTutorialStep();
}

int32_t cLevel::getClosingWait() const
{
    // While time remains the wait is closingOpen, whatever else is going on.
    if (m_timeLeft > 0.0f)
        return closingOpen;
    bool guests = false;
    bool money = false;
    for (const auto& table : m_orderTables) {
        if (!table)
            continue;
        money = money || isMoney(table->getItem()->getItemKind());
        if (const cCustomer* customer = table->getCustomer()) {
            const int32_t state = customer->getState();
            // A customer who is leaving, happy or angry, or who is gone does not hold the closing.
            guests = guests || (state != customerLeaveAngry && state != customerLeaveHappy && state != customerGone);
        }
    }
    // The guests first: their money comes after them.
    if (guests)
        return closingGuests;
    if (!money)
        return closingDone;
    const cWaiter* waiter = m_cast.waiterObject;
    // closingHandsFull is reported only when both hands hold an item.
    const bool handsFull =
        waiter && waiter->getHandItem(0) != eItemKind::none && waiter->getHandItem(1) != eItemKind::none;
    return handsFull ? closingHandsFull : closingMoney;
}

// Developer keys.

void cLevel::expireTime()
{
    // At 0 the next updateClock stops seating, and the level can end once the room is empty.
    m_timeLeft = 0.0f;
}

void cLevel::setScoreToGoal()
{
    if (cPlayerProfile* player = profile())
        player->setCash(m_goal);
}

void cLevel::setScoreToExpert()
{
    if (cPlayerProfile* player = profile())
        player->setCash(m_expert);
}

void cLevel::addRating(int32_t delta)
{
    // Not clamped here. updateRating floors the rating at 0 on its next tick.
    m_rating += static_cast<float>(delta);
}

void cLevel::changeCustomersMood(int32_t delta)
{
    for (auto& table : m_orderTables)
        if (table && table->getCustomer()) {
            cCustomer* customer = table->getCustomer();
            customer->setMood(customer->getMood() + delta);
        }
    playSound("sounds/game/customers_happy.ogg");
}

// Scoring.

int32_t cLevel::getCash() const
{
    const cPlayerProfile* player = getPlayerProfile();
    return player ? player->getCash() : 0;
}

void cLevel::changeCash(int32_t amount)
{
    cPlayerProfile* player = profile();
    if (!player)
        return;
    // The sum is taken in 64 bits. A negative result becomes 0, and an overflow saturates at the
    // int32 maximum.
    const int64_t sum = int64_t{player->getCash()} + amount;
    player->setCash(sum <= 0 ? 0 : clampToInt32(sum));
}

void cLevel::stepChains(int32_t kind)
{
    cStatistics* statistics = getStatistics();
    for (int32_t k = 0; k < comboKindCount; ++k) {
        cComboRule& rule = m_combos[static_cast<size_t>(k)];
        if (k == kind) {
            // The own chain grows by one, up to the table's count. With an empty table the count
            // is 0, so the chain stays 0.
            rule.chain = std::min(rule.chain + 1, rule.count);
            continue;
        }
        // Each other running chain is recorded to statistics as ended, then reset.
        if (rule.chain > 0 && statistics) {
            if (k == comboTake)
                statistics->addTakeCombo(rule.chain);
            else if (k == comboDeliver)
                statistics->addDeliverCombo(rule.chain);
            else
                statistics->addMoneyCombo(rule.chain);
        }
        rule.chain = 0;
    }
}

int32_t cLevel::deliverMoney() const
{
    const cComboRule& deliver = m_combos[comboDeliver];
    int64_t value = deliver.valueAt(deliver.chain);
    // Each rating point above 100 adds money, rounded up to a multiple of 5. Rating 107 gives
    // above = 7, and (7 + 4) / 5 = 2, so 10 is added.
    const int64_t above = static_cast<int64_t>(m_rating) - 100;
    if (above > 0)
        value += 5 * ((above + 4) / 5);
    return clampToInt32(value);
}

void cLevel::addServeScore(int32_t kind, const cPoint& position)
{
    // Only take and deliver are scored here. Money goes through addCustomerScore.
    if (kind != comboTake && kind != comboDeliver)
        return;
    stepChains(kind);
    const cComboRule& rule = m_combos[static_cast<size_t>(kind)];
    const int32_t n = rule.chain;
    const int32_t money = kind == comboDeliver ? deliverMoney() : rule.valueAt(n);
    std::wstring text = std::to_wstring(money);
    // Chains longer than one put the combo's name and length before the amount, separated by /n.
    if (n > 1)
        text = rule.name.str() + std::to_wstring(n) + L"/n" + text;
    // Yellow marks a delivery whose money exceeds the table value because of the rating bonus.
    const uint32_t color = kind == comboDeliver && rule.valueAt(n) < money ? scoreYellow : scoreGreen;
    showFlyScore(cWideString(text), position + cPoint{0.0f, -110.0f}, color);
    changeCash(money);
}

void cLevel::addComboRating()
{
    // Uses the delivery chain as it stands. A length past the bonus table takes its last entry, so
    // a chain of 5 with 3 bonuses adds the third.
    const int32_t n = m_combos[comboDeliver].chain;
    if (n < 1 || m_ratingBonus.empty())
        return;
    const size_t index = static_cast<size_t>(std::min<int32_t>(n, static_cast<int32_t>(m_ratingBonus.size())) - 1);
    m_rating += static_cast<float>(m_ratingBonus[index]);
}

void cLevel::addCustomerScore(int32_t amount, const cPoint& position)
{
    std::wstring text;
    // Only positive payments step the money chain. Zero or negative ones leave every chain as it
    // is.
    if (amount >= 1) {
        stepChains(comboMoney);
        const cComboRule& rule = m_combos[comboMoney];
        const int32_t n = rule.chain;
        if (n > 1) {
            const int32_t bonus = rule.valueAt(n);
            // From chain 2 on, the table value for the length is added. With money_2 = 5, a
            // payment of 20 shows the bonus 5 and the total 25.
            amount = clampToInt32(int64_t{amount} + bonus);
            text = rule.name.str() + std::to_wstring(bonus) + L"/n" + std::to_wstring(amount);
        } else {
            text = std::to_wstring(amount);
        }
    } else {
        text = std::to_wstring(amount);
    }
    // A negative amount shows in red, 80 units above the point instead of 110, and costs 5 rating.
    if (amount < 0) {
        showFlyScore(cWideString(text), position + cPoint{0.0f, -80.0f}, scoreRed);
        m_rating -= 5.0f;
    } else {
        showFlyScore(cWideString(text), position + cPoint{0.0f, -110.0f}, scoreGreen);
    }
    changeCash(amount);
}

// What the level reaches of the others.

bool cLevel::isCustomerSeated(int32_t table) const
{
    const cOrderTable* orderTable = getOrderTable(table);
    return orderTable && orderTable->getCustomer();
}

int32_t cLevel::getCustomerState(int32_t table) const
{
    const cOrderTable* orderTable = getOrderTable(table);
    const cCustomer* customer = orderTable ? orderTable->getCustomer() : nullptr;
    // -1 means there is no such table or no customer at it.
    return customer ? customer->getState() : -1;
}

eItemKind cLevel::getHandItem(int32_t hand) const
{
    return m_cast.waiterObject ? m_cast.waiterObject->getHandItem(hand) : eItemKind::none;
}

int32_t cLevel::getOvenState(int32_t n) const
{
    // -1 for a number outside 1 to 3 or a slot without a target.
    if (n >= 1 && n <= 3)
        if (auto* oven = static_cast<cOven*>(m_cast.ovens[static_cast<size_t>(n - 1)].target))
            return oven->getState();
    return -1;
}

int32_t cLevel::getCoffeeWorkState() const
{
    if (auto* station = static_cast<cCoffeeStation*>(m_cast.coffeeStation.target))
        return station->getWorkState();
    return -1;
}

bool cLevel::areEffectsAlive() const
{
    // Fly scores, action texts, banners and coins keep the level from ending. Waiter stars do not
    // count here.
    return !cObjectRegistry<cFxFlyScore>::instances().empty() || !cObjectRegistry<cFxActionText>::instances().empty() ||
           isBannerUp() || !cObjectRegistry<cFxMoney>::instances().empty();
}

bool cLevel::isBannerUp() const
{
    return !cObjectRegistry<cFxMessage>::instances().empty();
}

void cLevel::showFlyScore(const cWideString& text, const cPoint& position, uint32_t color)
{
    // It removes itself when its flight ends.
    new cFxFlyScore(this, text, position, color);
}

void cLevel::showMessage(int32_t kind, const cPoint& position)
{
    // kind 0 is the goal banner and 1 the expert banner, as cFxMessage::eKind numbers them.
    new cFxMessage(this, kind, position);
}

void cLevel::showActionText(const char* key, const cPoint& position)
{
    // It removes itself when it has faded.
    new cFxActionText(this, key, position);
}

void cLevel::playSound(const char* path)
{
    if (cSoundManager* sound = getSoundManager())
        sound->playSample(cNarrowString(path), -1);
}
