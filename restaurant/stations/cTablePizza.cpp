/*
 * Runs a pizza table, which offers a raw pizza of its kind. A take clears the offer, starts
 * generating and queues the table at the cook through the callback that setCook stores. The cook
 * adds cook time, and update turns the table back to offering once that time reaches the
 * generation time. A table built with kind none is inactive, so answersAt and setHighlighted
 * ignore it.
 */
#include "restaurant/stations/cTablePizza.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "engine/log/gameLog.h"
#include "game/cPlayerProfile.h"
#include "restaurant/objects/cItem.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/objects/restaurantCodes.h"

#include <string>

namespace {

const char* const tablePizzaConfig = "Config/o_table_pizza.ini";

} // namespace

cTablePizza::cTablePizza(cWidget* parent, int32_t number, eItemKind rawKind)
    : cGameObject(parent),
      m_number(number),
      m_rawKind(rawKind)
{
    // Placed by its top-left corner, as its overlay is.
    setTransformFlag(transformCentered, false);
    // The item must exist before loadConfig, which sets its depth and position.
    m_item = std::make_unique<cItem>(eObjectKind::pizzaTable, 0, 1, this, false);
    loadConfig();
    loadPlacement(cNarrowString());
    createHighlight(false);
    // An inactive table never offers anything, but its item is still given the kind.
    if (m_rawKind == eItemKind::none)
        m_active = false;
    else
        setOffer(cOffer::item(m_rawKind));
    m_item->setItemKind(m_rawKind);
    m_item->setPosition(m_itemPosition);
    placePointers(pointerDepthOffset, pointerDepthOffset + 0.1f);
}

cTablePizza::~cTablePizza()
{
    setShown(false);
}

eObjectKind cTablePizza::getKind() const
{
    return eObjectKind::pizzaTable;
}

void cTablePizza::loadConfig()
{
    const cIniReader* ini = cPlacement::findIni(tablePizzaConfig);
    if (!ini)
        return;
    const cWideString ownName(numberedKey("TABLE_", m_number).toWide());
    const cConfigSection own(*ini, ownName);
    if (ini->hasSection(ownName))
        cPicture::load(*ini, ownName);
    own.get("item_position", m_itemPosition);
    own.get("cook_position", m_cookPosition);
    const cConfigSection common(*ini, cWideString(L"COMMON"));
    common.get("generation_time", m_generationTime);
    common.get("dec_generation_time", m_decGenerationTime);
    const int32_t pizzaLevel = cPlacement::upgrade(cPlayerProfile::pizzaLevel);
    // Each upgrade level above 1 takes one dec_generation_time off. With a time of 10, a dec of 2
    // and level 3, the result is 6.
    m_generationTime -= static_cast<float>(pizzaLevel - 1) * m_decGenerationTime;
    cAnimationDescription look;
    look.read(common);
    startLayerAnimation(0, look, originStart, 0.0f);
    int32_t highlightAlpha = 255;
    common.get("highlight_alpha", highlightAlpha);
    // The alpha is common; the arrows and the polygon are the table's own.
    readCommonKeys(own, cNarrowString(std::string(tablePizzaConfig) + " " + ownName.toNarrow().str()));
    setHighlightAlpha(highlightAlpha);
    // The depth is taken at the centre of a frame, below the top-left position, and the item sits
    // 2 above it.
    setDepth(getPosition().y + look.frameSize.y / 2.0f);
    m_item->setDepth(getDepth() + 2.0f);
    m_item->setPosition(m_itemPosition);
}

void cTablePizza::loadPlacement(const cNarrowString&)
{
    const int32_t set = cPlacement::graphicsSet();
    // Graphics set 1 reads the first world's table level, and any other set reads the second
    // world's.
    const int32_t tables =
        cPlacement::upgrade(set == 1 ? cPlayerProfile::world1TablesLevel : cPlayerProfile::world2TablesLevel);
    setPicture(cNarrowString(cPlacement::worldFolder(set).str() + "Interior/Tables/table_pizza" +
                             std::to_string(m_number) + "0" + std::to_string(tables) + ".dds"));
    cPoint stand = getStandPoint();
    if (cPlacement::readStandPoint(numberedKey("TABLE_PIZZA_", m_number), stand))
        setStandPoint(stand);
}

eReply cTablePizza::onEvent(const cEvent& event)
{
    if (event.what != eEvent::done)
        return cGameObject::onEvent(event);
    // While the cook has not finished, the waiter is refused.
    if (m_generating)
        return eReply::refused;
    if (m_hasPizza) {
        m_hasPizza = false;
        m_generating = true;
        // Without a cook the table still goes into generating, and it only leaves that state if
        // cook time is added to it.
        if (m_queueAtCook)
            m_queueAtCook(this);
        else
            gameLog("Warning: a pizza table was emptied with no cook to make the next pizza");
        // Resets the item's animation so the next pizza starts from its first frame.
        m_item->setLayerTime(0, 0.0f);
    }
    setOffer(cOffer::nothing());
    return eReply::accepted;
}

void cTablePizza::update()
{
    // The check runs before the base update, so the new offer is in place for this frame.
    if (m_generating && m_cookTime >= m_generationTime) {
        m_generating = false;
        m_hasPizza = true;
        m_cookTime = 0.0f;
        setOffer(cOffer::item(m_rawKind));
    }
    cGameObject::update();
}

bool cTablePizza::answersAt(const cPoint& point) const
{
    // An inactive table is never found under the pointer.
    return m_active && cGameObject::answersAt(point);
}

void cTablePizza::setHighlighted(bool on)
{
    if (!m_active)
        return;
    cGameObject::setHighlighted(on);
    // A generating table keeps its overlay hidden, so it never shows as lit while it cannot be
    // taken.
    if (m_generating && getHighlight())
        getHighlight()->setShown(false);
}
