/*
 * Runs one numbered oven as a state machine over a door animation. A raw pizza handed in moves the
 * oven from idle through opening and loading to baking, or straight to loading if the door is
 * closing. Baking runs the work animation and steps the progress bar until the generation time is
 * reached. Presenting then slides the baked pizza out and offers it, and a done event takes it and
 * closes the door back to idle. update steps the steam every frame but runs stepState only while
 * m_animating is set, and only changeState changes m_state.
 */
#include "restaurant/stations/cOven.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "engine/log/gameLog.h"
#include "engine/records/cDrawRecord.h"
#include "game/cPlayerProfile.h"
#include "restaurant/objects/alphaByte.h"
#include "restaurant/objects/cItem.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/objects/restaurantCodes.h"
#include "restaurant/stations/cOvenProgress.h"
#include "restaurant/stations/cSoundQueue.h"
#include "restaurant/stations/cStationAnimation.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const char* const ovenConfig = "Config/o_oven.ini";
const char* const ovenSteam = "Game/Effects/steam.dds";
constexpr float steamRate = 700.0f;

cPoint scaled(const cPoint& p, float factor)
{
    return {p.x * factor, p.y * factor};
}

} // namespace

cOven::cOven(cWidget* parent, int32_t number) : cGameObject(parent), m_number(number)
{
    // The steam picture and the item have to exist before loadConfig, which sets them up.
    m_steam = std::make_unique<cPicture>(this);
    m_item = std::make_unique<cItem>(eObjectKind::oven, 0, 1, this, false);
    loadConfig();
    loadPlacement(cNarrowString());
    // The progress bar is made once the oven's depth is known, and it sits 5 below the oven.
    m_progress = std::make_unique<cOvenProgress>(this, m_number);
    m_progress->setDepth(getDepth() - 5.0f);
    createHighlight(true);
    placePointers(pointerDepthOffset, pointerDepthOffset + 0.1f);
    // Enters the state returned by getState, which starts that state's door animation.
    changeState(getState());
}

cOven::~cOven()
{
    setShown(false);
}

eObjectKind cOven::getKind() const
{
    return eObjectKind::oven;
}

void cOven::loadConfig()
{
    const cIniReader* ini = cPlacement::findIni(ovenConfig);
    if (!ini)
        return;
    // Each oven reads its own numbered section, built by numberedKey, as well as the shared COMMON
    // section.
    const cWideString ownName(numberedKey("OVEN_", m_number).toWide());
    const cConfigSection own(*ini, ownName);
    if (ini->hasSection(ownName))
        cPicture::load(*ini, ownName);
    own.get("item_position", m_itemPosition);
    // Oven 1 is drawn 3 below its y; the other ovens are drawn at their y.
    setDepth(m_number == 1 ? getPosition().y - 3.0f : getPosition().y);

    const cConfigSection common(*ini, cWideString(L"COMMON"));
    common.get("generation_time", m_generationTime);
    common.get("dec_generation_time", m_decGenerationTime);
    int32_t highlightAlpha = 255;
    common.get("highlight_alpha", highlightAlpha);
    // The bake is shortened by dec_generation_time only at upgrade level exactly 4.
    if (cPlacement::upgrade(cPlayerProfile::ovenLevel) == 4)
        m_generationTime -= m_decGenerationTime;
    m_item->setDepth(getDepth() + 2.0f);
    m_item->setPosition(m_itemPosition);

    own.get("item_velocity", m_itemDirection);
    // item_velocity counts only as a direction: (3, 4) has length 5 and becomes (0.6, 0.8). The
    // speed comes from item_speed.
    const float length = std::sqrt(m_itemDirection.x * m_itemDirection.x + m_itemDirection.y * m_itemDirection.y);
    if (length > 0.0f && std::isfinite(length)) {
        m_itemDirection = m_itemDirection / length;
    } else {
        // No direction to slide along: the pizza goes in and out where it lies.
        m_itemDirection = cPoint();
        gameLog(cNarrowString("Warning: " + std::string(ovenConfig) + " " + ownName.toNarrow().str() +
                              " has no item_velocity; the pizza does not slide"));
    }
    own.get("item_speed", m_itemSpeed);

    const cConfigSection open(*ini, cWideString(L"OPEN"));
    // The five door states share the OPEN description, and index 5 uses WORK. loadPlacement then
    // names their pictures.
    for (size_t i = 0; i < 5; ++i)
        m_doorAnimations[i].read(open);
    m_doorAnimations[5].read(cConfigSection(*ini, cWideString(L"WORK")));
    // The item fades over the second half of the presenting animation. For example, a 1 second
    // animation gives 256 / 0.5 = 512 alpha per second, so the fade is complete within that half
    // second. A zero length gives no fade.
    const float halfOpen = m_doorAnimations[statePresenting].length / 2.0f;
    m_itemFadeRate = halfOpen > 0.0f ? 256.0f / halfOpen : 0.0f;

    cAnimationDescription steam;
    steam.read(cConfigSection(*ini, cWideString(L"STEAM")));
    steam.picture = ovenSteam;
    m_steam->startLayerAnimation(0, steam, originStart, 0.0f);
    cPoint steamOffset;
    cPoint steamScale;
    own.get("steam_offset", steamOffset);
    own.get("steam_scale", steamScale);
    m_steam->setPosition(getPosition() + steamOffset);
    m_steam->setDepth(getDepth() + pointerDepthOffset);
    m_steam->setScaleXY(steamScale);
    if (steamScale.x != 1.0f || steamScale.y != 1.0f)
        m_steam->setFlag(spriteUseFiltering, true);

    // The arrows are common to the ovens, the polygon each oven's own: an
    // oven's section never moves its arrows, COMMON never adds to a polygon.
    readPointerOffsets(common);
    readPolygon(own, cNarrowString(std::string(ovenConfig) + " " + ownName.toNarrow().str()));
    setHighlightAlpha(highlightAlpha);
}

void cOven::loadPlacement(const cNarrowString&)
{
    const std::string folder = cPlacement::worldFolder(cPlacement::graphicsSet()).str() + "Oven/";
    // Oven 2 above level 3 uses open202.dds and work202.dds; otherwise it uses open201.dds and
    // work201.dds.
    const std::string tail =
        std::to_string(m_number) + "0" + (cPlacement::upgrade(cPlayerProfile::ovenLevel) > 3 ? "2" : "1") + ".dds";
    for (size_t i = 0; i < 5; ++i)
        m_doorAnimations[i].picture = folder + "open" + tail;
    m_doorAnimations[5].picture = folder + "work" + tail;
    cPoint stand = getStandPoint();
    if (cPlacement::readStandPoint(numberedKey("OVEN_", m_number), stand))
        setStandPoint(stand);
}

// Time between progress-bar steps: 10 seconds over 6 frames gives 2 seconds. With one frame, or no
// bar, the period is 0.
float cOven::progressPeriod() const
{
    const int32_t frames = m_progress ? m_progress->getFrameCount() : 1;
    return frames > 1 ? m_generationTime / static_cast<float>(frames - 1) : 0.0f;
}

void cOven::setItemAlpha(float alpha)
{
    // Alpha is clamped to 0..255 before it is turned into a byte.
    m_itemAlpha = std::clamp(alpha, 0.0f, 255.0f);
    m_item->setAlpha(alphaByte(m_itemAlpha));
}

void cOven::changeState(int32_t state)
{
    cHighlightOverlay* overlay = getHighlight();
    const auto startDoor = [this, overlay](int32_t k, int32_t origin) {
        cStationAnimation::start(*this, overlay, m_doorAnimations[static_cast<size_t>(k)], origin);
    };
    // Each case starts the matching door animation. Closing and loading start from the end because
    // stepState plays them backward.
    switch (state) {
    case stateIdle:
        setItemAlpha(0.0f);
        startDoor(stateIdle, originStart);
        m_animating = false;
        break;
    case stateOpening:
        startDoor(stateOpening, originStart);
        m_animating = true;
        break;
    case statePresenting:
        startDoor(statePresenting, originStart);
        setItemAlpha(0.0f);
        // The ready pizza is set but left invisible; stepState fades it in.
        m_item->setItemKind(m_pizza ? m_pizza->ready : eItemKind::none);
        m_animating = true;
        cSoundQueue::playOnce("sounds/game/oven_ready.ogg");
        break;
    case stateClosing:
        // The pizza has been taken, so the ready flag and the item are cleared before the door
        // closes.
        m_pizzaReady = false;
        m_item->setItemKind(eItemKind::none);
        setItemAlpha(0.0f);
        startDoor(stateClosing, originEnd);
        m_animating = true;
        break;
    case stateLoading:
        startDoor(stateLoading, originEnd);
        // The raw pizza is shown at full alpha and fades as it slides in.
        m_item->setItemKind(m_pizza ? m_pizza->raw : eItemKind::none);
        setItemAlpha(255.0f);
        m_animating = true;
        cSoundQueue::playOnce("sounds/game/oven_cooking.ogg");
        break;
    case stateBaking:
        m_bakingElapsed = 0.0f;
        startDoor(stateBaking, originStart);
        m_animating = true;
        // Baking restarts the elapsed time and the bar timer, and takes the first bar step at
        // once.
        m_progressTimer = progressPeriod();
        m_progress->advanceFrame();
        break;
    // An unknown state changes nothing, including m_state.
    default: return;
    }
    m_state = state;
}

void cOven::stepSteam(float dt)
{
    if (m_steam->isVisible())
        m_steam->advanceAnimation(dt);
    // Direction +1 restarts hidden steam at time 0 and fades it in at steamRate. Direction -1
    // fades it out and hides it at 0, and direction 0 holds the alpha.
    if (m_steamDirection > 0) {
        if (!m_steam->isVisible()) {
            m_steam->setLayerTime(0, 0.0f);
            m_steam->show();
            m_steam->enable();
        }
        m_steamAlpha += steamRate * dt;
        if (m_steamAlpha >= 255.0f) {
            m_steamAlpha = 255.0f;
            m_steamDirection = 0;
        }
    } else if (m_steamDirection < 0) {
        m_steamAlpha -= steamRate * dt;
        if (m_steamAlpha <= 0.0f) {
            m_steamAlpha = 0.0f;
            m_steamDirection = 0;
            m_steam->hide();
            m_steam->disable();
        }
    }
    m_steam->setAlpha(alphaByte(m_steamAlpha));
}

void cOven::stepState(float dt)
{
    cHighlightOverlay* overlay = getHighlight();
    const float length = std::max(getLayerLength(0), 0.0f);
    const float time = getLayerTime(0);
    switch (m_state) {
    case stateOpening:
        if (cStationAnimation::forward(*this, overlay, dt)) {
            m_animating = false;
            changeState(stateLoading);
        }
        break;
    case statePresenting:
        // From halfway through the door animation, the pizza is offset from its base position
        // along the direction and fades in, and the steam starts to rise.
        if (time >= length / 2.0f) {
            m_item->setPosition(m_item->getBasePosition() + scaled(m_itemDirection, m_itemSpeed * dt));
            setItemAlpha(std::min(m_itemAlpha + m_itemFadeRate * dt, 255.0f));
            m_steamDirection = 1;
        }
        // At the end of the animation the bar takes one more step, the pizza snaps to its rest
        // position at full alpha, and the baked kind is offered.
        if (cStationAnimation::forward(*this, overlay, dt)) {
            m_progress->advanceFrame();
            m_item->setPosition(m_itemPosition);
            setItemAlpha(255.0f);
            m_animating = false;
            m_pizzaReady = true;
            setOffer(m_pizza ? cOffer::item(m_pizza->baked) : cOffer::nothing());
        }
        break;
    case stateClosing:
        // While closing, the steam is set to fade out on every frame as the door runs backward to
        // its start.
        m_steamDirection = -1;
        if (cStationAnimation::backward(*this, overlay, dt)) {
            m_animating = false;
            changeState(stateIdle);
        }
        break;
    case stateLoading:
        // Over the second half of the animation the raw pizza moves against the direction and
        // fades out.
        if (time >= length / 2.0f) {
            m_item->setPosition(m_item->getBasePosition() - scaled(m_itemDirection, m_itemSpeed * dt));
            setItemAlpha(std::max(m_itemAlpha - m_itemFadeRate * dt, 0.0f));
        }
        if (cStationAnimation::backward(*this, overlay, dt)) {
            setItemAlpha(0.0f);
            m_animating = false;
            changeState(stateBaking);
        }
        break;
    case stateBaking:
        m_bakingElapsed += dt;
        // A bar of one frame has no steps to take.
        if (m_progress->getFrameCount() > 1) {
            m_progressTimer -= dt;
            if (m_progressTimer <= 0.0f) {
                m_progressTimer = progressPeriod();
                m_progress->advanceFrame();
            }
        }
        // Once the pizza has baked for the generation time the oven presents it; until then the
        // work animation keeps running.
        if (m_bakingElapsed >= m_generationTime) {
            m_animating = false;
            changeState(statePresenting);
        } else {
            cStationAnimation::advance(*this, overlay, dt);
        }
        break;
    default: break;
    }
}

void cOven::update()
{
    const float dt = getFrameDelta();
    stepSteam(dt);
    if (m_animating)
        stepState(dt);
    cGameObject::update();
}

eReply cOven::onEvent(const cEvent& event)
{
    // Events are heard only at idle, while closing, or once presenting has finished; every other
    // state refuses them all.
    const bool listening =
        m_state == stateIdle || m_state == stateClosing || (m_state == statePresenting && !m_animating);
    if (!listening)
        return eReply::refused;
    if (event.what == eEvent::done) {
        // done takes the pizza only after presenting has finished, and the base class then handles
        // the event as well.
        if (!m_pizzaReady)
            return eReply::refused;
        changeState(stateClosing);
        return cGameObject::onEvent(event);
    }
    if (event.what == eEvent::handOver && isRawPizza(event.kind)) {
        // A baked pizza still waits: it stays takeable, the raw one is refused.
        if (getOffer().what != eOffer::nothing)
            return eReply::refused;
        m_pizza = pizzaOfRaw(event.kind);
        // While closing, the door is already moving, so loading starts directly instead of opening
        // again.
        changeState(m_state == stateClosing ? stateLoading : stateOpening);
        return eReply::accepted;
    }
    return cGameObject::onEvent(event);
}

void cOven::setHighlighted(bool on)
{
    // A disabled oven never counts as hovered. The bar shares the hover state, and the overlay
    // stays hidden while baking.
    setHovered(on && !isDisabled());
    m_progress->setHighlighted(isHovered());
    if (getHighlight())
        getHighlight()->setShown(isHovered() && m_state != stateBaking);
}

void cOven::answerPresses(cRoomPresses& presses)
{
    cGameObject::answerPresses(presses);
    // The progress bar also answers presses on behalf of this oven.
    m_progress->answerPressesFor(presses, *this);
}
