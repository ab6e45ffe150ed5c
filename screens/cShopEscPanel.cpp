/*
 * Builds the pause panel from its own file with two choices, neither taken on press; teardown
 * hides and disables it first.
 */
#include "screens/cShopEscPanel.h"

cShopEscPanel::cShopEscPanel(cWidget* parent, cPauseFollowUp onClosed)
    : cPausePanel("Config/shop_esc_panel.ini", L"PICTURE_TITLE",
                  {{L"BUTTON_CONTINUE", ePauseChoice::resume}, {L"BUTTON_MENU", ePauseChoice::menu}},
                  {.choosesOnPress = false, .escapeWhileDropping = false}, std::move(onClosed), parent)
{
}

cShopEscPanel::~cShopEscPanel()
{
    hide();
    disable();
}
