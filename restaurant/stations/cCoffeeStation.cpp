/*
 * Runs a coffee machine that brews a batch and then hands out one cup per done event. onEvent
 * either switches the machine on when no cup is ready or takes a cup. update counts the brewing
 * time, and when the batch is done it sets m_readyCount to m_capacity and goes back to the stand
 * animation. Each frame update also steps the steam puffs, the glow and the sound queue.
 * setAnimationState marks which puff should fade, stepSteam carries out those fades, and stepGlow
 * pulses only while cups wait at rest. The constructor loads the config, then the placement, then
 * sets the depth and the rest state.
 */
#include "restaurant/stations/cCoffeeStation.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "engine/records/cDrawRecord.h"
#include "game/cPlayerProfile.h"
#include "restaurant/objects/alphaByte.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/objects/floorLine.h"
#include "restaurant/objects/restaurantCodes.h"
#include "restaurant/stations/cStationAnimation.h"

#include <algorithm>
#include <string>

namespace {

const char* const coffeeStationConfig = "Config/o_coffee_station.ini";
const char* const coffeeStationSteam = "Game/Effects/steam.dds";
constexpr float fadeRate = 700.0f;
constexpr float glowRate = 1000.0f;
constexpr float glowRest = 0.2f;
// The steam starts to rise this long before the batch is done.
constexpr float steamLead = 0.15f;

int32_t stationLevel()
{
    // Upgrade level of the coffee station, as mapped by cPlacement::upgrade. It decides the
    // brew-time cut, the number of puffs and cups, and the picture names.
    return cPlacement::upgrade(cPlayerProfile::coffeeStationLevel);
}

} // namespace

cCoffeeStation::cCoffeeStation(cWidget* parent) : cGameObject(parent), m_sounds("sounds/game/waiter_takes.ogg")
{
    // The glow has to exist before loadPlacement, which sets its picture.
    m_glow = std::make_unique<cPicture>(this);
    loadConfig();
    loadPlacement(cNarrowString());
    // Depth comes from the station's floor line. The glow then sits 2 above it, and the pointers
    // sit at pointerDepthOffset and 0.1 above that.
    setDepth(floorLine(*this));
    createHighlight(true);
    m_glow->setPosition(getPosition());
    m_glow->setAlpha(0);
    m_glow->setDepth(getDepth() + 2.0f);
    placePointers(pointerDepthOffset, pointerDepthOffset + 0.1f);
    // Entering state 0 with no cup ready marks the last puff slot to fade, so stepSteam hides and
    // disables it on the first update.
    setAnimationState(0);
}

cCoffeeStation::~cCoffeeStation()
{
    setShown(false);
}

eObjectKind cCoffeeStation::getKind() const
{
    return eObjectKind::coffeeStation;
}

void cCoffeeStation::buildSteam(int i, const cPoint& offset, float depth, const cAnimationDescription& steam,
                                const cPoint& scale)
{
    auto puff = std::make_unique<cPicture>(this);
    puff->startLayerAnimation(0, steam, originStart, 0.0f);
    puff->setPosition(getPosition() + offset);
    puff->setDepth(depth);
    puff->setScaleXY(scale);
    // Filtering is switched on only for a scaled puff.
    if (scale.x != 1.0f || scale.y != 1.0f)
        puff->setFlag(spriteUseFiltering, true);
    // i picks one of the two m_steam slots, and a second build for the same slot replaces the
    // older puff.
    m_steam[static_cast<size_t>(i)] = std::move(puff);
}

void cCoffeeStation::loadConfig()
{
    const cWideString common(L"COMMON");
    const cIniReader* ini = openConfig(coffeeStationConfig, common);
    // Without the config file nothing below runs: no puff is built and m_capacity stays 0.
    if (!ini)
        return;
    const cConfigSection config(*ini, common);
    config.get("generation_time", m_generationTime);
    config.get("dec_generation_time", m_decGenerationTime);
    float delay = 0.0f;
    config.get("sound_delay", delay);
    m_sounds.setDelay(delay);
    // From level 3 the brew is shorter; for example, generation_time 6 and dec_generation_time 2
    // give 4 seconds.
    if (stationLevel() >= 3)
        m_generationTime -= m_decGenerationTime;

    cAnimationDescription steam;
    steam.read(cConfigSection(*ini, cWideString(L"STEAM")));
    steam.picture = coffeeStationSteam;
    cPoint scale;
    config.get("steam_scale", scale);
    cPoint offset;
    // Above level 1 the machine gets two puffs with their own offsets and brews two cups per
    // batch. The second puff is drawn one depth unit over the first.
    if (stationLevel() > 1) {
        config.get("steam_offset_1", offset);
        buildSteam(0, offset, 1015.0f, steam, scale);
        config.get("steam_offset_2", offset);
        buildSteam(1, offset, 1016.0f, steam, scale);
        m_capacity = 2;
    } else {
        config.get("steam_offset", offset);
        buildSteam(0, offset, 1015.0f, steam, scale);
        m_capacity = 1;
    }
    m_standAnimation.read(cConfigSection(*ini, cWideString(L"STAND")));
    m_workAnimation.read(cConfigSection(*ini, cWideString(L"WORK")));
    readCommonKeys(config, cNarrowString(coffeeStationConfig));
}

void cCoffeeStation::loadPlacement(const cNarrowString&)
{
    // Pictures are named by level: level 2 gives stand02.dds, work02.dds and glow02.dds under the
    // set's Coffee_Station folder. The name argument is not used.
    const std::string level = std::to_string(stationLevel());
    const std::string folder = cPlacement::worldFolder(cPlacement::graphicsSet()).str() + "Coffee_Station/";
    // The stand animation has three frames above level 1 and two otherwise, one for each ready
    // count from 0 up to m_capacity, to match frame readyCount + 1 below.
    m_standAnimation.frameCount = stationLevel() > 1 ? 3 : 2;
    m_standAnimation.picture = folder + "stand0" + level + ".dds";
    m_workAnimation.picture = folder + "work0" + level + ".dds";
    m_glow->setPicture(cNarrowString(folder + "glow0" + level + ".dds"));
    cPoint stand = getStandPoint();
    // The stand point keeps its current value unless the placement has one for COFFEE_STATION.
    if (cPlacement::readStandPoint("COFFEE_STATION", stand))
        setStandPoint(stand);
}

void cCoffeeStation::setAnimationState(int32_t state)
{
    // Any state other than 0 plays the work animation.
    cStationAnimation::start(*this, getHighlight(), state == 0 ? m_standAnimation : m_workAnimation, originStart);
    if (state == 0) {
        // The puff over the cup just taken fades.
        if (m_capacity == 2) {
            if (m_readyCount == 1)
                m_steamFade[0] = -1;
            else if (m_readyCount == 0)
                m_steamFade[1] = -1;
        } else if (m_readyCount == 0) {
            m_steamFade[0] = -1;
        }
        // Holds the stand animation on the frame for the cups left; for example, two ready shows
        // frame 3. A negative count is shown as frame 1.
        cStationAnimation::showFrame(*this, getHighlight(), static_cast<uint32_t>(std::max(m_readyCount, 0) + 1));
    }
    m_animationState = state;
}

eReply cCoffeeStation::onEvent(const cEvent& event)
{
    if (event.what != eEvent::done)
        return cGameObject::onEvent(event);
    // A done event while brewing is refused and changes nothing.
    if (m_brewing)
        return eReply::refused;
    // With no cup ready, a done event switches the machine on: it plays the work animation and the
    // machine sound, and offers nothing until the batch is done.
    if (m_readyCount <= 0) {
        m_readyCount = 0;
        setAnimationState(1);
        m_brewing = true;
        cSoundQueue::playOnce("sounds/game/coffee_mashine.ogg");
        setOffer(cOffer::nothing());
        return eReply::accepted;
    }
    // Otherwise one cup is taken and the take sound is queued. Coffee stays offered only while
    // cups remain.
    --m_readyCount;
    m_sounds.add();
    setOffer(m_readyCount > 0 ? cOffer::item(eItemKind::coffee) : cOffer::nothing());
    setAnimationState(0);
    return eReply::accepted;
}

void cCoffeeStation::setHighlighted(bool on)
{
    cGameObject::setHighlighted(on);
    // While brewing, the highlight that the base class may have shown is hidden again.
    if (m_brewing && getHighlight())
        getHighlight()->setShown(false);
}

void cCoffeeStation::stepSteam(float dt)
{
    for (size_t i = 0; i < m_steam.size(); ++i) {
        cPicture* puff = m_steam[i].get();
        if (!puff)
            continue;
        if (puff->isVisible())
            puff->advanceAnimation(dt);
        // A negative mark fades the puff out and hides and disables it at 0. A positive mark shows
        // the puff and fades it in, and the mark is cleared at full alpha. At 700 per second a
        // full fade takes 255 / 700, about 0.36 seconds.
        if (m_steamFade[i] < 0) {
            m_steamAlpha[i] -= fadeRate * dt;
            if (m_steamAlpha[i] <= 0.0f) {
                m_steamAlpha[i] = 0.0f;
                m_steamFade[i] = 0;
                puff->hide();
                puff->disable();
            }
        } else if (m_steamFade[i] > 0) {
            if (!puff->isVisible()) {
                // The second puff starts a second in, so the two do not rise in step.
                puff->setLayerTime(0, static_cast<float>(i));
                puff->show();
                puff->enable();
            }
            m_steamAlpha[i] += fadeRate * dt;
            if (m_steamAlpha[i] >= 255.0f) {
                m_steamAlpha[i] = 255.0f;
                m_steamFade[i] = 0;
            }
        }
        puff->setAlpha(alphaByte(m_steamAlpha[i]));
    }
}

void cCoffeeStation::stepGlow(float dt)
{
    // The glow pulses only at rest with a cup ready. At any other time it is hidden and reset, so
    // it next rises from 0 with no pause.
    if (m_animationState == 0 && m_readyCount > 0) {
        if (!m_glow->isVisible()) {
            m_glow->show();
            m_glow->enable();
        }
        // Each end of a sweep holds for glowRest seconds. A sweep of 255 at 1000 per second takes
        // about 0.26 seconds.
        m_glowPause = std::max(m_glowPause - dt, 0.0f);
        if (m_glowPause == 0.0f) {
            m_glowAlpha += dt * static_cast<float>(m_glowDirection) * glowRate;
            if (m_glowAlpha <= 0.0f) {
                m_glowAlpha = 0.0f;
                m_glowDirection = 1;
                m_glowPause = glowRest;
            } else if (m_glowAlpha >= 255.0f) {
                m_glowAlpha = 255.0f;
                m_glowDirection = -1;
                m_glowPause = glowRest;
            }
        }
    } else {
        if (m_glow->isVisible()) {
            m_glow->hide();
            m_glow->disable();
        }
        m_glowDirection = 1;
        m_glowAlpha = 0.0f;
        m_glowPause = 0.0f;
    }
    m_glow->setAlpha(alphaByte(m_glowAlpha));
}

void cCoffeeStation::update()
{
    const float dt = getFrameDelta();
    stepSteam(dt);
    stepGlow(dt);
    if (m_brewing) {
        m_brewTime += dt;
        // The mark is set on every frame from steamLead seconds before the end; with a 5 second
        // brew, that is from 4.85 seconds on. It fades in both slots, and stepSteam skips a slot
        // that was never built.
        if (m_generationTime - m_brewTime <= steamLead)
            m_steamFade = {1, 1};
        if (m_brewTime < m_generationTime) {
            cStationAnimation::advance(*this, getHighlight(), dt);
        } else {
            m_readyCount = m_capacity;
            setAnimationState(0);
            m_brewing = false;
            m_brewTime = 0.0f;
            setOffer(cOffer::item(eItemKind::coffee));
        }
    }
    // The sound queue is stepped on every frame with the same dt, whether or not the machine is
    // brewing.
    m_sounds.step(dt);
    cGameObject::update();
}
