#include "minigame/cMgEscPanel.h"

cMgEscPanel::cMgEscPanel(cWidget* parent, cMgPanelOwner& owner)
    : cEscChoicePanel("Config/mg_esc_panel.ini", parent, owner)
{
    getContinueButton()->setClickHandler([this] { choose(resultContinue); });
    getMenuButton()->setClickHandler([this] { choose(resultMenu); });
}

cMgEscPanel::~cMgEscPanel()
{
    hide();
    disable();
}

void cMgEscPanel::choose(eResult result)
{
    // The first choice stands: a rising panel keeps the result it rises with.
    if (isLeaving())
        return;
    setResult(result);
    requestClose(true);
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
