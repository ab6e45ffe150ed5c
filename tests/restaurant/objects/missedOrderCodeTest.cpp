#include "game/cStatistics.h"
#include "restaurant/objects/restaurantCodes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What an order table offered when its guest left angry, as the statistics
// screen labels it.
TEST(MissedOrderCodeTest, EachTableOfferGetsTheLabelOfItsDish)
{
    const std::pair<cOffer, const char*> cases[] = {
        {cOffer::guestWaiting(), "WAIT   "},
        {cOffer::order(eItemKind::coffee), "COFFEE "},
        {cOffer::order(eItemKind::drink), "DRINK  "},
        {cOffer::order(eItemKind::cake), "CAKE   "},
        {cOffer::order(eItemKind::popcorn), "POPCORN"},
        {cOffer::order(eItemKind::iceCream1), "ICE_1  "},
        {cOffer::order(eItemKind::iceCream2), "ICE_2  "},
        {cOffer::order(eItemKind::pizza1), "PIZZA_1"},
        {cOffer::order(eItemKind::pizza2), "PIZZA_2"},
        {cOffer::order(eItemKind::pizza3), "PIZZA_3"},
        // Still choosing, or a dish no guest orders: a blank cell.
        {cOffer::guestChoosing(), "       "},
        {cOffer::order(eItemKind::iceCup), "       "},
        {cOffer::nothing(), "       "},
        {cOffer::item(eItemKind::coffee), "       "},
        {cOffer::money(eItemKind::moneyGold), "       "},
    };
    for (const auto& [offer, label] : cases)
        EXPECT_EQ(std::string(cStatistics::missedOrderLabel(missedOrderCode(offer))), label)
            << static_cast<int>(offer.what) << ":" << itemIndex(offer.kind);
}

} // namespace
