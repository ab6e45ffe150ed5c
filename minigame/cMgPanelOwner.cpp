/*
 * Finds the scene behind a widget by a dynamic cast: null for any other widget.
 */
#include "minigame/cMgPanelOwner.h"

#include "engine/core/cWidget.h"

cMgPanelOwner* findMgPanelOwner(cWidget* widget)
{
    return dynamic_cast<cMgPanelOwner*>(widget);
}
