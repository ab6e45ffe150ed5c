/*
 * Makes and loads the timed game's end panel. It adds total score and cash texts to the score and
 * congratulation shared with the endless panel, and its button closes the panel.
 */
#include "minigame/cMgGameOverPanel.h"

#include "screens/panelNumbers.h"
#include "screens/screenConfig.h"
#include "ui/cExpandingButton.h"
#include "ui/cText.h"

cMgGameOverPanel::cMgGameOverPanel(cWidget* parent, cMgPanelOwner& owner)
    : cMgEndPanel(parent, owner),
      m_levelScore(std::make_unique<cText>(this)),
      m_totalScore(std::make_unique<cText>(this)),
      m_cash(std::make_unique<cText>(this)),
      m_button(std::make_unique<cExpandingButton>(this)),
      m_congratulationPicture(std::make_unique<cPicture>(this)),
      m_congratulationText(std::make_unique<cText>(this))
{
    const cIniReader& ini = screenConfig("Config/mg_game_over_panel.ini");
    // COMMON is loaded before the controls; finishLoad reads the congratulations from it later.
    load(ini, L"COMMON");
    m_levelScore->load(ini, L"TEXT_LEVEL_SCORE");
    m_totalScore->load(ini, L"TEXT_TOTAL_SCORE");
    m_cash->load(ini, L"TEXT_CASH");
    m_button->load(ini, L"BUTTON");
    m_congratulationPicture->load(ini, L"PICTURE_CONGRATULATION");
    m_congratulationText->load(ini, L"TEXT_CONGRATULATION");
    // Total score and cash are arranged with the other controls but are not parts, so only this
    // class writes them. Here the arrange order starts with the level score.
    finishLoad(ini, {*m_levelScore, *m_button, *m_congratulationPicture, *m_congratulationText},
               {m_levelScore.get(), m_totalScore.get(), m_cash.get(), m_button.get(), m_congratulationPicture.get(),
                m_congratulationText.get()},
               [this] { onButton(); });
}

cMgGameOverPanel::~cMgGameOverPanel() = default;

void cMgGameOverPanel::setLevelScore(int32_t score)
{
    // Only the level score chooses the congratulation; the total score does not.
    showScore(score);
}

void cMgGameOverPanel::setTotalScore(int32_t value)
{
    // Sets the text only, with no congratulation.
    m_totalScore->setString(panelNumber(value));
}

void cMgGameOverPanel::setCash(int32_t value)
{
    m_cash->setString(panelNumber(value));
}

void cMgGameOverPanel::onButton()
{
    requestClose(true);
}
