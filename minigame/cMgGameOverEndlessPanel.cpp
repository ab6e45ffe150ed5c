/*
 * Makes and loads the controls of the endless game's end panel, hands them to the shared end-panel
 * setup and routes its button to close the panel.
 */
#include "minigame/cMgGameOverEndlessPanel.h"

#include "screens/screenConfig.h"
#include "ui/cExpandingButton.h"
#include "ui/cText.h"

cMgGameOverEndlessPanel::cMgGameOverEndlessPanel(cWidget* parent, cMgPanelOwner& owner)
    : cMgEndPanel(parent, owner),
      m_congratulationPicture(std::make_unique<cPicture>(this)),
      m_congratulationText(std::make_unique<cText>(this)),
      m_levelScore(std::make_unique<cText>(this)),
      m_button(std::make_unique<cExpandingButton>(this))
{
    const cIniReader& ini = screenConfig("Config/mg_game_over_endless_panel.ini");
    // The panel's COMMON section is loaded first; finishLoad then reads the congratulations from
    // that same section.
    load(ini, L"COMMON");
    m_congratulationPicture->load(ini, L"PICTURE_CONGRATULATION");
    m_congratulationText->load(ini, L"TEXT_CONGRATULATION");
    m_levelScore->load(ini, L"TEXT_LEVEL_SCORE");
    m_button->load(ini, L"BUTTON");
    // The parts are the controls showScore writes to. The second list is the arrange order, with
    // the picture first here. The handler captures this, which the button, owned by this panel,
    // cannot outlive.
    finishLoad(ini, {*m_levelScore, *m_button, *m_congratulationPicture, *m_congratulationText},
               {m_congratulationPicture.get(), m_congratulationText.get(), m_levelScore.get(), m_button.get()},
               [this] { onButton(); });
}

cMgGameOverEndlessPanel::~cMgGameOverEndlessPanel() = default;

void cMgGameOverEndlessPanel::setScore(int32_t score)
{
    // Writes the number and picks the congratulation in one step.
    showScore(score);
}

void cMgGameOverEndlessPanel::onButton()
{
    requestClose(true);
}
