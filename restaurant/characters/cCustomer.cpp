/*
 * Runs one restaurant guest from arrival to departure as a state machine: appear (walk in while
 * fading in), stand waiting for the menu, ordering, waiting for food, then leaving happy or angry,
 * then gone. Events from the table move the guest between states in onEvent. update advances the
 * timers each frame: the mood drops one step every m_moodStep seconds while the guest waits, and
 * at zero the guest leaves angry. changeState is where animation, mirroring, clouds, statistics
 * and sounds switch, and it ends by resetting the phase and timer. A red overlay and the highlight
 * share the figure's picture and layer timing through syncFigures, and the overlay pulses when
 * little patience is left.
 */
#include "restaurant/characters/cCustomer.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "engine/log/gameLog.h"
#include "engine/sound/cSoundManager.h"
#include "game/cPlayerProfile.h"
#include "game/cStatistics.h"
#include "restaurant/characters/cGuestTable.h"
#include "restaurant/characters/cScoreBoard.h"
#include "restaurant/characters/randomRange.h"
#include "restaurant/objects/alphaByte.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/objects/restaurantCodes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

namespace {

// Folder for a type's pictures and its config file; looks is indexed by customer type.
struct cLook {
    const char* folder;
    const char* config;
};
const cLook looks[cCustomer::typeCount] = {
    {"Game/Characters/Man_1/", "Config/c_man_1.ini"}, {"Game/Characters/Girl_1/", "Config/c_girl_1.ini"},
    {"Game/Characters/Man_2/", "Config/c_man_2.ini"}, {"Game/Characters/Girl_2/", "Config/c_girl_2.ini"},
    {"Game/Characters/Man_3/", "Config/c_man_3.ini"}, {"Game/Characters/Girl_3/", "Config/c_girl_3.ini"},
    {"Game/Characters/Man_4/", "Config/c_man_4.ini"}, {"Game/Characters/Man_5/", "Config/c_man_5.ini"},
};
// Paired by position: the n-th section's animation uses the n-th picture, both indexed by
// animation slot.
const char* const animationSections[4] = {"STAND_HAPPY", "STAND_ANGRY", "ORDER", "EXIT_HAPPY"};
const char* const animationPictures[4] = {"stand_happy.dds", "stand_angry.dds", "order.dds", "exit_happy.dds"};
const char* const moodPicture = "Game/Characters/Mood/mood.dds";
const char* const priceConfig = "Config/o_price.ini";

constexpr float warningOverlayDepth = 0.2f;
constexpr float moodIconDepth = 0.5f;
// Overlay alpha moves at 2000 per second up to 180 and pauses 0.1 s at turns. It pulses only with
// 10 s or less of patience left, in pairs above 4 s and steadily at 3 s or below.
constexpr float warnRate = 2000.0f;
constexpr float warnTop = 180.0f;
constexpr float warnPauseTime = 0.1f;
constexpr float warnWindow = 10.0f;
constexpr float warnPairFrom = 4.0f;
constexpr float warnSteadyFrom = 3.0f;
constexpr uint32_t warningRed = 0xFF0000u;
// A guest's patience in seconds, eight moods of it: a second at least, a day at most.
constexpr float minWaitTime = 1.0f;
constexpr float maxWaitTime = 86400.0f;
// Customer type whose happy stand loops without a pause; it is index 3 in looks.
constexpr int32_t girl2 = 3;

// Per second for a time in seconds; a time of 0 or less would divide by zero,
// so it counts as instant (huge rate) or, for walking out, as standing still.
float rateOf(float amount, float seconds, bool instant, const char* key, const char* file)
{
    // For example, 256 alpha over 0.5 s gives 512 per second.
    if (seconds > 0.0f)
        return amount / seconds;
    gameLog(cNarrowString(std::string("Warning: \"") + key + "\" of \"" + file + "\" is not above 0"));
    // Instant rates use FLT_MAX, so a single frame completes the fade or the walk in.
    return instant ? FLT_MAX : 0.0f;
}

} // namespace

cCustomer::cCustomer(cWidget* parent, int32_t type)
    : cGameObject(parent),
      m_type(type >= 0 && type < typeCount ? type : 0)
{
    m_warningOverlay = std::make_unique<cPicture>(this);
    // The figure's own picture times red: laid over the figure at its alpha
    // it tints the guest, face and clothes still showing through.
    m_warningOverlay->setAlpha(0);
    m_warningOverlay->setColor(warningRed);
    m_warningOverlay->hide();
    m_warningOverlay->disable();
    m_moodIcon = std::make_unique<cPicture>(this);
    m_moodIcon->show();
    m_moodIcon->enable();
    // loadConfig starts the mood icon's animation, which setMood then sets to a frame.
    loadConfig();
    setMood(m_mood);
    createHighlight(testTransformFlag(transformCentered));
    // The guest starts transparent and hidden until a guestArrives event.
    setAlpha(0);
    setShown(false);
}

cCustomer::~cCustomer()
{
    setShown(false);
    m_orders.clear();
}

eObjectKind cCustomer::getKind() const
{
    return eObjectKind::customer;
}

const char* cCustomer::voiceOf(int32_t type)
{
    // Sound file suffix per type: types 1, 3 and 5 share one, types 6 and 7 each have their own,
    // and the rest share the default.
    switch (type) {
    case 1:
    case 3:
    case 5: return "_f";
    case 6: return "_sp";
    case 7: return "_sp2";
    default: return "_m";
    }
}

// Configuration -------------------------------------------------------------------

void cCustomer::loadConfig()
{
    const cLook& look = looks[m_type];
    if (const cIniReader* ini = cPlacement::findIni(look.config)) {
        const cConfigSection common(*ini, cWideString(L"COMMON"));
        // Defaults for keys the file lacks; the wait defaults to 80 s.
        float appearTime = 0.0f, waitTime = 80.0f, disappearTime = 0.0f;
        common.get("appear_time", appearTime);
        common.get("wait_time", waitTime);
        common.get("order_time", m_orderTime);
        common.get("disappear_time", disappearTime);
        common.get("appear_distance", m_appearDistance);
        common.get("appear_distance_time", m_appearDistanceTime);
        common.get("disappear_distance", m_disappearDistance);
        common.get("disappear_distance_time", m_disappearDistanceTime);
        // No patience at all would send the guest away at once, none to measure
        // (not a number) would keep them for good.
        waitTime = common.clamped("wait_time", waitTime, minWaitTime, maxWaitTime);
        // Patience splits into eight mood steps: 80 s gives 10 s per step.
        m_moodStep = waitTime / 8.0f;
        m_walkInSpeed = rateOf(static_cast<float>(m_appearDistance), m_appearDistanceTime, true, "appear_distance_time",
                               look.config);
        m_fadeInRate = rateOf(256.0f, appearTime, true, "appear_time", look.config);
        // For walking out, a zero time means standing still while fading, not an instant jump.
        m_walkOutSpeed = rateOf(static_cast<float>(m_disappearDistance), m_disappearDistanceTime, false,
                                "disappear_distance_time", look.config);
        m_fadeOutRate = rateOf(256.0f, disappearTime, true, "disappear_time", look.config);
        common.get("off_mood", m_moodOffset);
        common.get("min_anim_time", m_minAnimTime);
        common.get("max_anim_time", m_maxAnimTime);
        // Keys position_1 to position_6 fill places 0 to 5.
        for (int32_t n = 1; n <= 6; ++n)
            common.get(numberedKey("position_", n), m_positions[static_cast<size_t>(n - 1)]);
        readCommonKeys(common, cNarrowString(look.config));

        for (size_t n = 0; n < m_animations.size(); ++n) {
            m_animations[n].read(cConfigSection(*ini, cNarrowString(animationSections[n]).toWide()));
            m_animations[n].picture = cNarrowString(std::string(look.folder) + animationPictures[n]);
        }
        cAnimationDescription mood;
        mood.read(cConfigSection(*ini, cWideString(L"MOOD")));
        mood.picture = cNarrowString(moodPicture);
        m_moodIcon->startLayerAnimation(0, mood, originStart, 0.0f);
        if (ini->hasSection(L"COMMON"))
            cPicture::load(*ini, cWideString(L"COMMON"));
    }
    const cPlayerProfile* profile = getPlayerProfile();
    // Without a profile, the penalty of world 1 is used.
    const int32_t world = profile ? profile->getWorld() : 1;
    if (const cIniReader* prices = cPlacement::findIni(priceConfig))
        cConfigSection(*prices, cWideString(L"PENALTY")).get(numberedKey("penalty_", world), m_penalty);
}

void cCustomer::loadPlacement(const cNarrowString&) {}

// Placing ---------------------------------------------------------------------------

void cCustomer::seatAt(cGuestTable* table)
{
    if (!table)
        return;
    m_table = table;
    seatAtPlace(table->getNumber());
}

void cCustomer::seatAtPlace(int32_t number)
{
    // Place numbers are clamped to 1..6 and stored zero-based.
    m_place = std::clamp(number, 1, 6) - 1;
    const cPoint& place = m_positions[static_cast<size_t>(m_place)];
    // The guest starts appear_distance - 1 to the left of the place: a place at x 500 with
    // distance 200 starts at 301, then walks right in update.
    setPosition(place - cPoint(static_cast<float>(m_appearDistance) - 1.0f, 0.0f));
}

void cCustomer::setPosition(const cPoint& p)
{
    // Overlay, highlight and mood icon follow the figure; the icon is shifted by off_mood.
    cGameObject::setPosition(p);
    if (m_warningOverlay)
        m_warningOverlay->setPosition(p);
    if (m_moodIcon)
        m_moodIcon->setPosition(p + m_moodOffset);
    if (getHighlight())
        getHighlight()->setPosition(p);
}

void cCustomer::setDepth(const float& depth)
{
    // Layered above the figure: the highlight by its offset, then the overlay at +0.2 and the mood
    // icon at +0.5.
    cGameObject::setDepth(depth);
    if (getHighlight())
        getHighlight()->setDepth(depth + highlightDepthOffset);
    if (m_warningOverlay)
        m_warningOverlay->setDepth(depth + warningOverlayDepth);
    if (m_moodIcon)
        m_moodIcon->setDepth(depth + moodIconDepth);
}

void cCustomer::setMood(int32_t mood)
{
    if (mood < 1 || mood > highestMood)
        return;
    m_mood = mood;
    // The frame is 9 - mood: mood 8 uses frame 1 and mood 1 uses frame 8. A frame past the icon's
    // frame count is left unset.
    const uint32_t frame = static_cast<uint32_t>(9 - mood);
    if (m_moodIcon && frame <= m_moodIcon->getLayerFrameCount(0))
        m_moodIcon->setLayerFrame(0, frame);
}

void cCustomer::addOrder(eItemKind kind)
{
    m_orders.push_back(kind);
    // Later code only checks whether one or two dishes were ordered, so the count caps at 2.
    m_orderCount = static_cast<int32_t>(std::min<size_t>(m_orders.size(), 2));
}

int32_t cCustomer::ordersValue() const
{
    int32_t value = 0;
    for (eItemKind kind : m_orders)
        value += getPrice(kind);
    return value;
}

float cCustomer::patienceLeft() const
{
    // Seconds left are the rest of the current step plus the full steps below it: with a 10 s
    // step, mood 3 and timer 4, that is 6 + 20 = 26.
    return (m_moodStep - m_timer) + static_cast<float>(m_mood - 1) * m_moodStep;
}

// Events ------------------------------------------------------------------------------

eReply cCustomer::onEvent(const cEvent& event)
{
    switch (m_state) {
    case customerStand:
    case customerOrdering:
    case customerWaitingFood:
    case customerMenuDown:
        if (event.what == eEvent::done && m_mood > 0) {
            // The dish of the second place came first: the first place's is the one left.
            if (!m_orders.empty() && event.kind != eItemKind::none && event.kind == m_orders.front())
                m_orders.front() = m_due;
            // If dishes remain, the guest goes back to ordering, where update or the order timer
            // puts the next one up.
            changeState(m_orders.empty() ? customerLeaveHappy : customerOrdering);
        } else if (event.what == eEvent::menuTaken) {
            changeState(customerOrdering);
            playSound(cNarrowString("sounds/game/customers_menu_take.ogg"));
        }
        break;
    default:
        // Any other state only reacts to arrival.
        if (event.what == eEvent::guestArrives) {
            changeState(customerAppear);
            show();
            enable();
        }
        break;
    }
    // Every event also reaches the base class.
    return cClickTarget::onEvent(event);
}

void cCustomer::changeState(int32_t state)
{
    // Statistics count tables from 1.
    const int32_t table = m_place + 1;
    switch (state) {
    case customerAppear:
        m_animIndex = animStandHappy;
        m_playing = false;
        playStateSound("customer_appear");
        break;
    case customerStand:
        showCloudFirst(eItemKind::menu);
        randomizeIdleDelay();
        m_animIndex = m_mood > 4 ? animStandHappy : animStandAngry;
        m_playing = false;
        break;
    case customerOrdering:
        // Clears the second cloud if it shows, otherwise the first.
        if (isCloudSecondShown())
            showCloudSecond(eItemKind::none);
        else
            showCloudFirst(eItemKind::none);
        m_animIndex = animOrder;
        m_playing = true;
        break;
    case customerWaitingFood:
        randomizeIdleDelay();
        m_animIndex = m_mood > 4 ? animStandHappy : animStandAngry;
        m_playing = false;
        break;
    case customerLeaveAngry:
        if (cStatistics* statistics = getStatistics()) {
            statistics->addMood(table, m_mood);
            statistics->addMissedOrder(
                table, missedOrderCode(m_state == customerStand ? cOffer::guestWaiting() : getTableOffer()));
            statistics->addUnservedCustomer();
        }
        sendTableEvent(cEvent::done());
        showCloudFirst(eItemKind::none);
        // A dish still waiting in the second bubble goes too, or the next
        // customer's cloud would show it.
        if (isCloudSecondShown())
            showCloudSecond(eItemKind::none);
        m_warningOverlay->setShown(false);
        m_warnPair = m_warnSteady = false;
        m_animIndex = animStandAngry;
        m_playing = true;
        // The penalty is booked at the guest's position.
        addCustomerScore(m_penalty, getPosition());
        playStateSound("customer_exit_angry");
        break;
    case customerLeaveHappy:
        showCloudFirst(eItemKind::none);
        m_animIndex = animExitHappy;
        m_warningOverlay->setShown(false);
        m_warnPair = m_warnSteady = false;
        m_playing = true;
        if (m_moodIcon) {
            m_moodIcon->hide();
            m_moodIcon->disable();
        }
        if (cStatistics* statistics = getStatistics())
            statistics->addMood(table, m_mood);
        playStateSound("customer_exit_happy");
        break;
    case customerMenuDown: {
        // Nothing ordered: it leaves content without showing anything.
        if (m_orders.empty()) {
            // The recursive call runs the whole leave-happy path, so this case returns before the
            // shared tail.
            changeState(customerLeaveHappy);
            return;
        }
        m_due = m_orders.front();
        m_orders.pop_front();
        // Of two dishes both show and either is taken first: the first place
        // holds the one the level lists first, the second place the other.
        const bool both = m_orderCount == 2 && m_orders.size() == 1;
        const eItemKind other = both ? m_orders.front() : eItemKind::none;
        // The table receives the due dish and the other one, or none when only one dish is shown.
        sendTableEvent(cEvent::order(m_due, other));
        showCloudFirst(m_due);
        if (both)
            showCloudSecond(other);
        m_animIndex = m_mood > 2 ? animStandHappy : animStandAngry;
        m_playing = false;
        // The menu-down state is never stored: the tail records waiting for food instead.
        state = customerWaitingFood;
        break;
    }
    case customerGone:
        // Gone skips the tail, so the animation does not restart and the timer keeps its value.
        m_state = customerGone;
        m_playing = false;
        return;
    default: return;
    }
    // Leaving guests face the other way, and the highlight and overlay mirror with them.
    const bool mirrored = state == customerLeaveAngry || state == customerLeaveHappy;
    setTransformFlag(transformMirrorY, mirrored);
    if (getHighlight())
        getHighlight()->setTransformFlag(transformMirrorY, mirrored);
    m_warningOverlay->setTransformFlag(transformMirrorY, mirrored);
    startFigures(m_animIndex);
    m_state = state;
    // setPhase reads m_state, so it must follow the assignment above.
    setPhase();
    // Every state change restarts the mood or order timer.
    m_timer = 0.0f;
}

void cCustomer::setPhase()
{
    // The mood timer runs only while standing or waiting for food; the order timer runs only while
    // ordering.
    if (m_state == customerStand || m_state == customerWaitingFood)
        m_phase = phaseMood;
    else if (m_state == customerOrdering)
        m_phase = phaseOrder;
    else
        m_phase = phaseNone;
}

// Per frame ---------------------------------------------------------------------------

void cCustomer::update()
{
    const float dt = getFrameDelta();
    // Mood is updated first, so a drop to 0 this frame sends the guest away in the same update.
    updateMood(dt);
    updateWarning(dt);
    if (m_mood == 0 && m_state != customerLeaveAngry && m_state != customerGone)
        changeState(customerLeaveAngry);
    // After one of two dishes is served, the guest is back in ordering with one dish queued. This
    // puts that dish straight up without waiting out the order time.
    if (m_state == customerOrdering && m_orderCount == 2 && m_orders.size() == 1)
        changeState(customerMenuDown);
    // An idle animation that has run out rewinds to its first frame and draws a new random delay.
    if (m_playing && animationEnded() && (m_state == customerStand || m_state == customerWaitingFood)) {
        setFigureFrameStart();
        randomizeIdleDelay();
        m_playing = false;
    }
    switch (m_state) {
    case customerAppear: {
        m_alpha += dt * m_fadeInRate;
        cPoint p = getPosition();
        // The walk stops at the place's x; reaching full alpha, not the place, ends the arrival.
        p.x = std::min(p.x + dt * m_walkInSpeed, m_positions[static_cast<size_t>(m_place)].x);
        setPosition(p);
        if (m_alpha >= 255.0f)
            m_alpha = 255.0f;
        setAlpha(alphaByte(m_alpha));
        if (m_alpha == 255.0f) {
            changeState(customerStand);
            show();
        }
        break;
    }
    case customerLeaveHappy:
        // A happy guest plays the exit animation once before fading; an angry one fades at once.
        if (m_playing && animationEnded()) {
            setFigureFrameStart();
            m_playing = false;
        }
        if (!m_playing)
            fadeOut(dt);
        break;
    case customerLeaveAngry: fadeOut(dt); break;
    default: break;
    }
    // Overlay and highlight are resynced after each advance so they stay on the figure's frame.
    if (m_playing) {
        advanceAnimation(dt);
        syncFigures();
    }
    cGameObject::update();
}

void cCustomer::fadeOut(float dt)
{
    m_alpha = std::max(0.0f, m_alpha - dt * m_fadeOutRate);
    // The guest walks left while fading and is gone at alpha 0.
    setPosition(getPosition() - cPoint(dt * m_walkOutSpeed, 0.0f));
    setAlpha(alphaByte(m_alpha));
    if (m_alpha <= 0.0f)
        changeState(customerGone);
}

void cCustomer::updateMood(float dt)
{
    // The mood timer pauses while a waiter is on the way; the order timer does not pause.
    if (m_phase == phaseMood && !m_waiterComing)
        m_timer += dt;
    else if (m_phase == phaseOrder)
        m_timer += dt;

    // When the order time is over, the menu goes down and the clouds show the dish.
    if (m_phase == phaseOrder && m_timer >= m_orderTime) {
        changeState(customerMenuDown);
        playSound(cNarrowString("sounds/game/customer_menu_down.ogg"));
    } else if (m_phase == phaseMood && m_timer >= m_moodStep) {
        --m_mood;
        if (m_mood < 1) {
            // At 0 the icon hides, and update then sends the guest away angry.
            m_mood = 0;
            m_moodIcon->hide();
            m_moodIcon->disable();
        } else {
            const uint32_t frame = static_cast<uint32_t>(9 - m_mood);
            if (frame <= m_moodIcon->getLayerFrameCount(0))
                m_moodIcon->setLayerFrame(0, frame);
        }
        // Falling below 5 switches to the angry stand by re-entering the current state, which also
        // restarts the timer.
        if (m_mood < 5 && m_animIndex != animStandAngry) {
            changeState(m_state);
            playStateSound("customer_to_angry");
        }
        m_timer = 0.0f;
    }
    // Idle countdown: when it runs out, the stand animation plays once.
    if (m_state == customerStand || m_state == customerWaitingFood) {
        m_idleDelay -= dt;
        if (m_idleDelay <= 0.0f)
            m_playing = true;
    }
}

void cCustomer::randomizeIdleDelay()
{
    // Her happy stand loops without a pause.
    if (m_type == girl2 && m_animIndex == animStandHappy) {
        m_idleDelay = 0.0f;
        return;
    }
    // Drawn in milliseconds because randomRange takes whole numbers: 1.25 to 3.5 s gives
    // randomRange(1250, 3500), which is then divided back into seconds.
    const int32_t low = static_cast<int32_t>(std::trunc(m_minAnimTime * 1000.0f));
    const int32_t high = static_cast<int32_t>(std::trunc(m_maxAnimTime * 1000.0f));
    m_idleDelay = static_cast<float>(randomRange(low, high)) / 1000.0f;
}

void cCustomer::updateWarning(float dt)
{
    const float left = patienceLeft();
    // Outside the waiting states, or with more than 10 s left, the overlay is turned off.
    if (m_state == customerAppear || m_state == customerOrdering || m_state == customerLeaveAngry ||
        m_state == customerLeaveHappy || left > warnWindow) {
        if (m_warningOverlay->isVisible()) {
            m_warningOverlay->setAlpha(0);
            m_warningOverlay->setShown(false);
        }
        return;
    }
    // Hovering hides the tint; away from hover it returns while a pulse mode is on.
    if (isHovered()) {
        if (m_warningOverlay->isVisible())
            m_warningOverlay->setShown(false);
    } else if (!m_warningOverlay->isVisible() && (m_warnPair || m_warnSteady)) {
        m_warningOverlay->setShown(true);
    }

    // Pair mode runs above 4 s and steady mode at 3 s or less; between the two, neither runs.
    const bool pair = left > warnPairFrom && m_warnPair;
    const bool steady = !pair && left <= warnSteadyFrom && m_warnSteady;
    if (pair || steady) {
        m_warnPause -= dt;
        if (m_warnPause <= 0.0f) {
            m_warnPause = 0.0f;
            // Rising at 2000 per second reaches 180 in 0.09 s.
            m_warnAlpha += dt * m_warnDir * warnRate;
            if (m_warnAlpha >= warnTop) {
                m_warnPause = warnPauseTime;
                m_warnDir = -1.0f;
            } else if (m_warnAlpha <= 0.0f) {
                m_warnAlpha = 0.0f;
                m_warnDir = 1.0f;
                if (steady) {
                    m_warnPause = warnPauseTime;
                } else if (++m_warnCount < 2) {
                    m_warnPause = warnPauseTime;
                } else {
                    m_warnCount = 0;
                    m_warnPause = 0.0f;
                    m_warnPair = false;
                }
            }
        }
    }
    // A long frame can carry the pulse past the top; the byte is held to 0..255.
    m_warningOverlay->setAlpha(alphaByte(m_warnAlpha));
}

bool cCustomer::isPassing() const
{
    // A guest walking in, leaving or gone cannot be clicked or highlighted.
    return m_state == customerAppear || m_state == customerLeaveAngry || m_state == customerLeaveHappy ||
           m_state == customerGone;
}

bool cCustomer::answersAt(const cPoint& point) const
{
    return !isPassing() && cGameObject::answersAt(point);
}

void cCustomer::setHighlighted(bool on)
{
    applyHoverRule(on && !isPassing());
    // The highlight stays hidden while the guest is ordering.
    if (getHighlight())
        getHighlight()->setShown(m_state != customerOrdering && isHovered());
}

// Figures -----------------------------------------------------------------------------

void cCustomer::startFigures(int32_t animIndex)
{
    startLayerAnimation(0, m_animations[static_cast<size_t>(animIndex)], originStart, 0.0f);
    syncFigures();
}

void cCustomer::syncFigures()
{
    if (getHighlight())
        getHighlight()->copyOwnerFrame();
    // The overlay copies the figure's texture and layer timing so its red tint covers the same
    // frame.
    m_warningOverlay->setPicture(getMainTexture());
    m_warningOverlay->setLayerLooped(0, getLayerLooped(0));
    m_warningOverlay->setLayerLength(0, getLayerLength(0));
    m_warningOverlay->setLayerFrameCount(0, getLayerFrameCount(0));
    m_warningOverlay->setLayerFrameSize(0, getLayerFrameSize(0));
    m_warningOverlay->setLayerTime(0, getLayerTime(0));
}

void cCustomer::setFigureFrameStart()
{
    setLayerTime(0, 0.0f);
    syncFigures();
}

bool cCustomer::animationEnded() const
{
    // Past the end counts too: a picture that is not drawn never settles its time.
    return getLayerTime(0) >= getLayerLength(0);
}

void cCustomer::playStateSound(const char* moment)
{
    // For example, customer_appear for type 1 plays sounds/game/customer_appear_f.ogg.
    playSound(cNarrowString(std::string("sounds/game/") + moment + voiceOf(m_type) + ".ogg"));
}

// What reaches the table and the level ----------------------------------------------------

void cCustomer::showCloudFirst(eItemKind kind)
{
    // Without a table, the cloud and event calls do nothing and the offer query returns nothing.
    if (m_table)
        m_table->showFirstOrder(kind);
}

void cCustomer::showCloudSecond(eItemKind kind)
{
    if (m_table)
        m_table->showSecondOrder(kind);
}

bool cCustomer::isCloudSecondShown() const
{
    return m_table && m_table->isSecondOrderShown();
}

void cCustomer::sendTableEvent(const cEvent& event)
{
    if (m_table)
        m_table->onEvent(event);
}

cOffer cCustomer::getTableOffer() const
{
    return m_table ? m_table->getOffer() : cOffer::nothing();
}

int32_t cCustomer::getPrice(eItemKind ordered) const
{
    const cScoreBoard* board = cScoreBoard::current();
    // Without a score board, the price is 0.
    return board ? board->getPrice(ordered) : 0;
}

void cCustomer::addCustomerScore(int32_t amount, const cPoint& position)
{
    if (cScoreBoard* board = cScoreBoard::current())
        board->addCustomerScore(amount, position);
}

void cCustomer::playSound(const cNarrowString& path)
{
    if (cSoundManager* sounds = getSoundManager())
        sounds->playSample(path, -1);
}
