#include "restaurant/objects/cItem.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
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

cItem::cItem(eObjectKind holderKind, int32_t, int32_t hand, cWidget* parent, bool thinkCloudSet)
    : cGameObject(parent),
      m_hand(hand ? 1 : 0),
      m_holderKind(holderKind),
      m_thinkCloudSet(thinkCloudSet)
{
    loadConfig();
    loadPlacement(cNarrowString());
    setItemKind(eItemKind::none);
}

cItem::~cItem() = default;

eObjectKind cItem::getKind() const
{
    return eObjectKind::item;
}

const cAnimationDescription& cItem::getRecord(eItemKind kind) const
{
    const size_t index = itemIndex(kind);
    return m_thinkCloudSet ? m_cloud[index] : m_normal[index];
}

void cItem::setItemKind(eItemKind kind)
{
    // A kind past the picture tables (a damaged level's) shows nothing.
    if (itemIndex(kind) >= itemKindCount)
        kind = eItemKind::none;
    m_kind = kind;
    const cAnimationDescription& record = getRecord(kind);
    // A raw pizza lies finished on its table: it is shown at its last frame.
    const bool atEnd = !m_thinkCloudSet && isRawPizza(kind);
    startLayerAnimation(0, record, atEnd ? originEnd : originStart, 0.0f);
    setShown(!record.picture.empty());
    const size_t index = itemIndex(kind);
    if (m_holderKind == eObjectKind::waiter)
        m_currentOffset = m_handOffsets[index][static_cast<size_t>(m_hand)];
    else if (m_holderKind == eObjectKind::thinkCloud)
        m_currentOffset = m_cloudOffsets[index];
    else
        m_currentOffset = cPoint();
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
    cAnimationDescription& gold = m_normal[itemIndex(eItemKind::moneyGold)];
    gold.read(section(L"MONEY"));
    checkAnimation(gold, cNarrowString(std::string(itemsConfig) + " [MONEY]"));
    m_normal[itemIndex(eItemKind::moneySilver)] = gold;
    cAnimationDescription rawPizza;
    rawPizza.read(section(L"ROW_PIZZA"));
    checkAnimation(rawPizza, cNarrowString(std::string(itemsConfig) + " [ROW_PIZZA]"));
    for (const cPizzaForms& pizza : pizzaForms)
        m_normal[itemIndex(pizza.raw)] = rawPizza;

    struct Offsets {
        const wchar_t* section;
        std::initializer_list<eItemKind> kinds;
        bool cloud;
    };
    const Offsets offsets[] = {
        {L"COFFEE", {eItemKind::coffee}, true},
        {L"DRINK", {eItemKind::drink}, true},
        {L"CAKE", {eItemKind::cake}, true},
        {L"POPCORN", {eItemKind::popcorn}, true},
        {L"CUP", {eItemKind::iceCup}, true},
        {L"ICE_CREAM", {eItemKind::iceCream1, eItemKind::iceCream2}, true},
        {L"PIZZA", {eItemKind::pizza1, eItemKind::pizza2, eItemKind::pizza3}, true},
        {L"ROW_PIZZA", {eItemKind::rawPizza1, eItemKind::rawPizza2, eItemKind::rawPizza3}, false},
    };
    for (const Offsets& entry : offsets) {
        const cConfigSection config = section(entry.section);
        for (eItemKind kind : entry.kinds) {
            const size_t index = itemIndex(kind);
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
        eItemKind kind;
        std::string file;
    };
    const Common common[] = {
        {eItemKind::coffee, "coffee" + twoDigits(coffee) + ".dds"},
        {eItemKind::drink, "drink" + twoDigits(drink) + ".dds"},
        {eItemKind::cake, "cake" + twoDigits(cake) + ".dds"},
        {eItemKind::popcorn, "popcorn" + twoDigits(popcorn) + ".dds"},
        {eItemKind::iceCup, "ice_cup.dds"},
        {eItemKind::iceCream1, "ice_cream1" + twoDigits(iceCream) + ".dds"},
        {eItemKind::iceCream2, "ice_cream2" + twoDigits(iceCream) + ".dds"},
    };
    for (const Common& entry : common) {
        const size_t index = itemIndex(entry.kind);
        m_normal[index].picture = commonItems + entry.file;
        m_cloud[index].picture = commonCloudItems + entry.file;
    }
    for (int32_t n = 1; n <= 3; ++n) {
        const cPizzaForms& pizza = pizzaForms[n - 1];
        m_normal[itemIndex(pizza.raw)].picture = world + "Items/row_pizza" + twoDigits(n) + ".dds";
        m_normal[itemIndex(pizza.ready)].picture = world + "Items/ready_pizza" + twoDigits(n) + ".dds";
        m_normal[itemIndex(pizza.baked)].picture = world + "Items/pizza" + twoDigits(n) + ".dds";
        m_cloud[itemIndex(pizza.baked)].picture = world + "Cloud_items/pizza" + twoDigits(n) + ".dds";
    }
    m_normal[itemIndex(eItemKind::moneyGold)].picture = std::string(commonItems) + "money_gold.dds";
    m_normal[itemIndex(eItemKind::moneySilver)].picture = std::string(commonItems) + "money_silver.dds";
    m_cloud[itemIndex(eItemKind::menu)].picture = std::string(commonItems) + "nothing.dds";
}

cWideString cItem::kindName(eItemKind kind)
{
    switch (kind) {
    case eItemKind::coffee: return cWideString(L"coffee");
    case eItemKind::drink: return cWideString(L"drink");
    case eItemKind::cake: return cWideString(L"cake");
    case eItemKind::popcorn: return cWideString(L"popcorn");
    case eItemKind::iceCup: return cWideString(L"ice_cup");
    case eItemKind::iceCream1: return cWideString(L"ice_cream_1");
    case eItemKind::iceCream2: return cWideString(L"ice_cream_2");
    case eItemKind::rawPizza1: return cWideString(L"row_pizza_1");
    case eItemKind::readyPizza1: return cWideString(L"ready_pizza_1");
    case eItemKind::pizza1: return cWideString(L"pizza_1");
    case eItemKind::rawPizza2: return cWideString(L"row_pizza_2");
    case eItemKind::readyPizza2: return cWideString(L"ready_pizza_2");
    case eItemKind::pizza2: return cWideString(L"pizza_2");
    case eItemKind::rawPizza3: return cWideString(L"row_pizza_3");
    case eItemKind::readyPizza3: return cWideString(L"ready_pizza_3");
    case eItemKind::pizza3: return cWideString(L"pizza_3");
    default: return cWideString();
    }
}
