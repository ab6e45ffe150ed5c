#pragma once
// The end panel of the timed minigame: the game's score with its
// congratulation, the new total score and the money the next shop offers.
#include "minigame/cMgEndPanel.h"

#include <memory>

class cMgGameOverPanel : public cMgEndPanel {
public:
    cMgGameOverPanel(cWidget* parent, cMgPanelOwner& owner);
    ~cMgGameOverPanel() override;

    void setLevelScore(int32_t score);
    void setTotalScore(int32_t value);
    // Any amount, a negative one too, as a decimal number.
    void setCash(int32_t value);
    // Closes the panel; the result stays 0.
    void onButton();

    cText* getTotalScoreText() const { return m_totalScore.get(); }
    cText* getCashText() const { return m_cash.get(); }

private:
    std::unique_ptr<cText> m_levelScore;
    std::unique_ptr<cText> m_totalScore;
    std::unique_ptr<cText> m_cash;
    std::unique_ptr<cExpandingButton> m_button;
    std::unique_ptr<cPicture> m_congratulationPicture;
    std::unique_ptr<cText> m_congratulationText;
};
