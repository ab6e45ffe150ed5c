#include "screens/cTryAgainPanel.h"

#include "screens/cLevelPanelOwner.h"
#include "screens/screenConfig.h"

cTryAgainPanel::cTryAgainPanel(cWidget* parent) : cResultPanel(parent, &cTryAgainPanel::leave)
{
    loadShared(screenConfig("Config/gm_try_again_panel.ini"));
    arrangeAndPlace({});
}

cTryAgainPanel::~cTryAgainPanel()
{
    hide();
    disable();
}

void cTryAgainPanel::leave(cGamePanel* panel)
{
    if (cLevelPanelOwner* owner = findPanelOwner(panel->getParent()))
        owner->leaveLevel();
}
