/*
 * Builds the scene's status bar and modal panels, each parented to the scene and given it as
 * owner, and forwards the scene's calls to them. getPanel maps the panel enum to a member, so
 * showing, closing or querying a panel that was not built, or panelNone, does nothing or answers
 * false. Popups are not held here: each score text or message is made with the scene as parent and
 * tracked in its own object registry. That registry answers whether any popup is alive and
 * destroys them all.
 */
#include "minigame/cMgPanelUi.h"

#include "game/cObjectRegistry.h"
#include "minigame/cMgEscPanel.h"
#include "minigame/cMgGameOverEndlessPanel.h"
#include "minigame/cMgGameOverPanel.h"
#include "minigame/cMgLoop.h"
#include "minigame/cMgMessage.h"
#include "minigame/cMgScoreText.h"
#include "minigame/cMgStartPanel.h"
#include "minigame/cMgStatusPanel.h"
#include "screens/screenConfig.h"
#include "ui/cTextButton.h"

cMgPanelUi::cMgPanelUi(cMgLoop& scene) : m_scene(scene)
{
    m_status = std::make_unique<cMgStatusPanel>(&scene, scene);
    m_start = std::make_unique<cMgStartPanel>(&scene, scene);
    // The pause panel hands its choice straight to the scene through this callback instead of
    // being polled with consumeClosed.
    m_esc =
        std::make_unique<cMgEscPanel>(&scene, scene, [&scene](ePauseChoice choice) { scene.onPauseClosed(choice); });
    // Only one game-over panel exists per scene: the timed one in the timed mode, the endless one
    // otherwise, and the other pointer stays null.
    if (scene.getMode() == cMgLoop::modeTimed)
        m_gameOver = std::make_unique<cMgGameOverPanel>(&scene, scene);
    else
        m_gameOverEndless = std::make_unique<cMgGameOverEndlessPanel>(&scene, scene);
}

cMgPanelUi::~cMgPanelUi()
{
    // Popups belong to the scene's widget tree rather than to this object, so they are destroyed
    // explicitly before the panels, and the status bar goes last.
    destroyPopups();
    m_esc.reset();
    m_start.reset();
    m_gameOver.reset();
    m_gameOverEndless.reset();
    m_status.reset();
}

void cMgPanelUi::setCash(int32_t score)
{
    m_status->setCash(score);
}

void cMgPanelUi::setTime(float seconds)
{
    m_status->setTime(seconds);
}

bool cMgPanelUi::isStatusIdle() const
{
    // An installed update callback means a slide step is still running; slideIn removes itself
    // once both of its bounces have come to rest.
    return m_status->getUpdateCallback() == nullptr;
}

void cMgPanelUi::startSlideIn()
{
    m_status->setUpdateCallback(cMgStatusPanel::slideInStep());
}

void cMgPanelUi::startSlideOut()
{
    m_status->setUpdateCallback(cMgStatusPanel::slideOutStep());
}

void cMgPanelUi::setPauseButtonActive(bool active)
{
    active ? m_status->getPauseButton()->activate() : m_status->getPauseButton()->deactivate();
}

bool cMgPanelUi::isPauseButtonActive() const
{
    return m_status->getPauseButton()->isActive();
}

void cMgPanelUi::pressPauseKey()
{
    m_status->askForPause();
}

void cMgPanelUi::loadStartPanel(bool endless)
{
    // The start panel reads its own layout; this document supplies only the mode's texts, from the
    // ENDLESS or TIME section.
    m_start->load(screenConfig("Config/mg_start_panels.ini"), endless ? L"ENDLESS" : L"TIME");
}

cMgPanel* cMgPanelUi::getPanel(ePanel panel) const
{
    switch (panel) {
    case panelStart: return m_start.get();
    case panelEsc: return m_esc.get();
    case panelGameOver: return m_gameOver.get();
    case panelGameOverEndless: return m_gameOverEndless.get();
    // panelNone and any value outside the enum map to no panel.
    default: return nullptr;
    }
}

void cMgPanelUi::showPanel(ePanel panel)
{
    if (cMgPanel* shown = getPanel(panel)) {
        shown->show();
        shown->enable();
        shown->activateAll();
    }
}

void cMgPanelUi::closePanel(ePanel panel)
{
    if (cMgPanel* closed = getPanel(panel)) {
        closed->hide();
        closed->disable();
        closed->deactivateAll();
    }
}

bool cMgPanelUi::isPanelVisible(ePanel panel) const
{
    const cMgPanel* shown = getPanel(panel);
    return shown && shown->isVisible();
}

bool cMgPanelUi::consumeClosed(ePanel panel)
{
    cMgPanel* closed = getPanel(panel);
    return closed && closed->consumeClosed();
}

void cMgPanelUi::setGameOver(int32_t levelScore, int32_t totalScore, int32_t cash)
{
    // In the endless mode the timed game-over panel was never built, so these scores are dropped.
    if (!m_gameOver)
        return;
    m_gameOver->setLevelScore(levelScore);
    m_gameOver->setTotalScore(totalScore);
    m_gameOver->setCash(cash);
}

void cMgPanelUi::setEndlessScore(int32_t score)
{
    if (m_gameOverEndless)
        m_gameOverEndless->setScore(score);
}

void cMgPanelUi::addScoreText(const cWideString& text, const cPoint& at, uint32_t rgb)
{
    // Owned by the live set: the text ends itself, or the scene ends it.
    new cMgScoreText(&m_scene, text, at, rgb);
}

void cMgPanelUi::addCompleteMessage(const cPoint& at)
{
    // Like a score text, the message is owned by its registry, not by this object, and the pointer
    // from new is not kept.
    new cMgMessage(&m_scene, 0, at);
}

bool cMgPanelUi::isScoreTextAlive() const
{
    // A score text is alive while its registry holds any instance.
    return !cObjectRegistry<cMgScoreText>::instances().empty();
}

bool cMgPanelUi::isMessageAlive() const
{
    return !cObjectRegistry<cMgMessage>::instances().empty();
}

void cMgPanelUi::destroyPopups()
{
    // Both kinds of popup are destroyed through their registries, so this is also used by the
    // destructor.
    destroyMgScoreTexts();
    cObjectRegistry<cMgMessage>::destroyAll();
}
