#pragma once
// The pizza minigame's scene, timed (mode 0) or endless (mode 1): it owns the
// belt, the two tables and the managers, keeps the clock and the score with
// their rules, drives the panels and the status bar, and at the end writes
// the result into the player profile and tells the game where to go next.
#include "game/cGameScreen.h"
#include "minigame/cMgItemManager.h"
#include "minigame/cMgLevel.h"
#include "minigame/cMgPanelOwner.h"
#include "minigame/cMgPizzaManager.h"
#include "minigame/cMgSceneUi.h"
#include "minigame/cMgScoreBoard.h"
#include "screens/pauseChoice.h"
#include "ui/cMenuScreen.h"

#include <memory>

class cIniReader;
class cMgConveyor;
class cMgItem;
class cMgOrderPizza;
class cMgTable;
class cPicture;

class cMgLoop : public cMenuScreen, public cMgPanelOwner, public cResultScreen<eMiniGameResult> {
public:
    enum eMode : int32_t { modeTimed = 0, modeEndless = 1 };

    // Throws a clear text when a file it needs is missing or unusable. The
    // drawn panels unless a factory makes others.
    cMgLoop(int32_t mode, int32_t level, cWidget* parent, const cMgSceneUiFactory& makeUi = {});
    ~cMgLoop() override;

    void update() override;
    void loadLevel(const cIniReader& ini, const cWideString& section);

    void addScore(int32_t points);
    void addTime(int32_t seconds);
    int32_t scoreForDistance(int32_t distance) const { return m_board.scoreForDistance(distance); }
    void addItemScore(int32_t points, const cMgItem* item);
    void awardPizzaComplete(const cMgOrderPizza* pizza);
    void penalizeLostItem(const cMgItem* item);
    int32_t getPenaltyMiss() const { return m_board.penaltyPizzaMiss; }
    int32_t getPenaltyAlien() const { return m_board.penaltyPizzaAlienItem; }
    void nextOrder(cMgTable& table);
    cMgOrderPizza* findDropTarget(const cPoint& point) const;
    // The drop judged by the pizza.
    void placeItem(cMgOrderPizza& target, const cMgItem& item);
    void setPaused(bool paused);
    cMgStatusPanel* getStatusPanel() override { return m_ui ? m_ui->getStatusPanel() : nullptr; }
    // Refused once the clock has run out or while another panel is up.
    void openEscPanel() override;
    // Escape opens the pause panel while no panel is up, the fade-in is over
    // and the clock still runs.
    bool takesEscape() const override;
    void onEscape() override { openEscPanel(); }
    // The pause panel has left the screen: the game goes on, or fades out to
    // the main menu.
    void onPauseClosed(ePauseChoice choice);
    bool holdsPause() const override { return getTransition() == eTransition::fadeOut; }
    void pauseOnDeactivate();
    void releaseTableItems();
    void finishNow();
    bool isSettled() const;

    bool isFinished() const override { return cMenuScreen::isFinished(); }
    // Where the game goes when the scene is finished; the endless game always
    // leads to the main menu.
    eMiniGameResult getResult() const override { return m_result; }
    void onFocusLost() override { pauseOnDeactivate(); }
    // "N" lets both tables take new orders, "M" ends the game with 1000 more.
    bool onDeveloperCode(const std::string& code) override;

    int32_t getMode() const { return m_mode; }
    int32_t getLevel() const { return m_level; }
    bool isPaused() const { return m_paused; }
    bool isTimeUp() const { return m_timeUp; }
    int32_t getScore() const { return m_board.score; }
    float getTimeLeft() const { return m_board.timeLeft; }
    int32_t getCombo() const { return m_board.combo; }
    cMgSceneUi::ePanel getCurrentPanel() const { return m_currentPanel; }
    cMgItemManager& getItemManager() { return m_items; }
    cMgConveyor& getConveyor() { return *m_conveyor; }
    cMgTable& getTable(int32_t number) { return number == 1 ? *m_table1 : *m_table2; }
    cMgSceneUi& getUi() { return *m_ui; }

private:
    void showScorePopup(const cWideString& text, const cMgItem* item, const cPoint& offset, uint32_t rgb);
    void stepPanelResult();
    void timeOut();
    void endOfGameBookkeeping();
    void recordBestEndlessScore();
    bool logicPaused() const;
    void pauseLogic(bool paused);

    eMiniGameResult m_result = eMiniGameResult::none;
    bool m_paused = true;
    bool m_timeUp = false;
    int32_t m_mode;
    int32_t m_level;
    cMgScoreBoard m_board;
    cMgLevel m_levelData;
    cMgItemManager m_items;
    cMgPizzaManager m_recipes;
    std::unique_ptr<cPicture> m_background;
    std::unique_ptr<cMgConveyor> m_conveyor;
    std::unique_ptr<cMgTable> m_table1;
    std::unique_ptr<cMgTable> m_table2;
    std::unique_ptr<cMgSceneUi> m_ui;
    cMgSceneUi::ePanel m_currentPanel = cMgSceneUi::panelStart;
};
