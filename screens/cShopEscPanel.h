#pragma once
// The shop's escape panel: CONTINUE (or Escape) goes back to the shop, MENU
// leaves it for the main menu.
#include "screens/cEscChoicePanel.h"
#include "screens/cShopPanel.h"

class cShopEscPanel : public cEscChoicePanel<cShopPanel> {
public:
    explicit cShopEscPanel(cWidget* parent);
    ~cShopEscPanel() override;

    // Escape means CONTINUE while the panel rests without a choice.
    bool takesEscape() const override;
    void onEscape() override;

private:
    void choose(eResult result);
};
