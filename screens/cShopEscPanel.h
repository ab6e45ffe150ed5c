#pragma once
// The shop's pause panel: CONTINUE (or Escape) goes back to the shop, MENU
// leaves it for the main menu; the shop hears the choice once the panel is out.
#include "screens/cPausePanel.h"
#include "screens/cShopPanel.h"

class cShopEscPanel : public cPausePanel<cShopPanel> {
public:
    cShopEscPanel(cWidget* parent, cPauseFollowUp onClosed);
    ~cShopEscPanel() override;

    cExpandingButton* getContinueButton() const { return getButton(ePauseChoice::resume); }
    cExpandingButton* getMenuButton() const { return getButton(ePauseChoice::menu); }
};
