#include "screens/cTryAgainPanel.h"

#include "screens/cLevelPanelOwner.h"
#include "screens/screenConfig.h"
#include "ui/cExpandingButton.h"

cTryAgainPanel::cTryAgainPanel(cWidget* parent)
    : cResultPanel(parent, &cTryAgainPanel::leave),
      m_menu(std::make_unique<cExpandingButton>(this))
{
    const cIniReader& ini = screenConfig("Config/gm_try_again_panel.ini");
    loadShared(ini);
    m_menu->load(ini, L"BUTTON_MENU");
    m_menu->setPressHandler(&cTryAgainPanel::onMenuButton);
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
        onMenuButton(m_menu.get());
}

void cTryAgainPanel::leave(cGamePanel* panel)
{
    if (cLevelPanelOwner* owner = findPanelOwner(panel->getParent()))
        owner->leaveLevel();
}

void cTryAgainPanel::onMenuButton(cExpandingButton* button)
{
    auto* panel = static_cast<cTryAgainPanel*>(button->getParent());
    if (panel->isLeaving())
        return;
    panel->setOnClosed(&cTryAgainPanel::toMenu);
    panel->setStep(&cGamePanel::stepDisappear);
}

void cTryAgainPanel::toMenu(cGamePanel* panel)
{
    if (cLevelPanelOwner* owner = findPanelOwner(panel->getParent()))
        owner->quitToMenu();
}
