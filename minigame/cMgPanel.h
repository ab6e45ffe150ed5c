#pragma once
// The base of the minigame's modal panels: the level panels' drop and rise.
// The scene asks every frame whether the panel was closed; the answer is yes
// once, after the panel has left the screen.
#include "screens/cGamePanel.h"

#include <cstdint>

class cMgPanelOwner;

class cMgPanel : public cGamePanel {
public:
    cMgPanel(cWidget* parent, cMgPanelOwner& owner);
    ~cMgPanel() override;

    // Starts the drop; a panel that mutes the status bar also switches the
    // bar off while it is up.
    void onShow() override;
    void onHide() override;

    // true: the panel rises and reports its closing once it is out of view;
    // false: withdraws a pending close.
    virtual void requestClose(bool flag);
    // True once per close, and only when the panel has finished rising.
    bool consumeClosed();
    bool isClosePending() const { return m_closedPending; }

protected:
    bool ownerHoldsPause() const override;
    // The start and end panels: the bar's pause button must not act under them.
    void setMutesStatusBar(bool on) { m_mutesStatusBar = on; }
    // Controls off at once, then the rise.
    void startDisappear();

private:
    cMgPanelOwner& m_owner;
    bool m_closedPending = false;
    bool m_mutesStatusBar = false;
};
