#pragma once
// The pause panel of a level, owned by the status bar: CANCEL goes back to
// the level, RESET leaves it, MENU leaves it for the main menu, each once the
// panel has slid out. Escape means CANCEL, during the drop too. While the
// panel is up the bar's PAUSE button is dead.
#include "screens/cGamePanel.h"
#include "screens/cPausePanel.h"

class cStatusPanel;

class cEscPanel : public cPausePanel<cGamePanel> {
public:
    cEscPanel(cStatusPanel* parent, cLevelPanelOwner& level);
    ~cEscPanel() override;

    void onShow() override;
    void onHide() override;

    cExpandingButton* getCancelButton() const { return getButton(ePauseChoice::resume); }
    cExpandingButton* getResetButton() const { return getButton(ePauseChoice::leave); }
    cExpandingButton* getMenuButton() const { return getButton(ePauseChoice::menu); }

protected:
    void closeWith(ePauseChoice choice) override;

private:
    cStatusPanel* m_statusPanel;
};
