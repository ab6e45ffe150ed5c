/*
 * Records what a drawn interface would show, and reports panels as closed straight away, so the
 * scene's rules run without any pictures.
 */
#include "minigame/cMgBareUi.h"

#include "minigame/cMgLoop.h"

void cMgBareUi::setCash(int32_t score)
{
    // Negative amounts are ignored, and the last shown cash stays.
    if (score >= 0)
        m_cash = score;
}

void cMgBareUi::pressPauseKey()
{
    if (m_pauseActive)
        m_scene.openEscPanel();
}

void cMgBareUi::showPanel(ePanel panel)
{
    m_visible[index(panel)] = true;
    // Showing the pause panel hands the stored choice to the scene at once. Other panels are
    // marked closed, for consumeClosed to report once.
    if (panel == panelEsc)
        m_scene.onPauseClosed(m_pauseChoice);
    else
        m_closePending[index(panel)] = true;
}

bool cMgBareUi::consumeClosed(ePanel panel)
{
    if (!m_closePending[index(panel)])
        return false;
    m_closePending[index(panel)] = false;
    return true;
}

void cMgBareUi::setGameOver(int32_t levelScore, int32_t totalScore, int32_t cash)
{
    m_levelScore = levelScore;
    m_totalScore = totalScore;
    m_endCash = cash;
}
