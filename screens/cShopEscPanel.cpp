#include "screens/cShopEscPanel.h"

cShopEscPanel::cShopEscPanel(cWidget* parent)
    : cEscChoicePanel(parent, "Config/shop_esc_panel.ini", &cShopEscPanel::onButton)
{
}

cShopEscPanel::~cShopEscPanel()
{
    hide();
    disable();
}

void cShopEscPanel::onButton(cExpandingButton* button)
{
    auto* panel = static_cast<cShopEscPanel*>(button->getParent());
    // Once the panel rises it keeps the choice it rises with.
    if (panel->getResult() != resultNone || panel->isLeaving())
        return;
    panel->setResult(button == panel->getMenuButton() ? resultMenu : resultContinue);
    panel->setFinished(true);
}

bool cShopEscPanel::takesEscape() const
{
    return isVisible() && isEnabled() && isActive() && getResult() == resultNone && !isLeaving();
}

void cShopEscPanel::onEscape()
{
    if (!takesEscape())
        return;
    setResult(resultContinue);
    setFinished(true);
}
