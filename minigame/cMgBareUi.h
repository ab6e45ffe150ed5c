#pragma once
// The scene's panels without pictures: a shown panel counts as closed at
// once (the pause panel with its choice, back to the game unless set), the
// status bar keeps its numbers and no popup lives: a scene
// whose rules are driven without the drawn panels.
#include "minigame/cMgSceneUi.h"
#include "screens/pauseChoice.h"

#include <array>

class cMgBareUi : public cMgSceneUi {
public:
    explicit cMgBareUi(cMgLoop& scene) : m_scene(scene) {}

    void setCash(int32_t score) override;
    void setTime(float seconds) override { m_time = seconds; }
    bool isStatusIdle() const override { return m_slide == 0; }
    void startSlideIn() override { m_slide = 1; }
    void startSlideOut() override { m_slide = 2; }
    void setPauseButtonActive(bool active) override { m_pauseActive = active; }
    bool isPauseButtonActive() const override { return m_pauseActive; }
    void pressPauseKey() override;

    void loadStartPanel(bool) override {}
    void showPanel(ePanel panel) override;
    void closePanel(ePanel panel) override { m_visible[index(panel)] = false; }
    bool isPanelVisible(ePanel panel) const override { return m_visible[index(panel)]; }
    bool consumeClosed(ePanel panel) override;
    void setGameOver(int32_t levelScore, int32_t totalScore, int32_t cash) override;
    void setEndlessScore(int32_t score) override { m_levelScore = score; }

    void addScoreText(const cWideString&, const cPoint&, uint32_t) override {}
    void addCompleteMessage(const cPoint&) override {}
    bool isScoreTextAlive() const override { return false; }
    bool isMessageAlive() const override { return false; }
    void destroyPopups() override {}

    int32_t shownCash() const { return m_cash; }
    float shownTime() const { return m_time; }
    int32_t getLevelScore() const { return m_levelScore; }
    int32_t getTotalScore() const { return m_totalScore; }
    int32_t getShownCash() const { return m_endCash; }
    int32_t getSlide() const { return m_slide; }

protected:
    static size_t index(ePanel panel) { return static_cast<size_t>(panel) < 5 ? static_cast<size_t>(panel) : 0; }

    cMgLoop& m_scene;
    std::array<bool, 5> m_visible{};
    std::array<bool, 5> m_closePending{};
    ePauseChoice m_pauseChoice = ePauseChoice::resume;

private:
    int32_t m_cash = 0;
    float m_time = 0.0f;
    int32_t m_slide = 0;
    bool m_pauseActive = false;
    int32_t m_levelScore = 0;
    int32_t m_totalScore = 0;
    int32_t m_endCash = 0;
};
