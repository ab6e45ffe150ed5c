#include "screens/cShopEscPanel.h"

cShopEscPanel::cShopEscPanel(cWidget* parent) : cEscChoicePanel("Config/shop_esc_panel.ini", parent)
{
    getContinueButton()->setClickHandler([this] { choose(resultContinue); });
    getMenuButton()->setClickHandler([this] { choose(resultMenu); });
}

cShopEscPanel::~cShopEscPanel()
{
    hide();
    disable();
}

void cShopEscPanel::choose(eResult result)
{
    // Once the panel rises it keeps the choice it rises with.
    if (getResult() != resultNone || isLeaving())
        return;
    setResult(result);
    setFinished(true);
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
