/*
 * Visits the widget before its children, recursively; a null widget or an empty operation does
 * nothing.
 */
#include "game/forEachWidget.h"

#include "engine/scene/cWidget.h"

void forEachWidget(cWidget* widget, const std::function<void(cWidget*)>& operation)
{
    if (!widget || !operation)
        return;
    operation(widget);
    for (cWidget* child : widget->getChildren())
        forEachWidget(child, operation);
}
