#pragma once
// The minigame's pause panel: back to the game (result 1) or to the main menu
// (result 2). Escape on the resting panel means back to the game.
#include "minigame/cMgPanel.h"
#include "screens/cEscChoicePanel.h"

class cMgEscPanel : public cEscChoicePanel<cMgPanel> {
public:
    enum eResult : int32_t { resultContinue = 1, resultMenu = 2 };

    cMgEscPanel(cWidget* parent, cMgPanelOwner& owner);
    ~cMgEscPanel() override;

    // Escape means back to the game while the panel rests without a choice;
    // during the drop its controls are not usable yet.
    bool takesEscape() const override;
    void onEscape() override;

private:
    void choose(eResult result);
};
