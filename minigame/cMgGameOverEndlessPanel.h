#pragma once
// The end panel of the endless minigame: the game's score with a
// congratulation chosen by it. Its one button closes it, as Escape and Enter
// do once it rests; the result stays 0.
#include "minigame/cMgCongratulations.h"
#include "minigame/cMgPanel.h"

#include <memory>

class cExpandingButton;
class cPicture;
class cText;

class cMgGameOverEndlessPanel : public cMgPanel {
public:
    cMgGameOverEndlessPanel(cWidget* parent, cMgPanelOwner& owner);
    ~cMgGameOverEndlessPanel() override;

    void setScore(int32_t score);

    cPicture* getCongratulationPicture() const { return m_congratulationPicture.get(); }
    cText* getCongratulationText() const { return m_congratulationText.get(); }
    cText* getLevelScoreText() const { return m_levelScore.get(); }
    cExpandingButton* getButton() const { return m_button.get(); }
    const cMgCongratulations& getCongratulations() const { return m_congratulations; }

private:
    std::unique_ptr<cPicture> m_congratulationPicture;
    std::unique_ptr<cText> m_congratulationText;
    std::unique_ptr<cText> m_levelScore;
    std::unique_ptr<cExpandingButton> m_button;
    cMgCongratulations m_congratulations;
};
