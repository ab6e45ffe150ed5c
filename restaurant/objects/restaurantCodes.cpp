#include "restaurant/objects/restaurantCodes.h"

int32_t missedOrderCode(const cOffer& offer)
{
    if (offer.what == eOffer::guestWaiting)
        return 30;
    if (offer.what != eOffer::order)
        return 0;
    switch (offer.kind) {
    case eItemKind::coffee: return 3;
    case eItemKind::drink: return 5;
    case eItemKind::cake: return 7;
    case eItemKind::popcorn: return 9;
    case eItemKind::iceCup: return 11;
    case eItemKind::iceCream1: return 13;
    case eItemKind::iceCream2: return 15;
    case eItemKind::pizza1: return 19;
    case eItemKind::pizza2: return 23;
    case eItemKind::pizza3: return 27;
    default: return 0;
    }
}
