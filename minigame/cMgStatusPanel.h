#pragma once
// The minigame's status bar: the score on its board, the time left, and the
// pause button (or Escape) that asks the scene for the pause panel. The board
// and the button bounce in from below when the scene fades in and sink away
// when it fades out; the scene installs slideIn and slideOut for that.
#include "engine/scene/cObject.h"
#include "screens/cStatusPanel.h"

#include <memory>

class cMgPanelOwner;
class cPanel;
class cText;
class cTextButton;

class cMgStatusPanel : public cObject {
public:
    cMgStatusPanel(cWidget* parent, cMgPanelOwner& owner);
    ~cMgStatusPanel() override;

    // Escape asks for the pause panel while the bar is shown, enabled and
    // active; otherwise the key passes on to the scene.
    bool takesEscape() const override;
    void onEscape() override { askForPause(); }

    // A negative score leaves the shown one.
    void setCash(int32_t score);
    // Minutes and seconds, at least two digits each; a negative or unreadable
    // time shows 00:00.
    void setTime(float seconds);

    void slideIn();
    void slideOut();
    static UpdateCallback slideInStep() { return static_cast<UpdateCallback>(&cMgStatusPanel::slideIn); }
    static UpdateCallback slideOutStep() { return static_cast<UpdateCallback>(&cMgStatusPanel::slideOut); }

    // Opens the pause panel through the scene, unless the bar is inactive.
    void askForPause();

    cPanel* getCashPanel() const { return m_cashPanel.get(); }
    cTextButton* getPauseButton() const { return m_pause.get(); }
    cText* getCashText() const { return m_cashText.get(); }
    cText* getTimeText() const { return m_timeText.get(); }
    const cPoint& getButtonRestPoint() const { return m_buttonRest; }

private:
    void load();
    void moveBounce(cSprite& element, const cPoint& rest, cMotionParams& motion, float dt);

    cMgPanelOwner& m_owner;
    std::unique_ptr<cPanel> m_cashPanel;
    std::unique_ptr<cTextButton> m_pause;
    std::unique_ptr<cText> m_cashText;
    std::unique_ptr<cText> m_timeText;
    float m_delay = 0.15f;
    cPoint m_buttonRest;
    cMotionParams m_cashMotion;
    cMotionParams m_buttonMotion;
};
