#pragma once
// The pause panel of a level, owned by the status bar: CANCEL goes back to
// the level, RESET leaves it, MENU leaves it for the main menu; the bar hears
// the choice once the panel has slid out. Escape means CANCEL, during the
// drop too.
#include "screens/cGamePanel.h"
#include "screens/cPausePanel.h"

class cEscPanel : public cPausePanel<cGamePanel> {
public:
    cEscPanel(cWidget* parent, cLevelPanelOwner& level, cPauseFollowUp onClosed);
    ~cEscPanel() override;

    cExpandingButton* getCancelButton() const { return getButton(ePauseChoice::resume); }
    cExpandingButton* getResetButton() const { return getButton(ePauseChoice::leave); }
    cExpandingButton* getMenuButton() const { return getButton(ePauseChoice::menu); }
};
