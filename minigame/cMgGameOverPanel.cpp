#include "minigame/cMgGameOverPanel.h"

#include "screens/panelNumbers.h"
#include "screens/screenConfig.h"
#include "ui/cExpandingButton.h"
#include "ui/cText.h"

cMgGameOverPanel::cMgGameOverPanel(cWidget* parent, cMgPanelOwner& owner)
    : cMgPanel(parent, owner),
      m_levelScore(std::make_unique<cText>(this)),
      m_totalScore(std::make_unique<cText>(this)),
      m_cash(std::make_unique<cText>(this)),
      m_button(std::make_unique<cExpandingButton>(this)),
      m_congratulationPicture(std::make_unique<cPicture>(this)),
      m_congratulationText(std::make_unique<cText>(this))
{
    const cIniReader& ini = screenConfig("Config/mg_game_over_panel.ini");
    load(ini, L"COMMON");
    m_levelScore->load(ini, L"TEXT_LEVEL_SCORE");
    m_totalScore->load(ini, L"TEXT_TOTAL_SCORE");
    m_cash->load(ini, L"TEXT_CASH");
    m_button->load(ini, L"BUTTON");
    m_congratulationPicture->load(ini, L"PICTURE_CONGRATULATION");
    m_congratulationText->load(ini, L"TEXT_CONGRATULATION");
    m_congratulations.load(ini, L"COMMON");
    for (cDrawable* control :
         {static_cast<cDrawable*>(m_levelScore.get()), static_cast<cDrawable*>(m_totalScore.get()),
          static_cast<cDrawable*>(m_cash.get()), static_cast<cDrawable*>(m_button.get()),
          static_cast<cDrawable*>(m_congratulationPicture.get()), static_cast<cDrawable*>(m_congratulationText.get())})
        arrangeControls(*control);
    m_button->setClickHandler([this] { requestClose(true); });
    setEscapeHandler([this] { requestClose(true); });
    setEnterHandler([this] { requestClose(true); });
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
    m_totalScore->setString(panelNumber(value));
}

void cMgGameOverPanel::setCash(int32_t value)
{
    m_cash->setString(panelNumber(value));
}
