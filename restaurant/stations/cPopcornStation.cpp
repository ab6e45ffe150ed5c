/*
 * Runs the popcorn machine. onEvent switches it from idle to working, update counts the generation
 * time while the work animation plays, and at the end the machine becomes ready, offers popcorn
 * and runs a chasing light over its lamps. The next take returns it to idle. setState is the one
 * place that picks the animation, turns the kernel emitters on or off and shows or hides the
 * lamps. m_working and m_ready are never both true.
 */
#include "restaurant/stations/cPopcornStation.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "game/cPlayerProfile.h"
#include "restaurant/effects/cFxCornEmitter.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/objects/restaurantCodes.h"
#include "restaurant/stations/cSoundQueue.h"
#include "restaurant/stations/cStationAnimation.h"

#include <cmath>
#include <string>

namespace {

const char* const popcornStationConfig = "Config/o_popcorn_station.ini";
const char* const lampPicture = "Game/Effects/lamp.dds";

int32_t stationLevel()
{
    return cPlacement::upgrade(cPlayerProfile::popcornStationLevel);
}

} // namespace

cPopcornStation::cPopcornStation(cWidget* parent) : cGameObject(parent)
{
    // The lamps must exist before loadConfig, which loads each one from its LIGHT_n section.
    for (auto& lamp : m_lights)
        lamp = std::make_unique<cPicture>(this);
    loadConfig();
    loadPlacement(cNarrowString());
    for (auto& lamp : m_lights)
        lamp->setShown(false);
    // The emitters are built after loadConfig and loadPlacement, so they start at the station's
    // final position.
    for (size_t i = 0; i < m_emitters.size(); ++i) {
        const cEmitterParams& p = emitterParams[i];
        m_emitters[i] = std::make_unique<cFxCornEmitter>(this, getPosition(), p.swayHalfWidth, p.largestAngle, p.speed,
                                                         p.largestInterval, p.kernelParameter);
    }
    createHighlight(true);
    placePointers(pointerDepthOffset, pointerDepthOffset + 0.1f);
    for (auto& lamp : m_lights)
        lamp->setDepth(getDepth() + 8.0f);
    // Starts idle: the stand animation at frame 1, with the lamps hidden because m_ready is still
    // false.
    setState(0);
}

cPopcornStation::~cPopcornStation()
{
    setShown(false);
}

eObjectKind cPopcornStation::getKind() const
{
    return eObjectKind::popcornStation;
}

void cPopcornStation::loadConfig()
{
    const cWideString common(L"COMMON");
    const cIniReader* ini = openConfig(popcornStationConfig, common);
    if (!ini)
        return;
    const cConfigSection config(*ini, common);
    m_standAnimation.read(cConfigSection(*ini, cWideString(L"STAND")));
    m_workAnimation.read(cConfigSection(*ini, cWideString(L"WORK")));
    setDepth(getPosition().y + 50.0f);
    config.get("generation_time", m_generationTime);
    config.get("dec_generation_time", m_decGenerationTime);
    for (size_t i = 0; i < lampCount; ++i) {
        const cWideString section(numberedKey("LIGHT_", static_cast<int32_t>(i + 1)).toWide());
        if (ini->hasSection(section))
            m_lights[i]->load(*ini, section);
        m_lights[i]->setPicture(cNarrowString(lampPicture));
    }
    // The generation time is shortened by dec_generation_time only once, for any upgrade level
    // above 1.
    if (stationLevel() > 1)
        m_generationTime -= m_decGenerationTime;
    readCommonKeys(config, cNarrowString(popcornStationConfig));
}

void cPopcornStation::loadPlacement(const cNarrowString&)
{
    const std::string level = std::to_string(stationLevel());
    const std::string folder = cPlacement::worldFolder(cPlacement::graphicsSet()).str() + "Popcorn_Station/";
    m_standAnimation.picture = folder + "stand0" + level + ".dds";
    m_workAnimation.picture = folder + "work0" + level + ".dds";
    cPoint stand = getStandPoint();
    if (cPlacement::readStandPoint("POPCORN_STATION", stand))
        setStandPoint(stand);
}

void cPopcornStation::setState(int32_t state)
{
    // Only state 0 is distinguished: any other value plays the work animation and activates the
    // emitters.
    cStationAnimation::start(*this, getHighlight(), state == 0 ? m_standAnimation : m_workAnimation, originStart);
    m_emittersActive = state != 0;
    for (auto& emitter : m_emitters)
        if (emitter)
            m_emittersActive ? emitter->activate() : emitter->deactivate();
    if (state != 0)
        return;
    // Frame 2 of the stand strip is the look with a portion ready, and frame 1 is the empty
    // machine.
    cStationAnimation::showFrame(*this, getHighlight(), m_ready ? 2u : 1u);
    for (auto& lamp : m_lights)
        lamp->setShown(m_ready);
    if (m_ready) {
        computeLightWindows();
        // A step of the frame's time, on top of the frame's own light step.
        stepLights(getFrameDelta());
    }
}

void cPopcornStation::computeLightWindows()
{
    // The cycle is split into seven steps, and lamp i centres at (i + 1.5) steps. With the 0.7 s
    // period that is 0.15 s for lamp 0 up to 0.65 s for lamp 5. Each window is 0.4 s wide, so
    // neighbouring windows overlap and several lamps dim at once.
    const float step = m_lightPeriod / 7.0f;
    for (size_t i = 0; i < lampCount; ++i) {
        const float centre = (static_cast<float>(i) + 0.5f) * step + step;
        m_lightWindows[i] = {centre - 0.2f, centre + 0.2f};
    }
}

int32_t cPopcornStation::lampAlpha(size_t lamp, float phase) const
{
    const float start = m_lightWindows[lamp][0];
    const float end = m_lightWindows[lamp][1];
    if (!(start < phase && phase < end))
        return 255;
    // One full cosine period over the window: alpha is 255 at both edges and dips to 100 at the
    // centre.
    return static_cast<int32_t>((std::cos((phase - start) * 6.28f / (end - start)) + 1.0f) * 77.5f + 100.0f);
}

void cPopcornStation::stepLights(float dt)
{
    m_lightPhase += dt;
    // A single subtraction assumes dt is less than one period.
    if (m_lightPhase >= m_lightPeriod)
        m_lightPhase -= m_lightPeriod;
    for (size_t i = 0; i < lampCount; ++i)
        m_lights[i]->setAlpha(static_cast<uint8_t>(lampAlpha(i, m_lightPhase)));
}

eReply cPopcornStation::onEvent(const cEvent& event)
{
    if (event.what != eEvent::done)
        return cGameObject::onEvent(event);
    // A press while working is refused; the portion is offered only once update finishes the
    // generation.
    if (m_working)
        return eReply::refused;
    // A ready machine is emptied and goes back to idle. An idle one starts working. In both cases
    // nothing is offered until update offers popcorn.
    if (m_ready) {
        m_ready = false;
        setState(0);
    } else {
        setState(1);
        m_working = true;
        cSoundQueue::playOnce("sounds/game/popcorn_mashine.ogg");
    }
    setOffer(cOffer::nothing());
    return eReply::accepted;
}

void cPopcornStation::setHighlighted(bool on)
{
    cGameObject::setHighlighted(on);
    if (m_working && getHighlight())
        getHighlight()->setShown(false);
}

void cPopcornStation::update()
{
    const float dt = getFrameDelta();
    if (m_working) {
        m_generationTimer += dt;
        // Example: with a generation time of 5 s and 60 steps a second, about 300 updates advance
        // the work animation before the machine turns ready.
        if (m_generationTimer < m_generationTime) {
            cStationAnimation::advance(*this, getHighlight(), dt);
        } else {
            m_ready = true;
            setState(0);
            m_working = false;
            m_generationTimer = 0.0f;
            // The machine is ready before its offer is set, so the portion and the lit lamps
            // appear together.
            setOffer(cOffer::item(eItemKind::popcorn));
        }
    }
    if (m_ready)
        stepLights(dt);
    cGameObject::update();
}
