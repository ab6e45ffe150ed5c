/*
 * Makes the drink station: a cTakeStation that always offers a drink and plays the refrigerator
 * sound on each take. The constructor reads the take animation, common keys and sound delay from
 * COMMON. It then sets the level picture and an optional stand point, and finishes with the
 * station's own y as its depth.
 */
#include "restaurant/stations/cRefrigerator.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "game/cPlayerProfile.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/objects/restaurantCodes.h"

#include <string>

namespace {

const char* const refrigeratorConfig = "Config/o_refrigerator.ini";

} // namespace

cRefrigerator::cRefrigerator(cWidget* parent) : cTakeStation(parent, eItemKind::drink, "sounds/game/refrigerator.ogg")
{
    loadConfig();
    loadPlacement(cNarrowString());
    finishBuild(getPosition().y);
}

cRefrigerator::~cRefrigerator()
{
    setShown(false);
}

eObjectKind cRefrigerator::getKind() const
{
    return eObjectKind::refrigerator;
}

void cRefrigerator::loadConfig()
{
    const cWideString section(L"COMMON");
    // When the ini is missing, the take animation, arrows and sound delay stay at their defaults.
    if (const cIniReader* ini = openConfig(refrigeratorConfig, section))
        readTakeKeys(cConfigSection(*ini, section), refrigeratorConfig);
}

void cRefrigerator::loadPlacement(const cNarrowString&)
{
    const std::string level = std::to_string(cPlacement::upgrade(cPlayerProfile::refrigeratorLevel));
    // The file follows the refrigerator upgrade level, such as refrigerator02.dds for level 2.
    setPicture(cNarrowString(cPlacement::worldFolder(cPlacement::graphicsSet()).str() + "Refrigerator/refrigerator0" +
                             level + ".dds"));
    cPoint stand = getStandPoint();
    // The stand point keeps its current value unless the placement data has a REFRIGERATOR entry.
    if (cPlacement::readStandPoint("REFRIGERATOR", stand))
        setStandPoint(stand);
}
