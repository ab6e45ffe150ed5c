#pragma once
// The screen of the level state: it builds a level with its four panels,
// fades it in, feeds the status bar, shows the won or lost panel when the
// level ends, and fades out to build the next level in place or to hand the
// game a result code that says which state follows.
#include "engine/scene/cObject.h"
#include "game/cGameScreen.h"
#include "screens/cLevelPanelOwner.h"

#include <memory>

class cClosingLine;
class cContinuePanel;
class cLevel;
class cStartPanel;
class cTryAgainPanel;

class cGameplayState : public cObject, public cResultScreen<eLevelResult>, public cLevelPanelOwner {
public:
    using Handler = void (cGameplayState::*)();

    // Builds the first level at once; the game loads its world's textures
    // right after.
    explicit cGameplayState(cWidget* parent);
    ~cGameplayState() override;

    void update() override;

    bool isFinished() const override { return m_finished; }
    void setFinished(bool finished) { m_finished = finished; }
    eLevelResult getResult() const override { return m_result; }
    // Opens the pause panel while PAUSE could; an open one stays open however
    // many focus messages come.
    void onFocusLost() override;
    bool onDeveloperCode(const std::string& code) override;

    cStatusPanel* getStatusPanel() override { return m_statusPanel.get(); }
    void advanceLevel() override;
    void leaveLevel() override;
    void quitToMenu() override;
    bool holdsPause() const override { return m_frameHandler == &cGameplayState::onLevelEnd; }

    // Developer actions; each does nothing without a level.
    void setSkipShop();
    void previousLevel();
    void stepStationUpgrades(int32_t step);
    void stepInteriorUpgrades(int32_t step);
    void changeCustomerMoods(int32_t step);
    void addRating(int32_t step);
    void expireTime();
    void setScoreToGoal();
    void setScoreToExpert();

    cLevel* getLevel() const { return m_level.get(); }
    cStartPanel* getStartPanel() const { return m_startPanel.get(); }
    cClosingLine* getClosingLine() const { return m_closingLine.get(); }
    cContinuePanel* getContinuePanel() const { return m_continuePanel.get(); }
    cTryAgainPanel* getTryAgainPanel() const { return m_tryAgainPanel.get(); }
    bool isLevelOver() const { return m_levelOver; }
    bool isSkippingShop() const { return m_skipShop; }
    int32_t getWorld() const { return m_world; }
    int32_t getLevelNumber() const { return m_levelNumber; }
    Handler getFrameHandler() const { return m_frameHandler; }

    // The per-frame fades, run from update while installed.
    void fadeIn();
    void onLevelEnd();

private:
    void init(bool loadWorld);
    void feedStatusPanel();
    void finishLevel();
    void closeLevel();
    void startLeaving();
    void deletePanelsAndLevel();
    int32_t cash() const;
    // The day is won with that money at its end, or with a goal once reached.
    bool goalMet(int32_t money) const;

    eLevelResult m_result = eLevelResult::rebuild;
    std::unique_ptr<cLevel> m_level;
    std::unique_ptr<cStatusPanel> m_statusPanel;
    std::unique_ptr<cClosingLine> m_closingLine;
    std::unique_ptr<cStartPanel> m_startPanel;
    std::unique_ptr<cContinuePanel> m_continuePanel;
    std::unique_ptr<cTryAgainPanel> m_tryAgainPanel;
    bool m_finished = false;
    bool m_levelOver = false;
    bool m_skipShop = false;
    int32_t m_world = 1;
    int32_t m_levelNumber = 1;
    Handler m_frameHandler = nullptr;
    Handler m_afterFadeOut = nullptr;
};
