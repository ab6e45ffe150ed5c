#include "restaurant/stations/cCupStation.h"

#include "engine/core/cConfigSection.h"
#include "engine/core/cIniReader.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/objects/restaurantCodes.h"

namespace {

const char* const configName = "Config/o_cup_station.ini";
constexpr float stationDepth = 1012.0f;
constexpr float tableDepth = 1011.0f;

} // namespace

cCupStation::cCupStation(cWidget* parent) : cTakeStation(parent, itemIceCup, "sounds/game/cup_station.ogg")
{
    m_table = std::make_unique<cPicture>(this);
    loadConfig();
    loadPlacement(cNarrowString());
    finishBuild(stationDepth);
    m_table->setDepth(tableDepth);
}

cCupStation::~cCupStation()
{
    setShown(false);
}

int32_t cCupStation::getKind() const
{
    return kindCupStation;
}

void cCupStation::loadConfig()
{
    const cWideString section(L"CUP_STATION");
    const cIniReader* ini = openConfig(configName, section);
    if (!ini)
        return;
    readTakeKeys(cConfigSection(*ini, section), configName);
    if (ini->hasSection(L"TABLE"))
        m_table->load(*ini, cWideString(L"TABLE"));
}

void cCupStation::loadPlacement(const cNarrowString&)
{
    const std::string folder = cPlacement::worldFolder(cPlacement::graphicsSet()).str() + "Cup_Station/";
    setPicture(cNarrowString(folder + "cup_station.dds"));
    m_table->setPicture(cNarrowString(folder + "table.dds"));
    cPoint stand = getStandPoint();
    if (cPlacement::readStandPoint("CUP_STATION", stand))
        setStandPoint(stand);
}
