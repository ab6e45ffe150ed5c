#include "restaurant/objects/cItem.h"

#include "engine/core/cConfigSection.h"
#include "engine/core/cIniReader.h"
#include "game/cPlayerProfile.h"
#include "restaurant/objects/animationCheck.h"
#include "restaurant/objects/cPlacement.h"

#include <initializer_list>
#include <string>

namespace {

const char* const itemsConfig = "Config/o_items.ini";
const char* const commonItems = "Game/Worlds/Common/Items/";
const char* const commonCloudItems = "Game/Worlds/Common/Cloud_items/";

int32_t upgrade(int n)
{
    const cPlayerProfile* profile = getPlayerProfile();
    return profile ? profile->getUpgrade(n) : 0;
}

// "01" for 1: the two-digit numbers of the picture names.
std::string twoDigits(int32_t n)
{
    // Appended, not prefixed: gcc 12 at -O3 takes a literal put before a temporary string for an overlapping copy.
    return std::string(n < 10 ? "0" : "").append(std::to_string(n));
}

} // namespace

cItem::cItem(int32_t holderKind, int32_t, int32_t hand, cWidget* parent, bool thinkCloudSet)
    : cGameObject(parent),
      m_hand(hand ? 1 : 0),
      m_holderKind(holderKind),
      m_thinkCloudSet(thinkCloudSet)
{
    cClickTarget::onEvent(itemNone);
    loadConfig();
    loadPlacement(cNarrowString());
    onEvent(itemNone);
}

cItem::~cItem() = default;

int32_t cItem::getKind() const
{
    return kindItem;
}

const cAnimationDescription& cItem::getRecord(int32_t kind) const
{
    const size_t index = (kind < 0 || kind >= itemKindCount) ? 0 : static_cast<size_t>(kind);
    return m_thinkCloudSet ? m_cloud[index] : m_normal[index];
}

bool cItem::onEvent(int32_t kind)
{
    if (kind < 0 || kind >= itemKindCount)
        kind = itemNone;
    const cAnimationDescription& record = getRecord(kind);
    // A raw pizza lies finished on its table: it is shown at its last frame.
    const bool atEnd = !m_thinkCloudSet && (kind == itemRawPizza1 || kind == itemRawPizza2 || kind == itemRawPizza3);
    startAnimation(record, atEnd ? originEnd : originStart, 0.0f);
    setShown(!record.picture.empty());
    const size_t index = static_cast<size_t>(kind);
    if (m_holderKind == kindWaiter)
        m_currentOffset = m_handOffsets[index][static_cast<size_t>(m_hand)];
    else if (m_holderKind == kindThinkCloud)
        m_currentOffset = m_cloudOffsets[index];
    else
        m_currentOffset = cPoint();
    return cClickTarget::onEvent(kind);
}

void cItem::setPosition(const cPoint& p)
{
    m_basePosition = p;
    cGameObject::setPosition(p + m_currentOffset);
}

void cItem::loadConfig()
{
    const cIniReader* ini = cPlacement::findIni(itemsConfig);
    if (!ini)
        return;
    const auto section = [ini](const wchar_t* name) { return cConfigSection(*ini, cWideString(name)); };
    m_normal[itemMoneyGold].read(section(L"MONEY"));
    checkAnimation(m_normal[itemMoneyGold], cNarrowString(std::string(itemsConfig) + " [MONEY]"));
    m_normal[itemMoneySilver] = m_normal[itemMoneyGold];
    cAnimationDescription rawPizza;
    rawPizza.read(section(L"ROW_PIZZA"));
    checkAnimation(rawPizza, cNarrowString(std::string(itemsConfig) + " [ROW_PIZZA]"));
    for (int32_t kind : {itemRawPizza1, itemRawPizza2, itemRawPizza3})
        m_normal[static_cast<size_t>(kind)] = rawPizza;

    struct Offsets {
        const wchar_t* section;
        std::initializer_list<int32_t> kinds;
        bool cloud;
    };
    const Offsets offsets[] = {
        {L"COFFEE", {itemCoffee}, true},
        {L"DRINK", {itemDrink}, true},
        {L"CAKE", {itemCake}, true},
        {L"POPCORN", {itemPopcorn}, true},
        {L"CUP", {itemIceCup}, true},
        {L"ICE_CREAM", {itemIceCream1, itemIceCream2}, true},
        {L"PIZZA", {itemPizza1, itemPizza2, itemPizza3}, true},
        {L"ROW_PIZZA", {itemRawPizza1, itemRawPizza2, itemRawPizza3}, false},
    };
    for (const Offsets& entry : offsets) {
        const cConfigSection config = section(entry.section);
        for (int32_t kind : entry.kinds) {
            const size_t index = static_cast<size_t>(kind);
            config.get("waiter_right_hand_offset", m_handOffsets[index][0]);
            config.get("waiter_left_hand_offset", m_handOffsets[index][1]);
            if (entry.cloud)
                config.get("cloud_offset", m_cloudOffsets[index]);
        }
    }
    if (ini->hasSection(L"COMMON"))
        cPicture::load(*ini, cWideString(L"COMMON"));
}

void cItem::loadPlacement(const cNarrowString&)
{
    const int32_t set = cPlacement::graphicsSet();
    const std::string world = cPlacement::worldFolder(set).str();
    const auto level = [](int n, int32_t low, int32_t high) {
        const int32_t value = upgrade(n);
        return value < low ? low : (value > high ? high : value);
    };
    const int32_t coffee = upgrade(cPlayerProfile::coffeeStationLevel) > 2 ? 2 : 1;
    const int32_t drink = level(cPlayerProfile::refrigeratorLevel, 1, 4);
    const int32_t cake = level(cPlayerProfile::cakeStationLevel, 1, 4);
    const int32_t popcorn = upgrade(cPlayerProfile::popcornStationLevel) > 2 ? 2 : 1;
    const int32_t iceCream = upgrade(cPlayerProfile::iceCreamStationLevel) > 1 ? 2 : 1;

    struct Common {
        int32_t kind;
        std::string file;
    };
    const Common common[] = {
        {itemCoffee, "coffee" + twoDigits(coffee) + ".dds"},
        {itemDrink, "drink" + twoDigits(drink) + ".dds"},
        {itemCake, "cake" + twoDigits(cake) + ".dds"},
        {itemPopcorn, "popcorn" + twoDigits(popcorn) + ".dds"},
        {itemIceCup, "ice_cup.dds"},
        {itemIceCream1, "ice_cream1" + twoDigits(iceCream) + ".dds"},
        {itemIceCream2, "ice_cream2" + twoDigits(iceCream) + ".dds"},
    };
    for (const Common& entry : common) {
        const size_t index = static_cast<size_t>(entry.kind);
        m_normal[index].picture = commonItems + entry.file;
        m_cloud[index].picture = commonCloudItems + entry.file;
    }
    for (int32_t n = 1; n <= 3; ++n) {
        const size_t raw = static_cast<size_t>(itemRawPizza1 + 4 * (n - 1));
        m_normal[raw].picture = world + "Items/row_pizza" + twoDigits(n) + ".dds";
        m_normal[raw + 1].picture = world + "Items/ready_pizza" + twoDigits(n) + ".dds";
        m_normal[raw + 2].picture = world + "Items/pizza" + twoDigits(n) + ".dds";
        m_cloud[raw + 2].picture = world + "Cloud_items/pizza" + twoDigits(n) + ".dds";
    }
    m_normal[itemMoneyGold].picture = std::string(commonItems) + "money_gold.dds";
    m_normal[itemMoneySilver].picture = std::string(commonItems) + "money_silver.dds";
    m_cloud[itemMenu].picture = std::string(commonItems) + "nothing.dds";
}

cWideString cItem::kindName(int32_t kind)
{
    static const wchar_t* const names[] = {L"coffee",  L"drink",       L"cake",       L"popcorn",
                                           L"ice_cup", L"ice_cream_1", L"ice_cream_2"};
    if (kind < 2 || kind > 27)
        return cWideString();
    if (kind <= 15)
        return cWideString(names[(kind - 2) / 2]);
    // 16..27: raw, ready and finished pizza of 1..3, each with its ordered code.
    const int32_t n = (kind - 16) / 4 + 1;
    const int32_t form = (kind - 16) % 4;
    const std::wstring prefix = form == 0 ? L"row_pizza_" : (form == 1 ? L"ready_pizza_" : L"pizza_");
    return cWideString(prefix + std::to_wstring(n));
}
