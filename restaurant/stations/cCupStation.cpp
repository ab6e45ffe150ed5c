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
    const cIniReader* ini = cPlacement::findIni(configName);
    if (!ini)
        return;
    const cWideString section(L"CUP_STATION");
    const cConfigSection config(*ini, section);
    cPicture::load(*ini, section);
    cAnimationDescription take;
    take.read(config);
    startAnimation(take, originStart, 0.0f);
    readCommonKeys(config, cNarrowString(configName));
    float delay = 0.0f;
    config.get("sound_delay", delay);
    setSoundDelay(delay);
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
