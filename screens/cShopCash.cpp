/*
 * Holds the visit's cash in memory; each purchase is checked against it, taken from it, and then
 * written to the profile.
 */
#include "screens/cShopCash.h"

#include "game/cPlayerProfile.h"
#include "game/cSaveOwner.h"
#include "screens/shopCatalogue.h"

#include <algorithm>

cShopCash::cShopCash(cPlayerProfile& profile) : m_profile(profile)
{
    // Clamped at zero, so 500 spent against a start money of 300 gives 0.
    m_cash = std::max(0, profile.getLevelStartMoney(0) - profile.getShopSpent(0));
}

bool cShopCash::buy(std::string_view object, int32_t level, int32_t price)
{
    if (!canAfford(price))
        return false;
    m_cash -= price;
    storeUpgradeLevel(m_profile, object, level);
    m_profile.keepUpgrades(0);
    m_profile.setShopSpent(m_profile.getShopSpent(0) + price, 0);
    reportSaveMoment(eSaveMoment::purchase);
    return true;
}

void cShopCash::addDebugCash()
{
    // Saturates at INT32_MAX instead of overflowing.
    m_cash = m_cash > INT32_MAX - debugCashStep ? INT32_MAX : m_cash + debugCashStep;
}
