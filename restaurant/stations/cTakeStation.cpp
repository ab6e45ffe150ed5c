/*
 * Makes a station that always offers its item again one update after a take. update sees the empty
 * offer, offers the item again, plays the take animation forward once and queues the sound. The
 * derived constructor must call readTakeKeys to load the animation and then finishBuild.
 */
#include "restaurant/stations/cTakeStation.h"

#include "engine/config/cConfigSection.h"
#include "restaurant/objects/restaurantCodes.h"
#include "restaurant/stations/cStationAnimation.h"

cTakeStation::cTakeStation(cWidget* parent, eItemKind offer, const char* sound)
    : cGameObject(parent),
      m_offer(offer),
      m_sounds(sound)
{
    // The item is offered from construction on, so the first update finds no take.
    setOffer(cOffer::item(offer));
}

void cTakeStation::finishBuild(float depth)
{
    setDepth(depth);
    createHighlight(true);
    // Rests the station and its overlay on the first frame of the take animation.
    cStationAnimation::setTime(*this, getHighlight(), 0.0f);
    placePointers(pointerDepthOffset, pointerDepthOffset + 0.1f);
}

void cTakeStation::update()
{
    const float dt = getFrameDelta();
    // A take leaves the offer empty; that is the only signal this class reacts to.
    if (getOffer().what == eOffer::nothing) {
        setOffer(cOffer::item(m_offer));
        m_animating = true;
        m_sounds.add();
    }
    // forward reports the end one step after reaching it, and the time is then set back to 0 so
    // the station rests on its first frame.
    if (m_animating && cStationAnimation::forward(*this, getHighlight(), dt)) {
        cStationAnimation::setTime(*this, getHighlight(), 0.0f);
        m_animating = false;
    }
    m_sounds.step(dt);
    cGameObject::update();
}

void cTakeStation::readTakeKeys(const cConfigSection& config, const char* file)
{
    cAnimationDescription take;
    take.read(config);
    startLayerAnimation(0, take, originStart, 0.0f);
    readCommonKeys(config, cNarrowString(file));
    // When the key is absent the delay stays 0, so queued sounds follow one another without a
    // pause.
    float delay = 0.0f;
    config.get("sound_delay", delay);
    setSoundDelay(delay);
}
