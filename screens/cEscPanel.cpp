/*
 * A pause panel loaded from gm_esc_panel.ini, with three buttons mapped to resume, leave and menu.
 * It chooses on press and takes Escape during the drop too, and hands the choice to onClosed.
 */
#include "screens/cEscPanel.h"

cEscPanel::cEscPanel(cWidget* parent, cLevelPanelOwner& level, cPauseFollowUp onClosed)
    : cPausePanel("Config/gm_esc_panel.ini", L"TITLE",
                  {{L"BUTTON_CANCEL", ePauseChoice::resume},
                   {L"BUTTON_RESET", ePauseChoice::leave},
                   {L"BUTTON_MENU", ePauseChoice::menu}},
                  {.choosesOnPress = true, .escapeWhileDropping = true}, std::move(onClosed), parent, &level)
{
}

cEscPanel::~cEscPanel()
{
    hide();
    disable();
}
