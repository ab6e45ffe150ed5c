#include "minigame/cMgEscPanel.h"

cMgEscPanel::cMgEscPanel(cWidget* parent) : cEscChoicePanel(parent, "Config/mg_esc_panel.ini", &cMgEscPanel::onButton)
{
}

cMgEscPanel::~cMgEscPanel()
{
    hide();
    disable();
}

void cMgEscPanel::onButton(cExpandingButton* button)
{
    auto* panel = static_cast<cMgEscPanel*>(button->getParent());
    // The first choice stands: a rising panel keeps the result it rises with.
    if (panel->isLeaving())
        return;
    panel->setResult(button == panel->getMenuButton() ? resultMenu : resultContinue);
    panel->requestClose(true);
}

bool cMgEscPanel::takesEscape() const
{
    return isVisible() && isEnabled() && isActive() && !getStep() && getResult() == 0;
}

void cMgEscPanel::onEscape()
{
    if (!takesEscape())
        return;
    setResult(resultContinue);
    requestClose(true);
}
