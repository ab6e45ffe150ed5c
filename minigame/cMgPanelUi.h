/*
 * Implements the scene UI interface over real widgets: the status bar, the start and pause panels,
 * and one game-over panel chosen by the scene's mode, each owned through a unique pointer. The
 * scene reference is kept so that popups can be parented to it; this object does not own them.
 */
#pragma once
// The scene's drawn panels, status bar and popups, all with the scene as
// their parent (they find it as their owner there).
#include "minigame/cMgSceneUi.h"

class cMgEscPanel;
class cMgGameOverEndlessPanel;
class cMgGameOverPanel;
class cMgPanel;
class cMgStartPanel;
class cMgStatusPanel;

class cMgPanelUi : public cMgSceneUi {
public:
    explicit cMgPanelUi(cMgLoop& scene);
    ~cMgPanelUi() override;

    cMgStatusPanel* getStatusPanel() const override { return m_status.get(); }
    void setCash(int32_t score) override;
    void setTime(float seconds) override;
    bool isStatusIdle() const override;
    void startSlideIn() override;
    void startSlideOut() override;
    void setPauseButtonActive(bool active) override;
    bool isPauseButtonActive() const override;
    void pressPauseKey() override;

    void loadStartPanel(bool endless) override;
    void showPanel(ePanel panel) override;
    void closePanel(ePanel panel) override;
    bool isPanelVisible(ePanel panel) const override;
    bool consumeClosed(ePanel panel) override;
    void setGameOver(int32_t levelScore, int32_t totalScore, int32_t cash) override;
    void setEndlessScore(int32_t score) override;

    void addScoreText(const cWideString& text, const cPoint& at, uint32_t rgb) override;
    void addCompleteMessage(const cPoint& at) override;
    bool isScoreTextAlive() const override;
    bool isMessageAlive() const override;
    void destroyPopups() override;

    // Maps a panel enum to its panel; null for panelNone or for the game-over panel of the other
    // mode.
    cMgPanel* getPanel(ePanel panel) const;

private:
    // The parent of every popup made here.
    cMgLoop& m_scene;
    std::unique_ptr<cMgStatusPanel> m_status;
    std::unique_ptr<cMgStartPanel> m_start;
    std::unique_ptr<cMgEscPanel> m_esc;
    // At most one of these two game-over pointers is set, by the scene's mode.
    std::unique_ptr<cMgGameOverPanel> m_gameOver;
    std::unique_ptr<cMgGameOverEndlessPanel> m_gameOverEndless;
};
