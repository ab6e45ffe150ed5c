#include "screens/cTryAgainPanel.h"

#include "screens/screenConfig.h"
#include "ui/cExpandingButton.h"

cTryAgainPanel::cTryAgainPanel(cWidget* parent, cLevelPanelOwner& level)
    : cResultPanel(parent, level, &cLevelPanelOwner::leaveLevel),
      m_menu(std::make_unique<cExpandingButton>(this))
{
    const cIniReader& ini = screenConfig("Config/gm_try_again_panel.ini");
    loadShared(ini);
    m_menu->load(ini, L"BUTTON_MENU");
    m_menu->setPressHandler([this] { toMenu(); });
    arrangeAndPlace({m_menu.get()});
}

cTryAgainPanel::~cTryAgainPanel()
{
    hide();
    disable();
}

bool cTryAgainPanel::takesEscape() const
{
    return isVisible() && isEnabled() && getStep() == nullptr;
}

void cTryAgainPanel::onEscape()
{
    if (takesEscape())
        toMenu();
}

void cTryAgainPanel::toMenu()
{
    cLevelPanelOwner* owner = level();
    leave([owner] { owner->quitToMenu(); });
}
