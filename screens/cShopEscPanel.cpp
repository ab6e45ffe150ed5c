#include "screens/cShopEscPanel.h"
#include "engine/devices/cInputManager.h"

cShopEscPanel::cShopEscPanel(cWidget* parent)
    : cEscChoicePanel(parent, "Config/shop_esc_panel.ini", &cShopEscPanel::onButton)
{
}

cShopEscPanel::~cShopEscPanel()
{
    hide();
    disable();
}

void cShopEscPanel::onEnable()
{
    cShopPanel::onEnable();
    bindKey(kEscapePressedCode, &cShopEscPanel::onEscape, this);
}

void cShopEscPanel::onDisable()
{
    cShopPanel::onDisable();
    unbindKey(kEscapePressedCode, &cShopEscPanel::onEscape, this);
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

void cShopEscPanel::onEscape(void* context)
{
    auto* panel = static_cast<cShopEscPanel*>(context);
    if (!panel->isActive() || panel->getResult() != resultNone || panel->isLeaving())
        return;
    panel->setResult(resultContinue);
    panel->setFinished(true);
}
