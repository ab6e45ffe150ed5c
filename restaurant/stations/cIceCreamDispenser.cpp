/*
 * Runs one ice-cream cover. From construction it offers its flavour as a filling, and it accepts
 * only the handing over of an ice cup. On that event it plays its cover animation once from the
 * start and queues its sound. update steps the animation until it reaches its end and then rewinds
 * it, and it steps the sound queue on every frame. The owning counter calls loadConfig and
 * setDepth, and setDepth keeps the pointer arrows at fixed offsets above the cover.
 */
#include "restaurant/stations/cIceCreamDispenser.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "game/cPlayerProfile.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/objects/restaurantCodes.h"
#include "restaurant/stations/cStationAnimation.h"

cIceCreamDispenser::cIceCreamDispenser(cWidget* parent, eItemKind flavour)
    : cGameObject(parent),
      m_sounds("sounds/game/ice_cream_station.ogg")
{
    // The flavour is stored only as the offer; loadPlacement reads it back to pick the cover
    // picture.
    setOffer(cOffer::filling(flavour));
}

cIceCreamDispenser::~cIceCreamDispenser()
{
    setShown(false);
}

eObjectKind cIceCreamDispenser::getKind() const
{
    return eObjectKind::iceCreamDispenser;
}

void cIceCreamDispenser::loadConfig(const cIniReader& ini, const cWideString& section)
{
    const cConfigSection config(ini, section);
    cPicture::load(ini, section);
    cAnimationDescription cover;
    // The cover animation is read from the same section as the picture and held at time 0 until a
    // cup arrives.
    cover.read(config);
    startLayerAnimation(0, cover, originStart, 0.0f);
    readCommonKeys(config, cNarrowString("Config/o_ice_cream_station.ini " + section.toNarrow().str()));
    float delay = 0.0f;
    // The sound delay is shared: it comes from the TABLE section, not from the cover's own
    // section.
    cConfigSection(ini, cWideString(L"TABLE")).get("sound_delay", delay);
    m_sounds.setDelay(delay);
    // The arrows are placed here and again on every setDepth, so they follow the cover.
    cClickTarget::placePointers(getPosition(), getDepth() + pointerDepthOffset, getDepth() + pointerDepthOffset + 0.1f);
}

void cIceCreamDispenser::setDepth(const float& depth)
{
    cGameObject::setDepth(depth);
    cClickTarget::placePointers(getPosition(), depth + pointerDepthOffset, depth + pointerDepthOffset + 0.1f);
}

void cIceCreamDispenser::loadPlacement(const cNarrowString&)
{
    const int32_t set = cPlacement::graphicsSet();
    const bool upgraded = cPlacement::upgrade(cPlayerProfile::iceCreamStationLevel) >= 2;
    // Set 1 has one cover, of flavour 1; the others one per flavour.
    const char flavour = set != 1 && getOffer().kind == eItemKind::iceCream2 ? '2' : '1';
    // For example, set 2 with flavour 2 and the upgrade gives cover202.dds. Set 1 always uses
    // cover1, followed by 01 or 02 for the upgrade.
    setPicture(cNarrowString(cPlacement::worldFolder(set).str() + "Ice_Cream_Station/cover" + flavour +
                             (upgraded ? "02.dds" : "01.dds")));
    createHighlight(true);
    cPoint stand = getStandPoint();
    if (cPlacement::readStandPoint("ICE_CREAM_STATION", stand))
        setStandPoint(stand);
}

eReply cIceCreamDispenser::onEvent(const cEvent& event)
{
    // Any other event is refused, including ones the base class would handle.
    if (event != cEvent::handOver(eItemKind::iceCup))
        return eReply::refused;
    // Rewinding to 0 means a cup handed in mid-animation restarts the cover.
    cStationAnimation::setTime(*this, getHighlight(), 0.0f);
    m_animating = true;
    m_sounds.add();
    return eReply::accepted;
}

void cIceCreamDispenser::update()
{
    const float dt = getFrameDelta();
    // forward returns true once the animation reaches its end. The cover is then rewound to its
    // first frame and stops.
    if (m_animating && cStationAnimation::forward(*this, getHighlight(), dt)) {
        cStationAnimation::setTime(*this, getHighlight(), 0.0f);
        m_animating = false;
    }
    m_sounds.step(dt);
    cGameObject::update();
}
