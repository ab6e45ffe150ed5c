#include "screens/cTryAgainPanel.h"

#include "screens/screenConfig.h"

cTryAgainPanel::cTryAgainPanel(cWidget* parent, cLevelPanelOwner& level)
    : cResultPanel(parent, level, &cLevelPanelOwner::leaveLevel)
{
    loadShared(screenConfig("Config/gm_try_again_panel.ini"));
    arrangeAndPlace({});
}

cTryAgainPanel::~cTryAgainPanel()
{
    hide();
    disable();
}
