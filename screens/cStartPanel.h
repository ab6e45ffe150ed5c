#pragma once
// The panel that opens a level: its title, up to two paragraphs and a picture
// from the current world's level texts, the goal and expert targets, and one
// button that sends it away and lets the level run. Escape does as the button.
#include "screens/cGamePanel.h"

#include <memory>

class cExpandingButton;
class cPicture;
class cText;

class cStartPanel : public cGamePanel {
public:
    cStartPanel(cWidget* parent, cLevelPanelOwner& level);
    ~cStartPanel() override;

    void onShow() override;
    void onHide() override;

    void setGoal(int32_t value);
    void setExpert(int32_t value);

    cText* getDescription1() const { return m_description1.get(); }
    cText* getDescription2() const { return m_description2.get(); }
    cPicture* getPicture() const { return m_picture.get(); }
    cText* getGoalText() const { return m_goal.get(); }
    cText* getExpertText() const { return m_expert.get(); }
    cExpandingButton* getButton() const { return m_button.get(); }

private:
    // "Config/world_<world>.ini", section "LEVEL_<level within the world>";
    // a world file that is not there leaves the texts empty and says so in the log.
    void loadLevelTexts();

    std::unique_ptr<cPicture> m_title;
    std::unique_ptr<cText> m_description1;
    std::unique_ptr<cPicture> m_picture;
    std::unique_ptr<cText> m_description2;
    std::unique_ptr<cText> m_goal;
    std::unique_ptr<cText> m_expert;
    std::unique_ptr<cText> m_note;
    std::unique_ptr<cExpandingButton> m_button;
    bool m_noteShown = false;
};
