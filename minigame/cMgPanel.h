#pragma once
// The base of the minigame's modal panels: the level panels' drop and rise,
// plus the code of the choice that closed the panel. The scene asks every
// frame whether the panel was closed; the answer is yes once, after the
// panel has left the screen, and the scene then reads the result.
#include "screens/cGamePanel.h"

#include <cstdint>

class cMgPanelOwner;

class cMgPanel : public cGamePanel {
public:
    cMgPanel(cWidget* parent, cMgPanelOwner& owner);
    ~cMgPanel() override;

    // Clears the result and starts the drop; a panel that mutes the status
    // bar also switches the bar off while it is up.
    void onShow() override;
    void onHide() override;

    // true: the panel rises and reports its closing once it is out of view;
    // false: withdraws a pending close and clears the result.
    virtual void requestClose(bool flag);
    virtual int32_t getResult() const { return m_result; }
    void setResult(int32_t code) { m_result = code; }
    // True once per close, and only when the panel has finished rising.
    bool consumeClosed();
    bool isClosePending() const { return m_closedPending; }

protected:
    // The start and end panels: the bar's pause button must not act under them.
    void setMutesStatusBar(bool on) { m_mutesStatusBar = on; }
    // Controls off at once, then the rise.
    void startDisappear();

private:
    cMgPanelOwner& m_owner;
    bool m_closedPending = false;
    int32_t m_result = 0;
    bool m_mutesStatusBar = false;
};
