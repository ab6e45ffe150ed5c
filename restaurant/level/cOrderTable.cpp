#include "restaurant/level/cOrderTable.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "engine/sprites/cAnimationDescription.h"
#include "game/cPlayerProfile.h"
#include "restaurant/characters/cCustomer.h"
#include "restaurant/effects/cFxMoney.h"
#include "restaurant/level/cLevel.h"
#include "restaurant/level/cThinkCloud.h"
#include "restaurant/objects/animationCheck.h"
#include "restaurant/objects/cItem.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/objects/floorLine.h"

#include <string>

namespace {

// Where each table's coin flies off to.
const cPoint moneyOffsets[6] = {{38, -13}, {44, -5}, {43, 8}, {34, 17}, {24, 18}, {14, 26}};
// The table's item is only ever the money, and the waiter who comes for it
// stands in front of the table, what he carries at the coin's height: the coin
// is drawn over anyone on the floor (whose depth is their y, under the screen's
// height) and over what the waiter carries (900 above him), under the flying
// scores (1510). Lower, the last coin of the day hid behind a dish in his hand.
constexpr float coinDepth = 1505.0f;
// The order cloud is what the player reads to serve: over anyone on the floor,
// the waiter's dust and what he carries, under the coin; a lower table's cloud
// over an upper one's. At the table's depth a passing dish or puff hid it.
constexpr float cloudDepth = 1501.0f;
constexpr float cloudDepthStep = 0.5f;

} // namespace

cOrderTable::cOrderTable(cWidget* parent, int32_t number)
    : cGuestTable(parent),
      m_number(number < 1 ? 1 : (number > 6 ? 6 : number))
{
    // Placed by its top-left corner: the polygon and the overlay count from there.
    setTransformFlag(transformCentered, false);
    m_item = std::make_unique<cItem>(eObjectKind::orderTable, 0, 1, this, false);
    m_thinkCloud = std::make_unique<cThinkCloud>(this, m_number);
    loadConfig();
    loadPlacement(cNarrowString());
    createHighlight(false);
    cClickTarget::placePointers(getPosition(), getDepth() + 15.0f, getDepth() + 15.1f);
    m_thinkCloud->setPosition(getPosition());
    m_thinkCloud->setDepth(cloudDepth + cloudDepthStep * static_cast<float>(m_number - 1));
    m_moneyOffset = moneyOffsets[m_number - 1];
}

cOrderTable::~cOrderTable()
{
    removeCustomer();
}

eObjectKind cOrderTable::getKind() const
{
    return eObjectKind::orderTable;
}

void cOrderTable::loadConfig()
{
    const cIniReader* ini = cPlacement::findIni("Config/o_table_order.ini");
    if (!ini)
        return;
    const cWideString sectionName = cNarrowString("TABLE_" + std::to_string(m_number)).toWide();
    const cConfigSection common(*ini, cWideString(L"COMMON"));
    const cConfigSection own(*ini, sectionName);
    cAnimationDescription animation;
    animation.read(common);
    checkAnimation(animation, "Config/o_table_order.ini [COMMON]");
    startLayerAnimation(0, animation, originStart, 0.0f);
    if (ini->hasSection(sectionName))
        cPicture::load(*ini, sectionName);
    own.get("human_position", m_humanPosition);
    own.get("item_position", m_itemPosition);
    setDepth(getPosition().y + getLayerFrameSize(0).y / 1.5f);
    m_item->setDepth(coinDepth);
    m_item->setPosition(m_itemPosition);
    int32_t alpha = 255;
    common.get("highlight_alpha", alpha);
    readCommonKeys(own, cNarrowString("order table " + std::to_string(m_number)));
    setHighlightAlpha(alpha);
}

void cOrderTable::loadPlacement(const cNarrowString&)
{
    const cTextNode* level = cPlacement::levelNode();
    const int32_t set = cPlacement::graphicsSet();
    const cPlayerProfile* profile = getPlayerProfile();
    const int32_t tables =
        profile ? profile->getUpgrade(set == 1 ? cPlayerProfile::world1TablesLevel : cPlayerProfile::world2TablesLevel)
                : 1;
    if (level)
        setPicture(cNarrowString(cPlacement::worldFolder(set).str() + "Interior/Tables/table_order" +
                                 std::to_string(m_number) + "0" + std::to_string(tables) + ".dds"));
    cPoint stand = getStandPoint();
    if (cPlacement::readStandPoint(cNarrowString("TABLE_ORDER_" + std::to_string(m_number)), stand))
        setStandPoint(stand);
}

int32_t cOrderTable::customerState() const
{
    return m_customer ? m_customer->getState() : -1;
}

void cOrderTable::seatCustomer(cCustomer* customer)
{
    if (!customer)
        return;
    removeCustomer();
    m_customer = customer;
    if (cRoomPresses* presses = getRoomPresses())
        customer->answerPressesFor(*presses, *this);
    customer->seatAt(this);
    // By where the guest stands, as everyone on the floor: behind the table,
    // and behind the waiter passing in front of him.
    customer->setDepth(floorLine(*customer));
    onEvent(cEvent::guestArrives());
    m_paying = false;
    m_paid = false;
    m_orderValue = customer->ordersValue();
}

eReply cOrderTable::onEvent(const cEvent& event)
{
    if (m_customer) {
        if (customerState() == customerAppear)
            return eReply::refused;
        m_customer->onEvent(event);
        if (event.what == eEvent::done && customerState() == customerLeaveHappy && !m_paid) {
            m_paid = true;
            if (!m_paying) {
                m_paying = true;
                m_moneyDelay = moneyDelay;
            }
            const cLevel* level = getLevel();
            const cPlayerProfile* profile = getPlayerProfile();
            const bool gold = level && profile && profile->getCash() >= level->getGoal();
            m_item->setItemKind(gold ? eItemKind::moneyGold : eItemKind::moneySilver);
            // The money is offered only once its delay has run out.
            setOffer(cOffer::nothing());
            return eReply::accepted;
        }
    }
    const eItemKind shown = m_item->getItemKind();
    if (event.what == eEvent::done && isMoney(shown))
        if (cLevel* level = getLevel())
            new cFxMoney(level, shown == eItemKind::moneyGold, m_itemPosition, m_moneyOffset,
                         m_item->getDepth() + 0.1f);
    // Only money lies on the table; whatever else it is told takes it away.
    m_item->setItemKind(eItemKind::none);
    switch (event.what) {
    case eEvent::guestArrives: setOffer(cOffer::guestWaiting()); break;
    case eEvent::menuTaken: setOffer(cOffer::guestChoosing()); break;
    case eEvent::order: setOffer(cOffer::order(event.kind, event.also)); break;
    case eEvent::done: setOffer(cOffer::nothing()); break;
    case eEvent::handOver: break;
    }
    return eReply::accepted;
}

void cOrderTable::update()
{
    if (m_customer && customerState() == customerGone)
        removeCustomer();
    if (m_paying) {
        const float dt = getFrameDelta();
        m_moneyDelay -= dt;
        if (m_moneyDelay <= 0.0f) {
            m_moneyDelay = 0.0f;
            const eItemKind coin = m_item->getItemKind();
            setOffer(isMoney(coin) ? cOffer::money(coin) : cOffer::nothing());
        }
        m_item->advanceAnimation(dt);
    }
    cGameObject::update();
}

void cOrderTable::removeCustomer()
{
    cCustomer* customer = m_customer;
    m_customer = nullptr;
    if (!customer)
        return;
    customer->hide();
    customer->disable();
    // The table lets go of it in the middle of the frame's walk over the
    // level's children, of which the customer is one: it goes between frames.
    deleteLater(customer);
}

void cOrderTable::setHighlighted(bool on)
{
    setHovered(on && !isDisabled());
    if (m_customer)
        m_customer->setHighlighted(isHovered());
    cHighlightOverlay* overlay = getHighlight();
    if (!overlay)
        return;
    if (!m_customer)
        overlay->setShown(getOffer().what != eOffer::nothing && isHovered());
    else
        overlay->setShown(customerState() != customerOrdering && isHovered());
}

void cOrderTable::answerPresses(cRoomPresses& presses)
{
    cGameObject::answerPresses(presses);
    if (m_customer)
        m_customer->answerPressesFor(presses, *this);
}

void cOrderTable::setAwaited(bool awaited)
{
    if (!m_customer)
        return;
    if (!awaited)
        m_customer->setAwaited(false);
    else if (customerState() == customerWaitingFood)
        m_customer->setAwaited(true);
}

void cOrderTable::showFirstOrder(eItemKind kind)
{
    m_thinkCloud->showFirstOrder(kind);
}

void cOrderTable::showSecondOrder(eItemKind kind)
{
    m_thinkCloud->showSecondOrder(kind);
}

bool cOrderTable::isSecondOrderShown() const
{
    return m_thinkCloud->isSecondOrderShown();
}
