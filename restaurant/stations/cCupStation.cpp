/*
 * Sets up the cup station as a table station that offers empty ice cups with its own take sound.
 * The constructor reads the config, then the pictures and stand point, and then settles the
 * station on its table.
 */
#include "restaurant/stations/cCupStation.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/objects/floorLine.h"
#include "restaurant/objects/restaurantCodes.h"

namespace {

const char* const cupStationConfig = "Config/o_cup_station.ini";
} // namespace

cCupStation::cCupStation(cWidget* parent) : cTableStation(parent, eItemKind::iceCup, "sounds/game/cup_station.ogg")
{
    loadConfig();
    loadPlacement(cNarrowString());
    // Runs after loadPlacement and uses the table's floor line rather than the station's.
    finishOnTable(floorLine(*getTable()));
}

cCupStation::~cCupStation()
{
    setShown(false);
}

eObjectKind cCupStation::getKind() const
{
    return eObjectKind::cupStation;
}

void cCupStation::loadConfig()
{
    const cWideString section(L"CUP_STATION");
    const cIniReader* ini = openConfig(cupStationConfig, section);
    // Without the file, neither the take keys nor the table section are read.
    if (!ini)
        return;
    readTakeKeys(cConfigSection(*ini, section), cupStationConfig);
    // The TABLE section is optional; without it the table is not loaded from the file.
    if (ini->hasSection(L"TABLE"))
        getTable()->load(*ini, cWideString(L"TABLE"));
}

void cCupStation::loadPlacement(const cNarrowString&)
{
    // Both pictures come from the Cup_Station folder of the current graphics set. The name
    // argument is not used.
    const std::string folder = cPlacement::worldFolder(cPlacement::graphicsSet()).str() + "Cup_Station/";
    setPicture(cNarrowString(folder + "cup_station.dds"));
    getTable()->setPicture(cNarrowString(folder + "table.dds"));
    cPoint stand = getStandPoint();
    if (cPlacement::readStandPoint("CUP_STATION", stand))
        setStandPoint(stand);
}
