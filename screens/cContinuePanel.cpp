/*
 * The result panel of a won level, built from one config file; its button calls advanceLevel on
 * the owner. It adds a star, the total score and the cash to the shared result layout. onShow
 * hides the star on every show, and only showStar raises it again. activateAll, run once the drop
 * has ended, spawns a sparkle while the star is visible, and the destructor destroys any sparkles
 * still alive.
 */
#include "screens/cContinuePanel.h"

#include "game/cObjectRegistry.h"
#include "screens/cFxShine.h"
#include "screens/panelNumbers.h"
#include "screens/screenConfig.h"
#include "ui/cText.h"

cContinuePanel::cContinuePanel(cWidget* parent, cLevelPanelOwner& level)
    : cResultPanel(parent, level, &cLevelPanelOwner::advanceLevel),
      m_star(std::make_unique<cPicture>(this)),
      m_totalScore(std::make_unique<cText>(this)),
      m_cash(std::make_unique<cText>(this))
{
    const cIniReader& ini = screenConfig("Config/gm_continue_panel.ini");
    loadShared(ini);
    m_star->load(ini, L"STAR");
    m_totalScore->load(ini, L"TOTAL_SCORE");
    m_cash->load(ini, L"CASH");
    arrangeAndPlace({m_star.get(), m_totalScore.get(), m_cash.get()});
}

cContinuePanel::~cContinuePanel()
{
    hide();
    disable();
    // Every registered sparkle goes here, so none outlives the panel that spawned it.
    cObjectRegistry<cFxShine>::destroyAll();
}

void cContinuePanel::onShow()
{
    cResultPanel::onShow();
    // Because the star is hidden here, showStar has to be called after show(), as finishLevel
    // does.
    m_star->hide();
    m_star->disable();
}

void cContinuePanel::activateAll()
{
    cResultPanel::activateAll();
    // The panel owns the sparkles as its children; they also end themselves.
    if (m_star->isVisible())
        new cFxShine(this);
}

void cContinuePanel::showStar()
{
    m_star->show();
    m_star->enable();
}

void cContinuePanel::setTotalScore(int32_t value)
{
    setPanelNumber(*m_totalScore, value);
}

void cContinuePanel::setCash(int32_t value)
{
    setPanelNumber(*m_cash, value);
}
