#pragma once
// The end panel of the minigame: the game's score with a congratulation
// chosen by it; after a timed game also the new total score and the money to
// spend. Its one button closes it, as Escape and Enter do once it rests; the
// result stays 0.
#include "minigame/cMgCongratulations.h"
#include "minigame/cMgPanel.h"

#include <memory>

class cExpandingButton;
class cPicture;
class cText;

class cMgGameOverPanel : public cMgPanel {
public:
    enum class eGame { timed, endless };

    cMgGameOverPanel(cWidget* parent, cMgPanelOwner& owner, eGame game);
    ~cMgGameOverPanel() override;

    void setLevelScore(int32_t score);
    // A timed game's only; the endless panel has no such texts.
    void setTotalScore(int32_t value);
    void setCash(int32_t value);

    cText* getLevelScoreText() const { return m_levelScore.get(); }
    cText* getTotalScoreText() const { return m_totalScore.get(); }
    cText* getCashText() const { return m_cash.get(); }
    cExpandingButton* getButton() const { return m_button.get(); }
    cPicture* getCongratulationPicture() const { return m_congratulationPicture.get(); }
    cText* getCongratulationText() const { return m_congratulationText.get(); }
    const cMgCongratulations& getCongratulations() const { return m_congratulations; }

private:
    std::unique_ptr<cText> m_levelScore;
    std::unique_ptr<cText> m_totalScore;
    std::unique_ptr<cText> m_cash;
    std::unique_ptr<cExpandingButton> m_button;
    std::unique_ptr<cPicture> m_congratulationPicture;
    std::unique_ptr<cText> m_congratulationText;
    cMgCongratulations m_congratulations;
};
