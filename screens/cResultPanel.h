#pragma once
// What the two level result panels share: a title, the numbers of the level
// and one button that slides the panel out before its follow-up runs, as
// Enter does, and Escape unless the panel says otherwise. Shown, they take the
// status bar's clicks away for good.
#include "screens/cGamePanel.h"
#include "screens/cLevelPanelOwner.h"

#include <memory>

class cExpandingButton;
class cPicture;
class cText;

class cResultPanel : public cGamePanel {
public:
    void onShow() override;

    void setComingPeoples(int32_t value);
    void setUnservedPeoples(int32_t value);
    void setLevelScore(int32_t value);

    cText* getComingPeoplesText() const { return m_coming.get(); }
    cText* getUnservedPeoplesText() const { return m_unserved.get(); }
    cText* getLevelScoreText() const { return m_levelScore.get(); }
    cExpandingButton* getButton() const { return m_button.get(); }

protected:
    // The follow-up runs once the panel has slid out.
    cResultPanel(cWidget* parent, cLevelPanelOwner& level, void (cLevelPanelOwner::*followUp)());
    ~cResultPanel() override;

    // The title and the shared numbers from their sections of ini.
    void loadShared(const cIniReader& ini);
    // Everything made so far becomes a control; then the panel waits hidden.
    void arrangeAndPlace(std::initializer_list<cSprite*> more);

    std::unique_ptr<cPicture> m_title;
    std::unique_ptr<cText> m_coming;
    std::unique_ptr<cText> m_unserved;
    std::unique_ptr<cText> m_levelScore;
    std::unique_ptr<cExpandingButton> m_button;
};
