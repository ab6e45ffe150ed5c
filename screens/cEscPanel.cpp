#include "screens/cEscPanel.h"

#include "screens/cLevelPanelOwner.h"
#include "screens/cStatusPanel.h"
#include "screens/screenConfig.h"
#include "ui/cExpandingButton.h"
#include "ui/cTextButton.h"

cEscPanel::cEscPanel(cStatusPanel* parent)
    : cGamePanel(parent),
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
    for (cExpandingButton* button : {m_cancel.get(), m_reset.get(), m_menu.get()})
        button->setPressHandler(&cEscPanel::onButton);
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

void cEscPanel::onButton(cExpandingButton* button)
{
    auto* panel = static_cast<cEscPanel*>(button->getParent());
    // Once the panel rises it keeps the choice it rises with: the Escape key
    // acting as CANCEL must not drop a RESET or MENU already chosen.
    if (panel->isLeaving())
        return;
    if (button == panel->m_reset.get())
        panel->setOnClosed(&cEscPanel::onReset);
    else if (button == panel->m_menu.get())
        panel->setOnClosed(&cEscPanel::onMenu);
    else
        panel->setOnClosed(nullptr);
    panel->setStep(&cGamePanel::stepDisappear);
}

void cEscPanel::onReset(cGamePanel* panel)
{
    const auto* esc = static_cast<cEscPanel*>(panel);
    if (cLevelPanelOwner* owner = esc->m_statusPanel ? findPanelOwner(esc->m_statusPanel->getParent()) : nullptr)
        owner->leaveLevel();
}

void cEscPanel::onMenu(cGamePanel* panel)
{
    const auto* esc = static_cast<cEscPanel*>(panel);
    if (cLevelPanelOwner* owner = esc->m_statusPanel ? findPanelOwner(esc->m_statusPanel->getParent()) : nullptr)
        owner->quitToMenu();
}
