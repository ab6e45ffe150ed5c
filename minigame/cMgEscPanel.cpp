#include "minigame/cMgEscPanel.h"
#include "engine/devices/cInputManager.h"

cMgEscPanel::cMgEscPanel(cWidget* parent) : cEscChoicePanel(parent, "Config/mg_esc_panel.ini", &cMgEscPanel::onButton)
{
}

cMgEscPanel::~cMgEscPanel()
{
    hide();
    disable();
}

void cMgEscPanel::onEnable()
{
    if (!m_keyBound) {
        bindKey(kEscapePressedCode, &cMgEscPanel::onEscapeKey, this);
        m_keyBound = true;
    }
    cMgPanel::onEnable();
}

void cMgEscPanel::onDisable()
{
    if (m_keyBound) {
        unbindKey(kEscapePressedCode, &cMgEscPanel::onEscapeKey, this);
        m_keyBound = false;
    }
    cMgPanel::onDisable();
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

void cMgEscPanel::onEscapeKey(void* context)
{
    auto* panel = static_cast<cMgEscPanel*>(context);
    // Only a resting panel: during the drop its controls are not usable yet.
    if (!panel->isActive() || panel->getStep() || panel->getResult() != 0)
        return;
    panel->setResult(resultContinue);
    panel->requestClose(true);
}
