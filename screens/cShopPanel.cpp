/*
 * A game panel that leaves logic running; teardown hides and disables it.
 */
#include "screens/cShopPanel.h"

cShopPanel::cShopPanel(cWidget* parent) : cGamePanel(parent)
{
    setFreezesLogic(false);
}

cShopPanel::~cShopPanel()
{
    hide();
    disable();
}
