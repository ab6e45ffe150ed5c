#include "minigame/cMgPanel.h"

#include "minigame/cMgPanelOwner.h"
#include "minigame/cMgStatusPanel.h"

cMgPanel::cMgPanel(cWidget* parent, cMgPanelOwner& owner) : cGamePanel(parent), m_owner(owner) {}

// The base hides and disables the panel; by then no hook of this class runs,
// so a scene that is going away is not asked for its bar.
cMgPanel::~cMgPanel() = default;

void cMgPanel::onShow()
{
    cGamePanel::onShow();
    if (m_mutesStatusBar && isPlaced())
        if (cMgStatusPanel* bar = m_owner.getStatusPanel())
            bar->deactivate();
}

void cMgPanel::onHide()
{
    if (m_mutesStatusBar && isPlaced())
        if (cMgStatusPanel* bar = m_owner.getStatusPanel())
            bar->activate();
    cGamePanel::onHide();
}

bool cMgPanel::ownerHoldsPause() const
{
    return m_owner.holdsPause();
}

void cMgPanel::startDisappear()
{
    deactivateAll();
    setStep(&cGamePanel::stepDisappear);
}

void cMgPanel::requestClose(bool flag)
{
    if (!flag) {
        m_closedPending = false;
        return;
    }
    // A panel that has already left keeps its close until the scene has taken it.
    if (m_closedPending && !getStep())
        return;
    startDisappear();
    m_closedPending = true;
}

bool cMgPanel::consumeClosed()
{
    if (!m_closedPending || getStep())
        return false;
    m_closedPending = false;
    return true;
}
