#pragma once
// The end panel of the endless minigame: the game's score with its
// congratulation.
#include "minigame/cMgEndPanel.h"

#include <memory>

class cMgGameOverEndlessPanel : public cMgEndPanel {
public:
    cMgGameOverEndlessPanel(cWidget* parent, cMgPanelOwner& owner);
    ~cMgGameOverEndlessPanel() override;

    void setScore(int32_t score);
    // Closes the panel; the result stays 0.
    void onButton();

private:
    std::unique_ptr<cPicture> m_congratulationPicture;
    std::unique_ptr<cText> m_congratulationText;
    std::unique_ptr<cText> m_levelScore;
    std::unique_ptr<cExpandingButton> m_button;
};
