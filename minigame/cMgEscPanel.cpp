/*
 * Builds the pause panel from its config file, mapping CONTINUE to resume and MENU to the main
 * menu, with presses not choosing and no Escape while dropping.
 */
#include "minigame/cMgEscPanel.h"

cMgEscPanel::cMgEscPanel(cWidget* parent, cMgPanelOwner& owner, cPauseFollowUp onClosed)
    : cPausePanel("Config/mg_esc_panel.ini", L"PICTURE_TITLE",
                  {{L"BUTTON_CONTINUE", ePauseChoice::resume}, {L"BUTTON_MENU", ePauseChoice::menu}},
                  {.choosesOnPress = false, .escapeWhileDropping = false}, std::move(onClosed), parent, owner)
{
}

cMgEscPanel::~cMgEscPanel()
{
    // Hidden and disabled before the base panels are torn down.
    hide();
    disable();
}
