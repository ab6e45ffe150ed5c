#pragma once
// The panel of a won level: the level's numbers, the total score and the
// money, a star with sparkles when the expert score was reached, and a button
// that moves the player on once the panel has slid out. Escape does as the button.
#include "screens/cResultPanel.h"

class cContinuePanel : public cResultPanel {
public:
    cContinuePanel(cWidget* parent, cLevelPanelOwner& level);
    ~cContinuePanel() override;

    void onShow() override;
    // Once the drop has ended: sparkles around a star that is up.
    void activateAll() override;

    void setTotalScore(int32_t value);
    void setCash(int32_t value);
    void showStar();

    cPicture* getStar() const { return m_star.get(); }
    cText* getTotalScoreText() const { return m_totalScore.get(); }
    cText* getCashText() const { return m_cash.get(); }

private:
    std::unique_ptr<cPicture> m_star;
    std::unique_ptr<cText> m_totalScore;
    std::unique_ptr<cText> m_cash;
};
