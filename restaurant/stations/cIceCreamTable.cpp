/*
 * Builds the ice-cream counter. Its picture and depth come from the TABLE section. If the station
 * is upgraded above 0, it also gets one dispenser per cover, each a child with its own flavour,
 * section and depth offset. The counter forwards disabling, hover and presses to its dispensers
 * and answers none of them itself. loadConfig runs before loadPlacement because the dispensers
 * only exist after it, and loadPlacement needs them to set their pictures.
 */
#include "restaurant/stations/cIceCreamTable.h"

#include "engine/config/cIniReader.h"
#include "game/cPlayerProfile.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/objects/floorLine.h"
#include "restaurant/objects/restaurantCodes.h"
#include "restaurant/stations/cIceCreamDispenser.h"

#include <string>

namespace {

const char* const iceCreamTableConfig = "Config/o_ice_cream_station.ini";
} // namespace

cIceCreamTable::cIceCreamTable(cWidget* parent) : cGameObject(parent)
{
    loadConfig();
    loadPlacement(cNarrowString());
}

cIceCreamTable::~cIceCreamTable()
{
    setShown(false);
}

eObjectKind cIceCreamTable::getKind() const
{
    return eObjectKind::iceCreamTable;
}

void cIceCreamTable::loadConfig()
{
    const cIniReader* ini = cPlacement::findIni(iceCreamTableConfig);
    if (ini && ini->hasSection(L"TABLE"))
        cPicture::load(*ini, cWideString(L"TABLE"));
    // Depth is set even without the file, from the counter's own floor line.
    setDepth(floorLine(*this));
    // At level 0, or with no file, the counter has no covers, so every forwarding call does
    // nothing.
    if (!ini || cPlacement::upgrade(cPlayerProfile::iceCreamStationLevel) <= 0)
        return;
    struct cCover {
        eItemKind flavour;
        const wchar_t* section;
        float depthOffset;
    };
    // The depth offsets put the left cover 3 above the counter and the right or single cover 1
    // above it, so the left cover is drawn over the right.
    static const cCover oneCover[] = {{eItemKind::iceCream1, L"COVER_CENTER", 1.0f}};
    static const cCover twoCovers[] = {{eItemKind::iceCream1, L"COVER_LEFT", 3.0f},
                                       {eItemKind::iceCream2, L"COVER_RIGHT", 1.0f}};
    const bool single = cPlacement::graphicsSet() == 1;
    const cCover* first = single ? oneCover : twoCovers;
    const cCover* last = single ? std::end(oneCover) : std::end(twoCovers);
    for (const cCover* cover = first; cover != last; ++cover) {
        // Each dispenser has the counter as its parent and is owned by m_dispensers. Its depth is
        // set after loadConfig, so its arrows follow it.
        auto dispenser = std::make_unique<cIceCreamDispenser>(this, cover->flavour);
        dispenser->loadConfig(*ini, cWideString(cover->section));
        dispenser->setDepth(getDepth() + cover->depthOffset);
        m_dispensers.push_back(std::move(dispenser));
    }
}

void cIceCreamTable::loadPlacement(const cNarrowString& name)
{
    // For example, level 2 gives table02.dds under the set's Ice_Cream_Station folder.
    const std::string level = std::to_string(cPlacement::upgrade(cPlayerProfile::iceCreamStationLevel));
    setPicture(cNarrowString(cPlacement::worldFolder(cPlacement::graphicsSet()).str() + "Ice_Cream_Station/table0" +
                             level + ".dds"));
    for (auto& dispenser : m_dispensers)
        dispenser->loadPlacement(name);
}

void cIceCreamTable::setDisabled(bool disabled)
{
    cGameObject::setDisabled(disabled);
    for (auto& dispenser : m_dispensers)
        dispenser->setDisabled(disabled);
}

void cIceCreamTable::setHighlighted(bool on)
{
    // The base class is not called, so the counter itself is never lit. Switching the highlight
    // off clears the hover of every cover.
    if (!on)
        showHoverOf(nullptr);
}

void cIceCreamTable::showHoverOf(const cClickTarget* hovered)
{
    for (auto& dispenser : m_dispensers)
        dispenser->showHoverOf(hovered);
}

void cIceCreamTable::answerPresses(cRoomPresses& presses)
{
    for (auto& dispenser : m_dispensers)
        dispenser->answerPresses(presses);
}
