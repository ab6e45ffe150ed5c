#include "engine/scene/escapeRoute.h"

#include "engine/scene/cDrawable.h"
#include "engine/scene/pointerRoute.h"

namespace escaperoute {

cWidget* receiver()
{
    cWidget* found = nullptr;
    pointerroute::topmost([&found](cDrawable& drawable) {
        for (cWidget* widget = &drawable; widget; widget = widget->getParent()) {
            if (widget->takesEscape()) {
                found = widget;
                return true;
            }
        }
        return drawable.blocksBelow();
    });
    return found;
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
    cWidget* taker = receiver();
    if (!taker || !taker->takesEnterAsEscape())
        return false;
    taker->onEscape();
    return true;
}

} // namespace escaperoute
