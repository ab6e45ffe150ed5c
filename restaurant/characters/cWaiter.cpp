/*
 * Runs the player-steered waiter, one update per frame. Clicks queue targets; while the walker has
 * a route the waiter walks it, and when it has none he acts on the target he reached and then
 * starts a route to the next queued one. On arrival he dispatches on the target's kind and trades
 * items between his two hands and the target through onEvent and serveTarget. A refusal shows a
 * mark, plays a sound and drops the rest of the queue. The animation id comes from a running code
 * plus what the hands hold, and idle stands loop a random number of cycles after random pauses.
 * Scores go to the current cScoreBoard, and upgrade levels come from the player profile.
 */
#include "restaurant/characters/cWaiter.h"

#include "engine/base/cRandom.h"
#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "engine/scene/depthBands.h"
#include "engine/sound/cSoundManager.h"
#include "game/cPlayerProfile.h"
#include "restaurant/characters/cCook.h"
#include "restaurant/characters/cGuestTable.h"
#include "restaurant/characters/cScoreBoard.h"
#include "restaurant/characters/randomRange.h"
#include "restaurant/effects/cFxActionText.h"
#include "restaurant/effects/cFxWaiterSmoke.h"
#include "restaurant/effects/cFxWaiterStar.h"
#include "restaurant/objects/cItem.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/objects/restaurantCodes.h"

#include <cmath>
#include <optional>
#include <string>

namespace {

// Found through cPlacement::findIni; without it every tunable keeps its default.
const char* const waiterConfig = "Config/c_waiter.ini";
const char* const pictureFolder = "Game/Characters/Waiter/";

// The section and picture of every animation id.
struct cAnimationSource {
    const char* section;
    const char* picture;
};
// Indexed by animation id: 0 stand, 1..8 empty-handed runs, 9..17 the same codes with one hand
// full, 18..26 with both full, 27 towel, 28..35 slides, 36 finger, 37 wink. The section holds the
// timings and the picture is appended to pictureFolder; several ids share a section.
const cAnimationSource animationSources[cWaiter::animationCount] = {
    {"STAND", "stand.dds"},
    {"RUN_L", "run_l.dds"},
    {"RUN_DR", "run_dr.dds"},
    {"RUN_D", "run_d.dds"},
    {"RUN_DL", "run_dl.dds"},
    {"RUN_R", "run_r.dds"},
    {"RUN_UR", "run_ur.dds"},
    {"RUN_U", "run_u.dds"},
    {"RUN_UL", "run_ul.dds"},
    {"STAND_1", "stand_1.dds"},
    {"RUN_L", "run_l_2.dds"},
    {"RUN_DR", "run_dr_1.dds"},
    {"RUN_D", "run_d_1.dds"},
    {"RUN_DL", "run_dl_1.dds"},
    {"RUN_R", "run_r_2.dds"},
    {"RUN_UR", "run_ur_2.dds"},
    {"RUN_U", "run_u_1.dds"},
    {"RUN_UL", "run_ul_2.dds"},
    {"STAND_2", "stand_2.dds"},
    {"RUN_L", "run_l_2.dds"},
    {"RUN_DR", "run_dr_2.dds"},
    {"RUN_D", "run_d_2.dds"},
    {"RUN_DL", "run_dl_2.dds"},
    {"RUN_R", "run_r_2.dds"},
    {"RUN_UR", "run_ur_2.dds"},
    {"RUN_U", "run_u_2.dds"},
    {"RUN_UL", "run_ul_2.dds"},
    {"STAND_TOWEL", "stand_towel.dds"},
    {"SLIDE", "slide_l2.dds"},
    {"SLIDE", "slide_dr2.dds"},
    {"SLIDE", "slide_d2.dds"},
    {"SLIDE", "slide_dl2.dds"},
    {"SLIDE", "slide_r2.dds"},
    {"SLIDE", "slide_ur2.dds"},
    {"SLIDE", "slide_u2.dds"},
    {"SLIDE", "slide_ul2.dds"},
    {"STAND_FINGER", "stand_finger.dds"},
    {"STAND_WINK", "stand_wink.dds"},
};

// Hand depth offsets (right, left) by running direction 1..8: the hand on
// the far side of the body goes behind it. A dish stands where he stands:
// a hundredth off his depth, so nothing standing behind him (a whole depth
// unit off) slips between him and the dish in his far hand.
constexpr float nearDish = 0.01f;
// Indexed by cWaiterWalker::directionOf of the running id; row 0 uses the same 900 that stands
// use. Example: the depth equals y, so a waiter at y 300 running in direction 1 has the right hand
// at 299.99 and the left hand at 300.01.
const float runningHandDepths[9][2] = {
    {900.0f, 900.0f},      {-nearDish, nearDish}, {nearDish, nearDish},   {nearDish, nearDish},  {nearDish, nearDish},
    {nearDish, -nearDish}, {nearDish, -nearDish}, {-nearDish, -nearDish}, {-nearDish, nearDish},
};

// A stand chosen once the walker's trip distance has reached this shows the towel.
constexpr float towelTripDistance = 1000.0f;
// Standing this many seconds resets the trip distance.
constexpr float standResetTime = 0.5f;
// Seconds of the cook's music before the waiter points at him.
constexpr float cookMusicPatience = 2.0f;
// Added to the waiter's position for the refusal text.
const cPoint refusalMarkOffset{0.0f, -115.0f};

// Orders for a cup, a raw or a ready pizza cannot be served.
bool isServable(eItemKind ordered)
{
    switch (ordered) {
    case eItemKind::coffee:
    case eItemKind::drink:
    case eItemKind::cake:
    case eItemKind::popcorn:
    case eItemKind::iceCream1:
    case eItemKind::iceCream2:
    case eItemKind::pizza1:
    case eItemKind::pizza2:
    case eItemKind::pizza3: return true;
    default: return false;
    }
}

// Without a profile every upgrade reads as level 0.
int32_t profileUpgrade(int n)
{
    const cPlayerProfile* profile = getPlayerProfile();
    return profile ? profile->getUpgrade(n) : 0;
}

} // namespace

// The hands are made first because setAnimation and setPosition place them. readConfig comes
// before setAnimation because the records and hand offsets must be loaded first. setPosition comes
// last so the items use the offsets of the chosen stand.
cWaiter::cWaiter(cWidget* parent, const cPoint& start) : cGameObject(parent)
{
    for (int32_t hand = 0; hand < 2; ++hand)
        m_hands[static_cast<size_t>(hand)] = std::make_unique<cItem>(eObjectKind::waiter, 0, hand, this, false);
    readConfig();
    loadPath();
    setAnimation(animStand);
    setPosition(start);
    setShown(true);
}

cWaiter::~cWaiter()
{
    // Unmarks queued tables and hides their pointers; the current target is no longer in the
    // queue.
    clearTargets();
    setShown(false);
}

eObjectKind cWaiter::getKind() const
{
    return eObjectKind::waiter;
}

bool cWaiter::isStanding(int32_t id)
{
    return id == animStand || id == animStandOne || id == animStandTwo || id == animTowel || id == animFinger ||
           id == animWink;
}

const char* cWaiter::pictureName(int32_t id)
{
    // Out-of-range ids give an empty name.
    return (id < 0 || id >= animationCount) ? "" : animationSources[id].picture;
}

void cWaiter::readConfig()
{
    const cIniReader* ini = cPlacement::findIni(waiterConfig);
    if (!ini)
        return;
    // cConfigSection takes a wide section name, so the narrow names are converted.
    const auto section = [ini](const char* name) { return cConfigSection(*ini, cNarrowString(name).toWide()); };
    const cConfigSection common = section("COMMON");
    common.get("off_sprite", m_spriteOffset);
    common.get("speed_move", m_speedMove);
    common.get("inc_speed_move", m_incSpeed);
    common.get("inc_speed_move2", m_incSpeed2);
    const int32_t level = getUpgradeLevel();
    // Example: level 2 adds inc_speed_move and level 3 or more adds inc_speed_move2 instead.
    // Levels 0 and 1 use speed_move alone.
    m_walker.setBaseSpeed(m_speedMove + (level > 2 ? m_incSpeed2 : (level > 1 ? m_incSpeed : 0.0f)));

    for (int32_t id = 0; id < animationCount; ++id) {
        cAnimationDescription& record = m_records[static_cast<size_t>(id)];
        record.read(section(animationSources[id].section));
        record.picture = cNarrowString(std::string(pictureFolder) + animationSources[id].picture);
    }

    // The stand variants and the empty-handed runs carry their own hand
    // offsets; the other sets copy them.
    for (int32_t id :
         {int32_t(animStand), int32_t(animWink), int32_t(animTowel), int32_t(animFinger), 1, 2, 3, 4, 5, 6, 7, 8}) {
        const cConfigSection config = section(animationSources[id].section);
        config.get("off_right_hand", m_handOffsets[static_cast<size_t>(id)][0]);
        config.get("off_left_hand", m_handOffsets[static_cast<size_t>(id)][1]);
    }
    // The one- and two-item stands use the hand offsets of the empty stand.
    m_handOffsets[animStandOne] = m_handOffsets[animStand];
    m_handOffsets[animStandTwo] = m_handOffsets[animStand];
    // Each run code is copied to the same direction in the one-item, two-item and slide ids.
    // Example: code 3 goes to 12, 21 and 30.
    for (size_t code = 1; code <= 8; ++code) {
        m_handOffsets[code + 9] = m_handOffsets[code];
        m_handOffsets[code + 18] = m_handOffsets[code];
        m_handOffsets[code + 27] = m_handOffsets[code];
    }

    // Indexed by the hand set that setAnimation computes: 0 empty, 1 one item, 2 both hands.
    const char* const idleSections[3] = {"STAND", "STAND_1", "STAND_2"};
    for (size_t set = 0; set < 3; ++set) {
        const cConfigSection config = section(idleSections[set]);
        config.get("min_anim_time", m_minAnimTime[set]);
        config.get("max_anim_time", m_maxAnimTime[set]);
        config.get("count_cycles", m_countCycles[set]);
    }
    // cPicture::load runs only when the ini has a COMMON section.
    if (ini->hasSection(L"COMMON"))
        cPicture::load(*ini, cWideString(L"COMMON"));
}

void cWaiter::loadPath()
{
    // The graph chooses its document by the popcorn upgrade level.
    m_graph.loadFromResources(getPopcornLevel());
}

void cWaiter::setCook(cCook* cook)
{
    // A null cook is ignored, so a cook once set is never cleared here.
    if (cook)
        m_cook = cook;
}

// Targets ---------------------------------------------------------------------

void cWaiter::addTarget(cClickTarget* target)
{
    if (!target)
        return;
    bool dropped = false;
    // While set, a click on the last queued target, or on the current one, is not queued and shows
    // no pointer.
    if (m_rejectRepeats) {
        if (!m_queue.empty()) {
            dropped = target == m_queue.back() || target == m_current;
            if (!dropped) {
                m_queue.push_back(target);
                target->showPointer(true);
            }
        } else if (target != m_current) {
            m_queue.push_back(target);
            target->showPointer(true);
        }
    } else {
        m_queue.push_back(target);
        target->showPointer(true);
    }
    // A repeat dropped from a non-empty queue stops here. Only order tables whose offer wants a
    // held dish are marked awaited; clearTargets and onArrive unmark them.
    if (dropped || target->getKind() != eObjectKind::orderTable)
        return;
    if (dishFor(target->getOffer()) != eItemKind::none)
        setTableAwaited(target, true);
}

void cWaiter::clearTargets()
{
    // Only queued order tables are unmarked; the table being walked to is handled in onArrive.
    for (cClickTarget* target : m_queue) {
        if (target->getKind() == eObjectKind::orderTable)
            setTableAwaited(target, false);
        target->showPointer(false);
    }
    m_queue.clear();
}

// Per frame -------------------------------------------------------------------

void cWaiter::update()
{
    const float dt = getFrameDelta();
    // Effects run before movement, so they see the animation of the previous frame.
    runEffects(dt);
    if (m_walker.hasRoute()) {
        walkStep();
    } else {
        // onArrive does nothing while no target is current, so an empty queue leaves the waiter
        // standing.
        onArrive();
        startNextTrip();
    }
    idleStep(dt);
    watchCook(dt);
    cGameObject::update();
}

void cWaiter::startNextTrip()
{
    if (m_queue.empty())
        return;
    // m_current stays set after the pop until onArrive clears it.
    m_current = m_queue.front();
    m_queue.pop_front();
    // Without a route the action happens next frame from where the waiter stands.
    findPath(m_current->getStandPoint());
    m_walker.startTrip(getPosition(), getUpgradeLevel());
}

bool cWaiter::findPath(const cPoint& goal)
{
    // Searches the graph from the current position; with no route the walker has none, and the
    // next frame arrives in place.
    return m_walker.findPath(m_graph, getPosition(), goal);
}

void cWaiter::walkStep()
{
    m_walker.walkStep(*this, getFrameDelta(), getUpgradeLevel());
}

// Arrival ---------------------------------------------------------------------

void cWaiter::onArrive()
{
    cClickTarget* target = m_current;
    if (!target)
        return;
    // Read once before acting. The dispenser case reads the offer again after the handover to
    // learn what was filled.
    const cOffer offer = target->getOffer();
    std::optional<eRefusal> refusal;
    switch (target->getKind()) {
    case eObjectKind::coffeeStation:
    case eObjectKind::pizzaTable:
    case eObjectKind::popcornStation:
        // Nothing offered: the waiter sets the station to work.
        if (offer.what == eOffer::nothing) {
            if (target->onEvent(cEvent::done()) == eReply::refused)
                refusal = eRefusal::notReady;
        } else if (serveTarget(offer) == eReply::accepted) {
            target->onEvent(cEvent::done());
        } else {
            refusal = refusalOf(offer);
        }
        break;
    case eObjectKind::oven:
        // A baked pizza goes into the free hand, right first.
        if (offer.what == eOffer::item && isBakedPizza(offer.kind)) {
            const int32_t hand = freeHand();
            if (hand < 0) {
                refusal = eRefusal::handsFull;
            } else {
                setHand(hand, offer.kind);
                target->onEvent(cEvent::done());
                playSound("sounds/game/waiter_takes.ogg");
            }
        } else {
            // Empty hands at an oven want its pizza, which is not out yet.
            refusal = heldNothing() ? eRefusal::notReady : eRefusal::wrongItem;
            // Only the first raw pizza held is offered, right hand first. Example: right holds a
            // drink and left a raw pizza; the left is handed over and emptied on acceptance, and
            // the refusal is cancelled.
            for (int32_t hand = 0; hand < 2; ++hand) {
                const eItemKind kind = m_handKinds[static_cast<size_t>(hand)];
                if (!isRawPizza(kind))
                    continue;
                if (target->onEvent(cEvent::handOver(kind)) == eReply::accepted) {
                    setHand(hand, eItemKind::none);
                    refusal.reset();
                } else {
                    refusal = eRefusal::notReady;
                }
                break;
            }
        }
        break;
    case eObjectKind::iceCreamDispenser:
        refusal = heldNothing() ? eRefusal::handsEmpty : eRefusal::wrongItem;
        // Holding a cup that the dispenser does not take reads as not ready rather than wrong
        // item.
        if (m_handKinds[0] == eItemKind::iceCup || m_handKinds[1] == eItemKind::iceCup)
            refusal = eRefusal::notReady;
        // Each hand's kind is handed over, right first. The first hand accepted receives the
        // offer's kind as it is after the handover.
        for (int32_t hand = 0; hand < 2; ++hand) {
            if (target->onEvent(cEvent::handOver(m_handKinds[static_cast<size_t>(hand)])) == eReply::accepted) {
                setHand(hand, target->getOffer().kind);
                refusal.reset();
                break;
            }
        }
        break;
    // The table stops being awaited whether or not the serve succeeds.
    case eObjectKind::orderTable: setTableAwaited(target, false); [[fallthrough]];
    default: {
        // The guest hears which of its dishes came.
        const eItemKind dish = dishFor(offer);
        if (serveTarget(offer) != eReply::accepted)
            refusal = refusalOf(offer);
        // Taking the menu leaves the guest choosing: the table answers "not ready" until the order.
        else if (offer.what != eOffer::guestWaiting)
            target->onEvent(cEvent::done(dish));
        break;
    }
    }
    if (refusal)
        refuse(*refusal);

    // After every arrival the pointer goes and the target is dropped. A lone item moves to the
    // right hand, and the stand is chosen for the new hand contents. setPosition then reapplies
    // the hand offsets of that stand.
    target->showPointer(false);
    m_current = nullptr;
    moveLeftToRight();
    setAnimation(animStand);
    setPosition(getPosition());
}

void cWaiter::refuse(eRefusal reason)
{
    // Whether anything was queued is read before clearTargets empties the queue.
    spawnRefusalMark(reason, !m_queue.empty());
    playSound("sounds/menu/error.ogg");
    clearTargets();
}

cWaiter::eRefusal cWaiter::refusalOf(const cOffer& offer) const
{
    switch (offer.what) {
    case eOffer::trash: return eRefusal::handsEmpty;
    case eOffer::item:
    case eOffer::filling:
    // Item, filling and money all need a free hand.
    case eOffer::money: return freeHand() < 0 ? eRefusal::handsFull : eRefusal::nothingToDo;
    case eOffer::order: return heldNothing() ? eRefusal::handsEmpty : eRefusal::wrongItem;
    // A guest who is still sitting down or choosing.
    case eOffer::guestWaiting:
    case eOffer::guestChoosing: return eRefusal::notReady;
    default: return eRefusal::nothingToDo;
    }
}

eReply cWaiter::serveTarget(const cOffer& offer)
{
    switch (offer.what) {
    case eOffer::trash: {
        // Trash empties both hands, but counts as accepted only if something was held.
        const bool held = !heldNothing();
        setHand(rightHand, eItemKind::none);
        setHand(leftHand, eItemKind::none);
        return held ? eReply::accepted : eReply::refused;
    }
    case eOffer::item: {
        const int32_t hand = freeHand();
        if (hand < 0 || !isHandItem(offer.kind))
            return eReply::refused;
        setHand(hand, offer.kind);
        return eReply::accepted;
    }
    case eOffer::order: {
        const eItemKind dish = dishFor(offer);
        if (dish == eItemKind::none)
            return eReply::refused;
        // The dish leaves the right hand if that hand holds it, otherwise the left.
        setHand(m_handKinds[0] == dish ? rightHand : leftHand, eItemKind::none);
        // A guest's dishes score once, with the last of them.
        if (m_current && m_current->getKind() == eObjectKind::orderTable && offer.also == eItemKind::none) {
            addServeScore(comboDeliver, getPosition());
            addComboRating();
        }
        playSound("sounds/game/waiter_brings.ogg");
        return eReply::accepted;
    }
    case eOffer::money:
        // Money needs a free hand, although nothing is put into it.
        if (freeHand() < 0)
            return eReply::refused;
        // Pays the value of the current table's orders; with no current target the score is 0.
        addCustomerScore(m_current ? getTableOrdersValue(m_current) : 0, getPosition());
        playSound("sounds/game/waiter_money_take.ogg");
        return eReply::accepted;
    case eOffer::guestWaiting: {
        if (!m_current)
            return eReply::refused;
        // The table decides; the take score is added only on acceptance.
        const eReply reply = m_current->onEvent(cEvent::menuTaken());
        if (reply == eReply::accepted)
            addServeScore(comboTake, getPosition());
        return reply;
    }
    // Ice cream comes only out of the dispenser, which fills a cup.
    default: return eReply::refused;
    }
}

// Hands -----------------------------------------------------------------------

eItemKind cWaiter::dishFor(const cOffer& offer) const
{
    // offer.kind is checked before offer.also. Example: an offer of cake, also a drink, with both
    // items held, gives cake if the offer wants it.
    for (eItemKind dish : {offer.kind, offer.also})
        if (offer.wants(dish) && isServable(dish) && (m_handKinds[0] == dish || m_handKinds[1] == dish))
            return dish;
    return eItemKind::none;
}

bool cWaiter::heldNothing() const
{
    return m_handKinds[0] == eItemKind::none && m_handKinds[1] == eItemKind::none;
}

int32_t cWaiter::freeHand() const
{
    if (m_handKinds[0] == eItemKind::none)
        return rightHand;
    if (m_handKinds[1] == eItemKind::none)
        return leftHand;
    return -1;
}

void cWaiter::setHand(int32_t hand, eItemKind kind)
{
    // Any nonzero hand means the left hand.
    const size_t index = hand ? 1 : 0;
    m_handKinds[index] = kind;
    m_hands[index]->setItemKind(kind);
}

void cWaiter::moveLeftToRight()
{
    // Shifts only when the right hand is empty and the left holds something. A single item
    // therefore always rides in the right hand, which matches hand set 1 in setAnimation.
    if (m_handKinds[0] != eItemKind::none || m_handKinds[1] == eItemKind::none)
        return;
    setHand(rightHand, m_handKinds[1]);
    setHand(leftHand, eItemKind::none);
}

// Looks -----------------------------------------------------------------------

void cWaiter::drawIdle(int32_t set)
{
    const size_t index = static_cast<size_t>(set);
    // The pause is drawn between the truncated min and max times for the set. The cycle count is
    // drawn from 1 to count_cycles.
    m_idlePause = static_cast<float>(randomRange(static_cast<int32_t>(std::trunc(m_minAnimTime[index])),
                                                 static_cast<int32_t>(std::trunc(m_maxAnimTime[index]))));
    m_cyclesLeft = randomRange(1, m_countCycles[index]);
}

void cWaiter::setAnimation(int32_t code)
{
    m_animating = true;
    int32_t id = code;
    int32_t set = 0;
    // Slide ids are used unchanged and clear the walker's slide flag.
    if (cWaiterWalker::isSlide(code)) {
        m_walker.clearSlideFlag();
    } else {
        // Any other code outside 0..8 becomes the stand.
        if (code < 0 || code > 8)
            code = animStand;
        // Each full hand adds 9. Example: code 3 with one item gives 12, and with two items gives
        // 21. Code 0 with one item gives animStandOne.
        id = code + (m_handKinds[0] != eItemKind::none ? 9 : 0) + (m_handKinds[1] != eItemKind::none ? 9 : 0);
        set = m_handKinds[1] != eItemKind::none ? 2 : (m_handKinds[0] != eItemKind::none ? 1 : 0);
    }

    // Reached only with empty hands. A long trip shows the towel, and finger pointing beats the
    // random choice of stand or wink; towel and finger play one cycle with no pause.
    if (id == animStand) {
        m_standTimer = 0.0f;
        if (m_walker.getTripDistance() >= towelTripDistance) {
            id = animTowel;
            m_idlePause = 0.0f;
            m_cyclesLeft = 1;
        } else if (!m_finger) {
            id = cRandom::rand() % 2 == 0 ? int32_t(animStand) : int32_t(animWink);
            drawIdle(set);
        } else {
            id = animFinger;
            m_idlePause = 0.0f;
            m_cyclesLeft = 1;
        }
        m_handDepth = {900.0f, 900.0f};
        // Not animating until idleStep has counted the pause down.
        m_animating = false;
    } else if (id == animStandOne || id == animStandTwo) {
        m_handDepth = {900.0f, 900.0f};
        drawIdle(set);
        m_animating = false;
    } else {
        const int32_t direction = cWaiterWalker::directionOf(id);
        m_handDepth = {runningHandDepths[direction][0], runningHandDepths[direction][1]};
    }
    m_animation = id;
    for (size_t hand = 0; hand < 2; ++hand)
        m_hands[hand]->setDepth(getDepth() + m_handDepth[hand]);
    startLayerAnimation(0, m_records[static_cast<size_t>(id)], originStart, 0.0f);
}

void cWaiter::setPosition(const cPoint& p)
{
    cGameObject::setPosition(p);
    // Depth follows y, so the hands drawn near it sort with the waiter.
    setDepth(p.y);
    placeItems();
    setTransformOrigin(-m_spriteOffset);
}

void cWaiter::placeItems()
{
    const cPoint& p = getPosition();
    for (size_t hand = 0; hand < 2; ++hand) {
        // Hand position is the waiter's position, plus the sprite offset, plus the hand offset of
        // the current animation.
        m_hands[hand]->setPosition(p + m_spriteOffset + m_handOffsets[static_cast<size_t>(m_animation)][hand]);
        m_hands[hand]->setDepth(getDepth() + m_handDepth[hand]);
    }
}

void cWaiter::setFingerPointing(bool on)
{
    m_finger = on;
    // Switching happens at once only from animStand; from any other animation it waits for the
    // next stand choice.
    if (on && m_animation == animStand)
        setAnimation(animStand);
}

void cWaiter::idleStep(float dt)
{
    if (!m_animating) {
        m_idlePause -= dt;
        if (m_idlePause <= 0.0f) {
            m_idlePause = 0.0f;
            m_animating = true;
        }
    }
    if (m_animating) {
        // Past the end counts too: a picture that is not drawn never settles its time.
        if (isStanding(m_animation) && getLayerTime(0) >= getLayerLength(0)) {
            if (--m_cyclesLeft <= 0) {
                if (m_animation == animTowel)
                    m_walker.setTripDistance(0.0f);
                if (m_animation == animFinger && m_cook)
                    endCookMusic();
                setAnimation(animStand);
                setPosition(getPosition());
            } else {
                setLayerTime(0, 0.0f);
            }
        }
        // Checked again because the new stand may have cleared m_animating to wait for its pause.
        if (m_animating)
            advanceAnimation(dt);
    }
    if (isStanding(m_animation)) {
        m_standTimer += dt;
        // Half a second of standing clears the trip distance, so a break in the trip keeps the
        // towel from counting it.
        if (m_standTimer >= standResetTime) {
            m_walker.setTripDistance(0.0f);
            m_standTimer = 0.0f;
        }
    }
}

void cWaiter::runEffects(float dt)
{
    const int32_t level = getUpgradeLevel();
    // No effects while standing or below upgrade level 2. The timer resets, so the first effect
    // fires on the first moving frame.
    if (isStanding(m_animation) || level <= 1) {
        m_effectTimer = 0.0f;
        return;
    }
    m_effectTimer -= dt * 1000.0f;
    if (m_effectTimer > 0.0f)
        return;
    // Random components with random signs give a random direction once normalized.
    cPoint direction(static_cast<float>(cRandom::rand()), static_cast<float>(cRandom::rand()));
    if (cRandom::rand() % 2 == 0)
        direction.x = -direction.x;
    if (cRandom::rand() % 2 == 0)
        direction.y = -direction.y;
    vec2Normalize(direction);
    if (cWaiterWalker::isSlide(m_animation)) {
        // Slides leave smoke and runs leave stars; level 3 or more uses the first value of each
        // choice.
        spawnSmoke(direction, static_cast<float>(cRandom::rand() % 30), level > 2 ? 2.0f : 1.5f);
        m_effectTimer = level > 2 ? 2.0f : 4.0f;
    } else {
        spawnStar(direction, static_cast<float>(cRandom::rand() % 70), level > 2 ? 3.0f : 4.0f);
        m_effectTimer = 15.0f;
    }
}

// The cook --------------------------------------------------------------------

void cWaiter::watchCook(float dt)
{
    if (!m_cook)
        return;
    if (m_cook->getAnimState() == cCook::stateMusic) {
        m_cookTimer += dt;
        // The finger comes only after the music has lasted longer than cookMusicPatience. Any
        // other cook state resets the timer and stops the pointing.
        if (m_cookTimer > cookMusicPatience)
            setFingerPointing(true);
    } else {
        m_cookTimer = 0.0f;
        setFingerPointing(false);
    }
}

void cWaiter::endCookMusic()
{
    // The cook is sent back to standing only if the music still plays.
    if (m_cook->getAnimState() == cCook::stateMusic) {
        m_cookTimer = 0.0f;
        m_cook->setAnimation(cCook::stateStand);
    }
    setFingerPointing(false);
}

// What reaches the level and the tables ------------------------------------------

void cWaiter::setTableAwaited(cClickTarget* table, bool awaited)
{
    // Callers pass only targets whose kind is orderTable.
    static_cast<cGuestTable*>(table)->setAwaited(awaited);
}

int32_t cWaiter::getTableOrdersValue(cClickTarget* table) const
{
    // Money lies only on order tables; anything else has no orders to pay.
    return table->getKind() == eObjectKind::orderTable ? static_cast<cGuestTable*>(table)->getOrderValue() : 0;
}

void cWaiter::addServeScore(int32_t kind, const cPoint& position)
{
    // Without a board the score is dropped; the same holds for the two helpers below.
    if (cScoreBoard* board = cScoreBoard::current())
        board->addServeScore(kind, position);
}

void cWaiter::addComboRating()
{
    if (cScoreBoard* board = cScoreBoard::current())
        board->addComboRating();
}

void cWaiter::addCustomerScore(int32_t amount, const cPoint& position)
{
    if (cScoreBoard* board = cScoreBoard::current())
        board->addCustomerScore(amount, position);
}

void cWaiter::playSound(const char* path)
{
    if (cSoundManager* sounds = getSoundManager())
        sounds->playSample(cNarrowString(path), -1);
}

void cWaiter::spawnSmoke(const cPoint& direction, float speed, float growth)
{
    // The effect owns itself once made. Dust lies on the floor: at the depth of
    // where he is going, a slide towards the front hid him in his own puffs.
    new cFxWaiterSmoke(getParent(), getPosition(), depthband::kFloorTrail, direction, speed, growth);
}

void cWaiter::spawnStar(const cPoint& direction, float speed, float shrink)
{
    new cFxWaiterStar(getParent(), getPosition(), direction, speed, shrink);
}

void cWaiter::spawnRefusalMark(eRefusal reason, bool queueDropped)
{
    // The keys follow the order of eRefusal, indexed by the enum's value.
    static const char* const textKeys[] = {"not_ready", "hands_full", "hands_empty", "wrong_item", "nothing_to_do"};
    const size_t index = static_cast<size_t>(reason);
    // Over his head; the effect owns itself once made.
    new cFxActionText(getParent(), textKeys[index], getPosition() + refusalMarkOffset,
                      queueDropped ? "queue_dropped" : nullptr);
}

int32_t cWaiter::getUpgradeLevel() const
{
    return profileUpgrade(cPlayerProfile::waiterLevel);
}

int32_t cWaiter::getPopcornLevel() const
{
    return profileUpgrade(cPlayerProfile::popcornStationLevel);
}
