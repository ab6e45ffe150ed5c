#include "engine/scene/escapeRoute.h"

#include "engine/scene/cDrawable.h"
#include "engine/scene/pointerRoute.h"

namespace escaperoute {

namespace {

template <class tTakes>
cWidget* topmost(tTakes takes)
{
    cWidget* found = nullptr;
    pointerroute::topmost([&](cDrawable& drawable) {
        for (cWidget* widget = &drawable; widget; widget = widget->getParent()) {
            if (takes(*widget)) {
                found = widget;
                return true;
            }
        }
        return drawable.blocksBelow();
    });
    return found;
}

// The first drawable from the top whose widgets take either key gives Enter
// to the nearest of them that takes Enter: a box that takes only Escape lets
// its page's default through, a panel that takes only Escape keeps Enter from
// what lies under it.
cWidget* enterReceiver()
{
    cWidget* found = nullptr;
    pointerroute::topmost([&](cDrawable& drawable) {
        bool keyed = false;
        for (cWidget* widget = &drawable; widget; widget = widget->getParent()) {
            if (widget->takesEnter()) {
                found = widget;
                return true;
            }
            keyed = keyed || widget->takesEscape();
        }
        return keyed || drawable.blocksBelow();
    });
    return found;
}

} // namespace

cWidget* receiver()
{
    return topmost([](const cWidget& widget) { return widget.takesEscape(); });
}

bool press()
{
    cWidget* taker = receiver();
    if (taker)
        taker->onEscape();
    return taker != nullptr;
}

bool pressEnter()
{
    cWidget* taker = enterReceiver();
    if (taker)
        taker->onEnterKey();
    return taker != nullptr;
}

} // namespace escaperoute
