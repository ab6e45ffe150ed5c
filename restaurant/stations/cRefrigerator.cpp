#include "restaurant/stations/cRefrigerator.h"

#include "engine/core/cConfigSection.h"
#include "engine/core/cIniReader.h"
#include "game/cPlayerProfile.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/objects/restaurantCodes.h"

#include <string>

namespace {

const char* const configName = "Config/o_refrigerator.ini";

} // namespace

cRefrigerator::cRefrigerator(cWidget* parent) : cTakeStation(parent, itemDrink, "sounds/game/refrigerator.ogg")
{
    loadConfig();
    loadPlacement(cNarrowString());
    finishBuild(getPosition().y);
}

cRefrigerator::~cRefrigerator()
{
    setShown(false);
}

int32_t cRefrigerator::getKind() const
{
    return kindRefrigerator;
}

void cRefrigerator::loadConfig()
{
    const cIniReader* ini = cPlacement::findIni(configName);
    if (!ini)
        return;
    const cWideString section(L"COMMON");
    cPicture::load(*ini, section);
    const cConfigSection config(*ini, section);
    cAnimationDescription take;
    take.read(config);
    startAnimation(take, originStart, 0.0f);
    readCommonKeys(config, cNarrowString(configName));
    float delay = 0.0f;
    config.get("sound_delay", delay);
    setSoundDelay(delay);
}

void cRefrigerator::loadPlacement(const cNarrowString&)
{
    const std::string level = std::to_string(cPlacement::upgrade(cPlayerProfile::refrigeratorLevel));
    setPicture(cNarrowString(cPlacement::worldFolder(cPlacement::graphicsSet()).str() + "Refrigerator/refrigerator0" +
                             level + ".dds"));
    cPoint stand = getStandPoint();
    if (cPlacement::readStandPoint("REFRIGERATOR", stand))
        setStandPoint(stand);
}
