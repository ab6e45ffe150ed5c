#include "screens/cEscPanel.h"

#include "screens/cLevelPanelOwner.h"
#include "screens/cStatusPanel.h"
#include "ui/cTextButton.h"

cEscPanel::cEscPanel(cStatusPanel* parent, cLevelPanelOwner& level)
    : cPausePanel("Config/gm_esc_panel.ini", L"TITLE",
                  {{L"BUTTON_CANCEL", ePauseChoice::resume},
                   {L"BUTTON_RESET", ePauseChoice::leave},
                   {L"BUTTON_MENU", ePauseChoice::menu}},
                  {.choosesOnPress = true, .escapeWhileDropping = true}, parent, &level),
      m_statusPanel(parent)
{
}

cEscPanel::~cEscPanel()
{
    hide();
    disable();
}

void cEscPanel::onShow()
{
    cPausePanel::onShow();
    if (isPlaced() && m_statusPanel)
        if (cTextButton* pause = m_statusPanel->getPauseButton())
            pause->deactivate();
}

void cEscPanel::onHide()
{
    cPanel::onHide();
    // A bar that the follow-up has switched off (the level is over) keeps its
    // PAUSE button dead too.
    if (isPlaced() && m_statusPanel && m_statusPanel->isActive())
        if (cTextButton* pause = m_statusPanel->getPauseButton())
            pause->activate();
}

void cEscPanel::closeWith(ePauseChoice choice)
{
    cLevelPanelOwner* owner = level();
    switch (choice) {
    case ePauseChoice::leave: leave([owner] { owner->leaveLevel(); }); break;
    case ePauseChoice::menu: leave([owner] { owner->quitToMenu(); }); break;
    default: leave(); break;
    }
}
