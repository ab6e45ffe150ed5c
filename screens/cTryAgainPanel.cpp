/*
 * Builds the lost-level panel from its configuration file and adds a menu button that leaves the
 * level for the main menu.
 */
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
    setKeyButtons(getButton(), m_menu.get());
    arrangeAndPlace({m_menu.get()});
}

cTryAgainPanel::~cTryAgainPanel()
{
    hide();
    disable();
}

void cTryAgainPanel::toMenu()
{
    cLevelPanelOwner* owner = level();
    // The owner pointer is captured by value, because the follow-up runs only once the panel has
    // slid out.
    leave([owner] { owner->quitToMenu(); });
}
