/*
 * A table station for cake whose look follows the cake station upgrade level: level n selects
 * sections COVER_n and TABLE_n and pictures cover0n and table0n. The constructor reads the config,
 * sets the pictures and stand point, then finishes the station on its table's floor line.
 */
#include "restaurant/stations/cCakeStation.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "game/cPlayerProfile.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/objects/floorLine.h"
#include "restaurant/objects/restaurantCodes.h"

#include <string>

namespace {

const char* const cakeStationConfig = "Config/o_cake_station.ini";

std::string levelText()
{
    return std::to_string(cPlacement::upgrade(cPlayerProfile::cakeStationLevel));
}

} // namespace

cCakeStation::cCakeStation(cWidget* parent) : cTableStation(parent, eItemKind::cake, "sounds/game/cake_station.ogg")
{
    loadConfig();
    // The argument goes unused; an empty name is passed.
    loadPlacement(cNarrowString());
    finishOnTable(floorLine(*getTable()));
}

cCakeStation::~cCakeStation()
{
    // Only hides the station.
    setShown(false);
}

eObjectKind cCakeStation::getKind() const
{
    return eObjectKind::cakeStation;
}

void cCakeStation::loadConfig()
{
    const cIniReader* ini = cPlacement::findIni(cakeStationConfig);
    if (!ini)
        return;
    // Level 3 gives sections "COVER_3" and "TABLE_3".
    const cWideString cover(cNarrowString("COVER_" + levelText()).toWide());
    const cWideString table(cNarrowString("TABLE_" + levelText()).toWide());
    const cConfigSection config(*ini, cover);
    // Without a cover section the cover keeps its layout and no animation starts, though the
    // common keys are still read from that section.
    if (ini->hasSection(cover)) {
        cPicture::load(*ini, cover);
        cAnimationDescription take;
        take.read(config);
        startLayerAnimation(0, take, originStart, 0.0f);
    }
    if (ini->hasSection(table))
        getTable()->load(*ini, table);
    // The label joins file and section name, as in "Config/o_cake_station.ini COVER_3".
    readCommonKeys(config, cNarrowString(std::string(cakeStationConfig) + " " + cover.toNarrow().str()));
    float delay = 0.0f;
    cConfigSection(*ini, cWideString(L"COMMON")).get("sound_delay", delay);
    setSoundDelay(delay);
}

void cCakeStation::loadPlacement(const cNarrowString&)
{
    const std::string folder = cPlacement::worldFolder(cPlacement::graphicsSet()).str() + "Cake_Station/";
    // Level 2 gives "cover02.dds" in the graphics set's Cake_Station folder.
    setPicture(cNarrowString(folder + "cover0" + levelText() + ".dds"));
    getTable()->setPicture(cNarrowString(folder + "table0" + levelText() + ".dds"));
    cPoint stand = getStandPoint();
    // The current stand point stays unless a stand point is read.
    if (cPlacement::readStandPoint("CAKE_STATION", stand))
        setStandPoint(stand);
}
