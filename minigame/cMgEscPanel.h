#pragma once
// The minigame's pause panel: back to the game (CONTINUE or Escape) or to the
// main menu; the scene hears the choice once the panel is out.
#include "minigame/cMgPanel.h"
#include "screens/cPausePanel.h"

class cMgEscPanel : public cPausePanel<cMgPanel> {
public:
    cMgEscPanel(cWidget* parent, cMgPanelOwner& owner, cPauseFollowUp onClosed);
    ~cMgEscPanel() override;

    cExpandingButton* getContinueButton() const { return getButton(ePauseChoice::resume); }
    cExpandingButton* getMenuButton() const { return getButton(ePauseChoice::menu); }
};
