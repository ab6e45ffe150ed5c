#include "minigame/cMgGameOverEndlessPanel.h"

#include "screens/panelNumbers.h"
#include "screens/screenConfig.h"
#include "ui/cExpandingButton.h"
#include "ui/cText.h"

cMgGameOverEndlessPanel::cMgGameOverEndlessPanel(cWidget* parent, cMgPanelOwner& owner)
    : cMgPanel(parent, owner),
      m_congratulationPicture(std::make_unique<cPicture>(this)),
      m_congratulationText(std::make_unique<cText>(this)),
      m_levelScore(std::make_unique<cText>(this)),
      m_button(std::make_unique<cExpandingButton>(this))
{
    const cIniReader& ini = screenConfig("Config/mg_game_over_endless_panel.ini");
    load(ini, L"COMMON");
    m_congratulationPicture->load(ini, L"PICTURE_CONGRATULATION");
    m_congratulationText->load(ini, L"TEXT_CONGRATULATION");
    m_levelScore->load(ini, L"TEXT_LEVEL_SCORE");
    m_button->load(ini, L"BUTTON");
    m_congratulations.load(ini, L"COMMON");
    for (cDrawable* control :
         {static_cast<cDrawable*>(m_congratulationPicture.get()), static_cast<cDrawable*>(m_congratulationText.get()),
          static_cast<cDrawable*>(m_levelScore.get()), static_cast<cDrawable*>(m_button.get())})
        arrangeControls(*control);
    m_button->setClickHandler([this] { requestClose(true); });
    setEscapeHandler([this] { requestClose(true); });
    setEnterHandler([this] { requestClose(true); });
    setMutesStatusBar(true);
    placeAndHide();
}

cMgGameOverEndlessPanel::~cMgGameOverEndlessPanel() = default;

void cMgGameOverEndlessPanel::setScore(int32_t score)
{
    m_levelScore->setString(panelNumber(score));
    m_congratulations.show(score, *m_congratulationPicture, *m_congratulationText);
}
