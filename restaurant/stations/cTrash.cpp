/*
 * A kitchen station that keeps offering trash. Whenever a use has emptied its offer, update puts
 * the trash offer back, plays the bin sound once and runs the lid animation forward until it ends,
 * then rewinds it. m_playing ties the refill to that one run. The constructor loads the lid
 * animation and common keys from the config file, then the picture and stand point, then depth,
 * highlight and pointers.
 */
#include "restaurant/stations/cTrash.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/objects/restaurantCodes.h"
#include "restaurant/stations/cSoundQueue.h"
#include "restaurant/stations/cStationAnimation.h"

namespace {

const char* const trashConfig = "Config/o_trash.ini";

} // namespace

cTrash::cTrash(cWidget* parent) : cGameObject(parent)
{
    setOffer(cOffer::trash());
    loadConfig();
    // loadPlacement ignores its name argument, so any string does here.
    loadPlacement(cNarrowString());
    // Depth follows the vertical position, taken once the picture and stand point are set.
    setDepth(getPosition().y);
    createHighlight(true);
    placePointers(pointerDepthOffset, pointerDepthOffset + 0.1f);
}

cTrash::~cTrash()
{
    setShown(false);
}

eObjectKind cTrash::getKind() const
{
    return eObjectKind::trash;
}

void cTrash::loadConfig()
{
    const cWideString section(L"COMMON");
    const cIniReader* ini = openConfig(trashConfig, section);
    // Without the file, the lid animation and common keys stay unset and the bin still builds.
    if (!ini)
        return;
    const cConfigSection config(*ini, section);
    cAnimationDescription lid;
    lid.read(config);
    startLayerAnimation(0, lid, originStart, 0.0f);
    readCommonKeys(config, cNarrowString(trashConfig));
}

void cTrash::loadPlacement(const cNarrowString&)
{
    setPicture(cNarrowString(cPlacement::worldFolder(cPlacement::graphicsSet()).str() + "Trash/trash01.dds"));
    cPoint stand = getStandPoint();
    // The current stand point is passed in, so it is kept when the TRASH key is not found.
    if (cPlacement::readStandPoint("TRASH", stand))
        setStandPoint(stand);
}

void cTrash::update()
{
    const float dt = getFrameDelta();
    // An offer of nothing means a use has taken it. The refill happens in the same update, so the
    // bin is never left without its offer past one frame.
    if (getOffer().what == eOffer::nothing) {
        setOffer(cOffer::trash());
        m_playing = true;
        cSoundQueue::playOnce("sounds/game/trash.ogg");
    }
    // forward reports true once the animation has reached its end. Rewinding to 0 lets the next
    // use start from the beginning.
    if (m_playing && cStationAnimation::forward(*this, getHighlight(), dt)) {
        cStationAnimation::setTime(*this, getHighlight(), 0.0f);
        m_playing = false;
    }
    cGameObject::update();
}
