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

// The topmost that takes either key, when it takes Enter.
cWidget* enterReceiver()
{
    cWidget* taker = topmost([](const cWidget& widget) { return widget.takesEscape() || widget.takesEnter(); });
    return taker && taker->takesEnter() ? taker : nullptr;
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
