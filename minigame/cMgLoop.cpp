/*
 * Runs the pizza minigame scene. The constructor builds the background, belt, tables and panel UI,
 * loads every config and gives each table its first order, then waits paused behind the start
 * panel. Each update steers the UI slides by the fade level, handles a panel that has closed, ends
 * the game when the clock reaches zero and shows a pending panel once the screen is fully faded
 * in. While the logic runs, update also ticks the clock and refills tables. Order pizzas report
 * drops through the scoring methods, which update the board and the cash display. At the end the
 * profile is written, and m_result selects the shop or the menu.
 */
#include "minigame/cMgLoop.h"

#include "engine/config/cConfigSection.h"
#include "engine/graphics/cGraphics.h"
#include "engine/resources/cResourceManager.h"
#include "engine/scene/cLogicManager.h"
#include "game/cPlayerProfile.h"
#include "game/cSaveOwner.h"
#include "minigame/cMgBareUi.h"
#include "minigame/cMgConveyor.h"
#include "minigame/cMgEscPanel.h"
#include "minigame/cMgItem.h"
#include "minigame/cMgOrderPizza.h"
#include "minigame/cMgPanelUi.h"
#include "minigame/cMgTable.h"
#include "minigame/mgDragState.h"
#include "screens/panelNumbers.h"
#include "screens/screenConfig.h"
#include "ui/cPicture.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr uint32_t comboColour = 0xD9EC0C;
// Light: a loss is read over the red sauce of a pizza as well as over the belt.
constexpr uint32_t penaltyColour = 0xFFB4A0;
constexpr uint32_t plainColour = 0xFFFFFF;

const cTextNode& recipeDocument()
{
    const char* name = "Packs/MiniGame/mg_pizza.mgp";
    cResourceManager* resources = getResourceManager();
    const cTextNode* tree = resources ? resources->getTextDocument(cNarrowString(name)) : nullptr;
    if (!tree)
        throw std::string("Resource '") + name + "' is not loaded.";
    return *tree;
}

float fadeLevel()
{
    const cGraphics* graphics = getGraphics();
    // Without graphics the fade reads as fully in, so the checks for 255 pass.
    return graphics ? graphics->getFade() : 255.0f;
}

} // namespace

cMgLoop::cMgLoop(int32_t mode, int32_t level, cWidget* parent, const cMgSceneUiFactory& makeUi)
    : cMenuScreen(parent),
      m_mode(mode == modeEndless ? modeEndless : modeTimed),
      m_level(level)
{
    // The scene starts at fade 0; the fadeIn transition below raises it, and update starts the
    // slide-in once it reaches 125.
    if (cGraphics* graphics = getGraphics())
        graphics->setFade(0.0f);
    m_background = std::make_unique<cPicture>(this);
    m_conveyor = std::make_unique<cMgConveyor>(this, *this);
    m_table1 = std::make_unique<cMgTable>(this, cPoint(-350.0f, 0.0f));
    m_table2 = std::make_unique<cMgTable>(this, cPoint(350.0f, 0.0f));
    // An empty factory gives the drawn panels; a factory that returns null gives the bare UI.
    m_ui = makeUi ? makeUi(*this) : std::make_unique<cMgPanelUi>(*this);
    if (!m_ui)
        m_ui = std::make_unique<cMgBareUi>(*this);
    m_currentPanel = cMgSceneUi::panelStart;
    // Loading must come before the first orders, because nextOrder needs the order list, the
    // recipes and the item manager.
    loadLevel(screenConfig("Config/mg_loop.ini"), L"COMMON");
    m_ui->loadStartPanel(m_mode == modeEndless);
    nextOrder(*m_table1);
    nextOrder(*m_table2);
    setTransition(eTransition::fadeIn);
    // The start panel, the pause panel and the mode's game-over panel are all closed; update shows
    // the pending start panel once the fade reaches 255.
    for (cMgSceneUi::ePanel panel :
         {cMgSceneUi::panelStart, cMgSceneUi::panelEsc,
          m_mode == modeTimed ? cMgSceneUi::panelGameOver : cMgSceneUi::panelGameOverEndless})
        m_ui->closePanel(panel);
    // The logic stays paused until the start panel closes and stepPanelResult calls
    // setPaused(false).
    pauseLogic(true);
    m_ui->setPauseButtonActive(true);
}

cMgLoop::~cMgLoop()
{
    hide();
    disable();
    m_background.reset();
    m_table1.reset();
    m_table2.reset();
    m_conveyor.reset();
    if (m_ui)
        m_ui->destroyPopups();
    m_ui.reset();
    // The pause set in the constructor is lifted only after every widget and the UI are gone.
    pauseLogic(false);
}

void cMgLoop::loadLevel(const cIniReader& ini, const cWideString& section)
{
    loadVisibleEnabledActive(ini, section);
    const bool endless = m_mode == modeEndless;
    // Items load first, then the level, then the recipes; checkOrders throws for an unknown recipe
    // id before any order is drawn.
    m_items.loadItems(screenConfig("Config/mg_pizza_items.ini"));
    m_levelData.load(screenConfig(endless ? "Packs/MiniGame/levels_endless.ini" : "Packs/MiniGame/levels.ini"),
                     m_level);
    m_board.timeLeft = m_levelData.time;
    m_background->load(ini, L"PICTURE_BACK");
    m_background->setPicture(m_levelData.backTexture);
    m_recipes.loadRecipes(recipeDocument());
    m_levelData.checkOrders(m_recipes);
    m_conveyor->setEndless(endless);
    m_conveyor->load(screenConfig("Config/mg_conveyor.ini"), L"COMMON");
    const cIniReader& tables = screenConfig("Config/mg_tables.ini");
    m_table1->load(tables, L"TABLE_1");
    m_table2->load(tables, L"TABLE_2");
    m_board.load(ini, endless);
    // The clock starts from the level's time, and the display shows the value as it stands after
    // m_board.load.
    m_ui->setTime(m_board.timeLeft);
    m_ui->setCash(m_board.score);
}

bool cMgLoop::logicPaused() const
{
    return isLogicPaused();
}

void cMgLoop::pauseLogic(bool paused)
{
    setLogicPaused(paused);
}

void cMgLoop::addScore(int32_t points)
{
    m_board.addScore(points);
    m_ui->setCash(m_board.score);
}

void cMgLoop::addTime(int32_t seconds)
{
    m_board.addTime(seconds);
}

void cMgLoop::showScorePopup(const cWideString& text, const cMgItem* item, const cPoint& offset, uint32_t rgb)
{
    if (item)
        m_ui->addScoreText(text, item->getPosition() + offset, rgb);
}

void cMgLoop::addItemScore(int32_t points, const cMgItem* item)
{
    // A null item passes kind -1 to the board.
    const int32_t kind = item ? item->getKind() : -1;
    // This copy is kept so that the popup is skipped only when both the given value and the value
    // after the board call are zero.
    const int32_t before = points;
    const cMgScoreBoard::ePopup popup = m_board.addItemScore(points, kind);
    m_ui->setCash(m_board.score);
    if (points == 0 && before == 0)
        return;
    switch (popup) {
    case cMgScoreBoard::ePopup::penalty:
        showScorePopup(panelNumber(points), item, cPoint(0.0f, -20.0f), penaltyColour);
        break;
    case cMgScoreBoard::ePopup::combo:
        // The combo text is built from the item's name, so without an item no popup is shown.
        if (item)
            showScorePopup(item->getName().str() + L" x" + panelNumber(m_board.combo).str() + L"/n" +
                               panelNumber(points).str(),
                           item, cPoint(), comboColour);
        break;
    case cMgScoreBoard::ePopup::plain: showScorePopup(panelNumber(points), item, cPoint(), plainColour); break;
    case cMgScoreBoard::ePopup::none: break;
    }
}

void cMgLoop::awardPizzaComplete(const cMgOrderPizza* pizza)
{
    // The message sits at the pizza's centre, the same offset as mgPizzaCentre. It is skipped when
    // the bonus is zero, but the award runs anyway.
    if (pizza && m_board.bonusPizzaComplete != 0)
        m_ui->addCompleteMessage(pizza->getPosition() + cPoint(175.0f, 150.0f));
    m_board.awardPizzaComplete();
    m_ui->setCash(m_board.score);
}

void cMgLoop::penalizeLostItem(const cMgItem* item)
{
    // The popup appears only for a nonzero penalty; the board is charged in every case.
    if (m_board.penaltyConveyor != 0)
        showScorePopup(panelNumber(m_board.penaltyConveyor), item, cPoint(0.0f, -20.0f), penaltyColour);
    m_board.penalizeLostItem();
    m_ui->setCash(m_board.score);
}

void cMgLoop::nextOrder(cMgTable& table)
{
    const int32_t id = m_levelData.nextOrder();
    const cMgRecipe& recipe = m_recipes.findRecipe(id);
    // The work pizza first, so that its needs are known before the sample's items exist.
    auto work = std::make_unique<cMgOrderPizza>(&table, m_items);
    for (const cMgSlot& slot : recipe.slots)
        work->addSlot(slot);
    // A level texture overrides the recipe's texture, and an empty one falls back to the recipe's.
    work->setPicture(m_levelData.workTexture.empty() ? recipe.workTexture : m_levelData.workTexture);
    auto sample = std::make_unique<cMgPizzaView>(&table, m_items);
    for (const cMgSlot& slot : recipe.slots)
        sample->addSlot(slot);
    sample->setPicture(m_levelData.sampleTexture.empty() ? recipe.sampleTexture : m_levelData.sampleTexture);
    // The table takes ownership of both pizzas.
    table.setOrder(std::move(sample), std::move(work));
}

cMgOrderPizza* cMgLoop::findDropTarget(const cPoint& point) const
{
    // While the scene is paused, no pizza takes a drop.
    if (m_paused)
        return nullptr;
    for (const cMgTable* table : {m_table1.get(), m_table2.get()}) {
        cMgOrderPizza* pizza = table->getOrderPizza();
        // Table 1 is checked first, so if both tables accept the point, table 1 wins; a table that
        // is changing its order accepts nothing.
        if (!table->isChanging() && pizza && pizza->acceptsDrop(point))
            return pizza;
    }
    return nullptr;
}

void cMgLoop::placeItem(cMgOrderPizza& target, const cMgItem& item)
{
    target.placeItem(*this, item);
}

void cMgLoop::setPaused(bool paused)
{
    m_paused = paused;
    pauseLogic(paused);
    m_ui->setPauseButtonActive(!paused);
    // The dragged item is hidden and disabled during the pause, so it can neither be seen nor
    // moved behind the panel.
    if (cMgItem* held = getDraggedItem()) {
        if (paused) {
            held->hide();
            held->disable();
        } else {
            held->show();
            held->enable();
        }
    }
}

void cMgLoop::openEscPanel()
{
    // Once the clock has run out the end panel is on its way: a pause panel
    // opened now would stand over the finished game.
    if (m_timeUp || m_currentPanel != cMgSceneUi::panelNone)
        return;
    m_currentPanel = cMgSceneUi::panelEsc;
}

bool cMgLoop::takesEscape() const
{
    return m_currentPanel == cMgSceneUi::panelNone && fadeLevel() >= 255.0f && !m_timeUp;
}

void cMgLoop::pauseOnDeactivate()
{
    // The pause button is active only while the game runs (see setPaused), so a loss of focus
    // pauses a running game and leaves a paused one alone.
    if (!m_timeUp && m_ui->isPauseButtonActive())
        m_ui->pressPauseKey();
}

void cMgLoop::releaseTableItems()
{
    // While paused, the tables keep their orders.
    if (m_paused)
        return;
    for (cMgTable* table : {m_table1.get(), m_table2.get()})
        if (cMgOrderPizza* pizza = table->getOrderPizza())
            pizza->release();
}

bool cMgLoop::onDeveloperCode(const std::string& code)
{
    if (code == "N") {
        releaseTableItems();
        return true;
    }
    if (code == "M") {
        finishNow();
        return true;
    }
    return false;
}

void cMgLoop::finishNow()
{
    // After time is up this returns early, so the 1000 points are added at most once.
    if (m_timeUp)
        return;
    pauseLogic(true);
    setTransition(eTransition::fadeOut);
    addScore(1000);
    endOfGameBookkeeping();
    // This clears the game-over panel that the bookkeeping just set, so it never shows over the
    // fade-out already started.
    m_currentPanel = cMgSceneUi::panelNone;
}

bool cMgLoop::isSettled() const
{
    return !m_ui->isScoreTextAlive() && !m_ui->isMessageAlive() && !m_table1->isChanging() && !m_table2->isChanging();
}

void cMgLoop::recordBestEndlessScore()
{
    cPlayerProfile* profile = getPlayerProfile();
    // Only a strictly higher score is stored and submitted.
    if (profile && m_board.score > profile->getBestEndlessScore()) {
        profile->raiseBestEndlessScore(m_board.score);
        profile->submitHighScore2(m_board.score);
    }
}

void cMgLoop::endOfGameBookkeeping()
{
    // The clock is forced to zero, so the display reads 0 even when the game ends early.
    m_board.timeLeft = 0.0f;
    m_ui->setTime(0.0f);
    m_timeUp = true;
    m_conveyor->stop();
    cPlayerProfile* profile = getPlayerProfile();
    const int32_t score = m_board.score;
    if (m_mode == modeTimed) {
        // The record's cash is the money the next level starts with.
        const int32_t startMoney = profile ? profile->getLevelStartMoney(0) : 0;
        const int32_t spent = profile ? profile->getShopSpent(0) : 0;
        // The run counts with the level it follows, as a best: the day's money
        // and this run together, kept only when above that level's best, so
        // replaying both adds nothing.
        const int32_t withDay = profile
                                    ? static_cast<int32_t>(std::clamp<int64_t>(int64_t{profile->getCash()} + score, 0,
                                                                               std::numeric_limits<int32_t>::max()))
                                    : score;
        // What the shop will offer: the next day's money with the run, less what
        // its shop took already (nothing after a won day, so the two agree).
        const int64_t nextMoney = int64_t{startMoney} + score;
        // The clamps keep the 64-bit sums inside int32: cash of 2,147,483,000 plus a score of
        // 1,000 gives withDay = INT32_MAX, and a negative sum gives 0.
        m_ui->setGameOver(
            score, profile ? profile->totalScoreWith(profile->getLevel() - 1, withDay) : 0,
            static_cast<int32_t>(std::clamp<int64_t>(nextMoney - spent, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max())));
        if (profile) {
            profile->setLevelCash(
                static_cast<int32_t>(std::min<int64_t>(nextMoney, std::numeric_limits<int32_t>::max())), 0);
            // The stored best and withDay are compared, so a weaker replay leaves the level's
            // score unchanged.
            profile->setLevelScore(std::max(profile->getLevelScore(-1), withDay), -1);
            // The save is reported only after both profile values have been written.
            reportSaveMoment(eSaveMoment::miniGameEnd);
        }
        m_currentPanel = cMgSceneUi::panelGameOver;
        m_result = eMiniGameResult::shop;
    } else {
        m_ui->setEndlessScore(score);
        recordBestEndlessScore();
        m_currentPanel = cMgSceneUi::panelGameOverEndless;
        m_result = eMiniGameResult::menu;
    }
}

void cMgLoop::timeOut()
{
    endOfGameBookkeeping();
}

void cMgLoop::stepPanelResult()
{
    const cMgSceneUi::ePanel panel = m_currentPanel;
    // consumeClosed is true once per close, after the panel's disappear step ends, so each close
    // is handled a single time.
    if (panel == cMgSceneUi::panelNone || !m_ui->consumeClosed(panel))
        return;
    m_ui->closePanel(panel);
    switch (panel) {
    // Closing the start panel starts play; any other panel ends the scene with a fade-out.
    case cMgSceneUi::panelStart: setPaused(false); break;
    default:
        pauseLogic(true);
        setTransition(eTransition::fadeOut);
        break;
    }
    m_currentPanel = cMgSceneUi::panelNone;
}

void cMgLoop::onPauseClosed(ePauseChoice choice)
{
    m_ui->closePanel(cMgSceneUi::panelEsc);
    if (choice == ePauseChoice::menu) {
        // Leaving to the menu still records an endless best score.
        if (m_mode == modeEndless)
            recordBestEndlessScore();
        // The panel keeps the logic paused: pausing again would forget the
        // speed to come back to.
        if (!logicPaused())
            pauseLogic(true);
        setTransition(eTransition::fadeOut);
        m_result = eMiniGameResult::menu;
    } else {
        setPaused(false);
    }
    m_currentPanel = cMgSceneUi::panelNone;
}

void cMgLoop::update()
{
    cMenuScreen::update();
    const float fade = fadeLevel();
    // Slides start only while the status is idle: the slide-in during a fade-in once the fade is
    // at least 125, the slide-out during a fade-out once it is at most 200.
    if (m_ui->isStatusIdle()) {
        if (fade >= 125.0f && getTransition() == eTransition::fadeIn)
            m_ui->startSlideIn();
        else if (fade <= 200.0f && getTransition() == eTransition::fadeOut)
            m_ui->startSlideOut();
    }
    stepPanelResult();
    // timeOut sets m_timeUp, so the bookkeeping runs only once.
    if (!m_timeUp && m_board.timeLeft <= 0.0f)
        timeOut();
    // A pending panel appears only at full fade. After time is up it also waits for isSettled, so
    // the last popups and table changes finish before the end panel shows.
    if (m_currentPanel != cMgSceneUi::panelNone && !m_ui->isPanelVisible(m_currentPanel) && fade >= 255.0f &&
        (isSettled() || !m_timeUp)) {
        setPaused(true);
        m_ui->showPanel(m_currentPanel);
    }
    // The clock and new orders stop once time is up, while the scene is inactive and while the
    // logic is paused.
    if (!m_timeUp && isActive() && !logicPaused()) {
        m_board.tick(getFrameDelta());
        m_ui->setTime(m_board.timeLeft);
        for (cMgTable* table : {m_table1.get(), m_table2.get()})
            if (table->wantsNewOrder() && !table->isChanging())
                nextOrder(*table);
    }
}
