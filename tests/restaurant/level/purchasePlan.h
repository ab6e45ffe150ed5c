#pragma once
// The kitchen a player can own by each level: what the game's own shop
// offers before it, at its prices, bought with the goals' money.
#include "engine/config/cConfigSection.h"
#include "game/cPlayerProfile.h"
#include "restaurant/objects/cPlacement.h"
#include "screens/shopCatalogue.h"
#include "screens/shopStep.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace playtest {

// The kitchen's fields, refrigerator to waiter (cPlayerProfile's 1..8).
constexpr int kitchenFields = cPlayerProfile::waiterLevel;
using cKitchen = std::array<int32_t, kitchenFields + 1>;

// A step bought in the shop before a level (1..50).
struct cPurchase {
    int32_t before;
    int field;
    int32_t step;
    int32_t price;
};

struct cPurchasePlan {
    std::vector<cPurchase> steps;
    // The kitchen each level starts with, after the shop; index 1..50.
    std::array<cKitchen, 51> kitchen{};
};

// The shop's price of the step to `next`; nothing when it sells none.
inline std::optional<int32_t> shopPrice(int32_t world, std::string_view object, int32_t next)
{
    const cIniReader* ini = cPlacement::findIni(shopObjectsFile(world));
    if (!ini)
        return std::nullopt;
    std::wstring section;
    for (char c : object)
        section += static_cast<wchar_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    const std::optional<cShopStep> step = readShopStep(cConfigSection(*ini, cWideString(section)), next, object);
    return step ? std::optional<int32_t>(step->price) : std::nullopt;
}

// The kitchen steps the shop offers the profile now, with their prices.
inline std::vector<cPurchase> kitchenOffers(const cPlayerProfile& profile, int32_t before)
{
    std::vector<cPurchase> offers;
    for (std::string_view object : shopObjects(profile.getWorld())) {
        const cShopField field = shopField(profile.getWorld(), object);
        if (field.field < 1 || field.field > kitchenFields)
            continue;
        int32_t current = 0;
        int32_t highest = 0;
        readUpgradeLevels(profile, object, current, highest);
        for (const cShopOffer& offer : shopOffers(current, highest, false))
            if (offer.next != 0)
                if (const std::optional<int32_t> price = shopPrice(profile.getWorld(), object, offer.next))
                    offers.push_back({before, field.field, offer.next, *price});
    }
    return offers;
}

// At each shop visit (world 1 from level 5, world 2 from its level 2) the
// player buys, cheapest first, every kitchen step the shop offers that the
// goals' money so far pays for; the second world starts as the game starts
// it. `start` gives a profile at level n, a player's own when asked for
// (the game resets a player's kitchen), `goal` the goal of the level the
// profile is at as it stands (the level raises the stations it needs).
inline cPurchasePlan planPurchases(const std::function<cPlayerProfile&(int32_t, bool)>& start,
                                   const std::function<int32_t()>& goal)
{
    cPurchasePlan plan;
    cKitchen owned{};
    int64_t cash = 0;
    for (int32_t n = 1; n <= 50; ++n) {
        const int32_t inWorld = (n - 1) % 25 + 1;
        cPlayerProfile& profile = start(n, n == 26);
        if (n == 26) {
            // The game's own reset of a player entering the second world.
            profile.addPlayer(L"Plan");
            profile.setLevel(26);
            cash = 0;
        } else if (n > 1) {
            for (int f = 1; f <= kitchenFields; ++f)
                profile.setUpgrade(f, owned[static_cast<size_t>(f)]);
        }
        if (n <= 25 ? inWorld >= 5 : inWorld >= 2)
            for (;;) {
                const std::vector<cPurchase> offers = kitchenOffers(profile, n);
                const cPurchase* cheapest = nullptr;
                for (const cPurchase& offer : offers)
                    if (offer.price <= cash && (!cheapest || offer.price < cheapest->price))
                        cheapest = &offer;
                if (!cheapest)
                    break;
                cash -= cheapest->price;
                profile.setUpgrade(cheapest->field, cheapest->step);
                plan.steps.push_back(*cheapest);
            }
        for (int f = 1; f <= kitchenFields; ++f)
            plan.kitchen[static_cast<size_t>(n)][static_cast<size_t>(f)] = profile.getUpgrade(f);
        cash += goal();
        for (int f = 1; f <= kitchenFields; ++f)
            owned[static_cast<size_t>(f)] = profile.getUpgrade(f);
    }
    return plan;
}

} // namespace playtest
