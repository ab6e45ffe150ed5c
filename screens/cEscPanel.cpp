#include "screens/cEscPanel.h"

#include "screens/cLevelPanelOwner.h"
#include "screens/cStatusPanel.h"
#include "screens/screenConfig.h"
#include "ui/cExpandingButton.h"
#include "ui/cTextButton.h"

cEscPanel::cEscPanel(cStatusPanel* parent, cLevelPanelOwner& level)
    : cGamePanel(parent, &level),
      m_statusPanel(parent),
      m_title(std::make_unique<cPicture>(this)),
      m_cancel(std::make_unique<cExpandingButton>(this)),
      m_reset(std::make_unique<cExpandingButton>(this)),
      m_menu(std::make_unique<cExpandingButton>(this))
{
    const cIniReader& ini = screenConfig("Config/gm_esc_panel.ini");
    load(ini, L"COMMON");
    m_title->load(ini, L"TITLE");
    m_cancel->load(ini, L"BUTTON_CANCEL");
    m_reset->load(ini, L"BUTTON_RESET");
    m_menu->load(ini, L"BUTTON_MENU");
    m_cancel->setPressHandler([this] { leave(); });
    m_reset->setPressHandler([this, &level] { leave([&level] { level.leaveLevel(); }); });
    m_menu->setPressHandler([this, &level] { leave([&level] { level.quitToMenu(); }); });
    for (cDrawable* control : {static_cast<cDrawable*>(m_title.get()), static_cast<cDrawable*>(m_cancel.get()),
                               static_cast<cDrawable*>(m_reset.get()), static_cast<cDrawable*>(m_menu.get())})
        arrangeControls(*control);
    placeAndHide();
}

cEscPanel::~cEscPanel()
{
    hide();
    disable();
}

void cEscPanel::onShow()
{
    cGamePanel::onShow();
    resetSlide();
    if (isPlaced() && m_statusPanel)
        if (cTextButton* pause = m_statusPanel->getPauseButton())
            pause->deactivate();
}

void cEscPanel::onHide()
{
    cPanel::onHide();
    // A bar that the follow-up has switched off (the level is over) keeps its
    // PAUSE button dead too.
    if (isPlaced() && m_statusPanel && m_statusPanel->isActive())
        if (cTextButton* pause = m_statusPanel->getPauseButton())
            pause->activate();
}
