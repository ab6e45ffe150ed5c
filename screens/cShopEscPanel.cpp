#include "screens/cShopEscPanel.h"

cShopEscPanel::cShopEscPanel(cWidget* parent)
    : cPausePanel("Config/shop_esc_panel.ini", L"PICTURE_TITLE",
                  {{L"BUTTON_CONTINUE", ePauseChoice::resume}, {L"BUTTON_MENU", ePauseChoice::menu}},
                  {.choosesOnPress = false, .escapeWhileDropping = false}, parent)
{
}

cShopEscPanel::~cShopEscPanel()
{
    hide();
    disable();
}
