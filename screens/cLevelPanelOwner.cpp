/*
 * Lets a widget reach its level panel owner and that owner's status bar. A widget that is not an
 * owner gives null for both.
 */
#include "screens/cLevelPanelOwner.h"

#include "engine/core/cWidget.h"

cLevelPanelOwner* findPanelOwner(cWidget* widget)
{
    return dynamic_cast<cLevelPanelOwner*>(widget);
}

cStatusPanel* findStatusPanel(cWidget* widget)
{
    cLevelPanelOwner* owner = findPanelOwner(widget);
    return owner ? owner->getStatusPanel() : nullptr;
}
