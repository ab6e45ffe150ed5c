#pragma once
// The money of one shop visit. Every purchase is written to the profile when
// it is made (the upgrade, the level's spend) and reported to the save owner,
// so a visit left through the menu keeps nothing unpaid and a later visit
// before the level starts sees only what is left.
#include <cstdint>
#include <string_view>

class cPlayerProfile;

class cShopCash {
public:
    // The level's start money less what earlier visits spent.
    explicit cShopCash(cPlayerProfile& profile);

    int32_t get() const { return m_cash; }
    bool canAfford(int32_t price) const { return price >= 0 && price <= m_cash; }
    // Raises the object to `level` and pays `price`; false, with nothing
    // changed, when the price cannot be paid.
    bool buy(std::string_view object, int32_t level, int32_t price);
    // The developer keys' cash step; it is spendable in this visit only.
    void addDebugCash();

    static constexpr int32_t debugCashStep = 1000;

private:
    cPlayerProfile& m_profile;
    int32_t m_cash = 0;
};
