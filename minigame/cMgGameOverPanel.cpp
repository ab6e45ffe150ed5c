#include "minigame/cMgGameOverPanel.h"

#include "screens/panelNumbers.h"
#include "screens/screenConfig.h"
#include "ui/cExpandingButton.h"
#include "ui/cText.h"

cMgGameOverPanel::cMgGameOverPanel(cWidget* parent, cMgPanelOwner& owner, eGame game)
    : cMgPanel(parent, owner),
      m_levelScore(std::make_unique<cText>(this)),
      m_totalScore(game == eGame::timed ? std::make_unique<cText>(this) : nullptr),
      m_cash(game == eGame::timed ? std::make_unique<cText>(this) : nullptr),
      m_button(std::make_unique<cExpandingButton>(this)),
      m_congratulationPicture(std::make_unique<cPicture>(this)),
      m_congratulationText(std::make_unique<cText>(this))
{
    const cIniReader& ini =
        screenConfig(game == eGame::timed ? "Config/mg_game_over_panel.ini" : "Config/mg_game_over_endless_panel.ini");
    load(ini, L"COMMON");
    m_levelScore->load(ini, L"TEXT_LEVEL_SCORE");
    if (m_totalScore) {
        m_totalScore->load(ini, L"TEXT_TOTAL_SCORE");
        m_cash->load(ini, L"TEXT_CASH");
    }
    m_button->load(ini, L"BUTTON");
    m_congratulationPicture->load(ini, L"PICTURE_CONGRATULATION");
    m_congratulationText->load(ini, L"TEXT_CONGRATULATION");
    m_congratulations.load(ini, L"COMMON");
    for (cSprite* control :
         {static_cast<cSprite*>(m_levelScore.get()), static_cast<cSprite*>(m_totalScore.get()),
          static_cast<cSprite*>(m_cash.get()), static_cast<cSprite*>(m_button.get()),
          static_cast<cSprite*>(m_congratulationPicture.get()), static_cast<cSprite*>(m_congratulationText.get())})
        if (control)
            arrangeControls(*control);
    m_button->setClickHandler([this] { requestClose(true); });
    setKeyButtons(m_button.get(), m_button.get());
    setMutesStatusBar(true);
    placeAndHide();
}

cMgGameOverPanel::~cMgGameOverPanel() = default;

void cMgGameOverPanel::setLevelScore(int32_t score)
{
    m_levelScore->setString(panelNumber(score));
    m_congratulations.show(score, *m_congratulationPicture, *m_congratulationText);
}

void cMgGameOverPanel::setTotalScore(int32_t value)
{
    if (m_totalScore)
        m_totalScore->setString(panelNumber(value));
}

void cMgGameOverPanel::setCash(int32_t value)
{
    if (m_cash)
        setMoneyNumber(*m_cash, value);
}
