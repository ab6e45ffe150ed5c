#pragma once
// The level's status bar: rating, the extra bonus above 100 percent, cash, the
// goal or (once the cash reaches it) the expert target, the level number, a
// clock face that runs through the level time and pulses when it is up, and
// the PAUSE button with the escape panel it opens. The in-level state feeds
// it every frame and slides it in and out with slideIn and slideOut.
#include "engine/scene/cObject.h"
#include "screens/pauseChoice.h"

#include <limits>
#include <memory>

class cSprite;
class cEscPanel;
class cLevelPanelOwner;
class cPanel;
class cText;
class cTextButton;

// One bounce: speed and rate give the parameter's pace (17 per second).
struct cMotionParams {
    float speed = 1000.0f;
    float rate = 0.017f;
    float amplitude = 1000.0f;
    float t = 0.0f;
    float state = 0.0f;
};

class cStatusPanel : public cObject {
public:
    enum eIndicator : int { rating = 0, extra, cash, goal, expert, level, clock, indicatorCount };

    // The level hears the pause panel's RESET and MENU.
    cStatusPanel(cWidget* parent, cLevelPanelOwner& level);
    ~cStatusPanel() override;

    void update() override;
    // Escape opens the escape panel while the bar is shown, enabled and active;
    // the open panel takes the key itself.
    bool takesEscape() const override;
    void onEscape() override { openPause(); }

    void setRating(int32_t value);
    void setExtra(int32_t value);
    void setCash(int32_t value);
    // The level's cash against its goal: shown, and the goal and expert
    // indicators swapped (one swap at a time) when the cash crosses the goal.
    void followCash(int32_t money, int32_t goal);
    void setGoal(int32_t value);
    void setExpert(int32_t value);
    void setLevel(int32_t value);
    void startGoalSwap();
    // The face runs through its frames over the level time.
    void setClockLength(float levelTime);
    void setClockStopped(bool stopped) { m_clockStopped = stopped; }
    bool isClockStopped() const { return m_clockStopped; }
    // Stops the clock on its last frame: the time is up.
    void finishClock();

    uint8_t getGoalToggle() const { return m_goalShown ? 1 : 0; }
    cTextButton* getPauseButton() const { return m_pause.get(); }
    cEscPanel* getEscPanel() const { return m_escPanel.get(); }
    cPanel* getIndicator(eIndicator which) const { return m_indicators[which].get(); }
    cText* getText(eIndicator which) const { return which < clock ? m_texts[which].get() : nullptr; }
    bool isSwapRunning() const { return m_swapRunning; }
    bool isExtraMoving() const { return m_extraComingIn || m_extraGoingOut; }
    int32_t getPulsesLeft() const { return m_pulsesLeft; }
    const cPoint& getClockScale() const { return m_clockScale; }

    // The per-frame steps the in-level state installs as the update callback.
    void slideIn();
    void slideOut();
    static UpdateCallback slideInStep() { return static_cast<UpdateCallback>(&cStatusPanel::slideIn); }
    static UpdateCallback slideOutStep() { return static_cast<UpdateCallback>(&cStatusPanel::slideOut); }
    // Opens the escape panel, PAUSE dead while it is up; an open one stays as it is.
    void openPause();
    // One bounce step of dt seconds counted from state `first`: a half swing,
    // a swing of 200, a swing of 100 that stops on the target. True once it
    // stands on the target.
    static bool bounce(cSprite& widget, cMotionParams& record, const cPoint& target, float first, float dt);

private:
    // The escape panel is out of view: the level hears RESET and MENU, and
    // PAUSE comes back while the bar is still on (the level goes on).
    void onPauseClosed(ePauseChoice choice);
    cPoint origin(eIndicator which) const;
    void bounceStep(cSprite& widget, cMotionParams& record, const cPoint& target);
    bool bounceIn(cSprite& widget, cMotionParams& record, const cPoint& target);
    bool slideDown(eIndicator which);
    void stepClock();
    void stepSwap();
    void stepExtra();
    void showIndicator(eIndicator which);
    void hideIndicator(eIndicator which);
    static void resetRecord(cMotionParams& record) { record = cMotionParams(); }

    cLevelPanelOwner& m_level;
    std::unique_ptr<cPanel> m_indicators[indicatorCount];
    std::unique_ptr<cTextButton> m_pause;
    std::unique_ptr<cText> m_texts[clock];
    std::unique_ptr<cEscPanel> m_escPanel;
    float m_startDelay = 0.15f;
    cPoint m_pauseHome;
    // RATING, EXTRA, CASH, GOAL, EXPERT, LEVEL, then PAUSE.
    cMotionParams m_records[indicatorCount];
    bool m_goalShown = true;
    bool m_swapRunning = false;
    bool m_extraComingIn = false;
    bool m_extraGoingOut = false;
    bool m_clockSoundPending = true;
    int32_t m_pulsesLeft = 10;
    cPoint m_clockScale{1.0f, 1.0f};
    float m_pulseDirection = 1.0f;
    float m_pulseHold = 0.0f;
    bool m_clockStopped = false;
    // The numbers the rating, extra and cash texts were last built from.
    int32_t m_shownRating = -1;
    int32_t m_shownBonus = -1;
    int32_t m_shownCash = std::numeric_limits<int32_t>::min();
};
