/*
 * The quit question. It loads a panel, title and YES/NO buttons, lays them out in the panel and
 * drops the panel in. A press stores the choice through answer. Quit starts a fade-out and keeps
 * the page unfinished; stay starts the leave and marks it finished at once. finishesAfterLeave
 * returns false, so stepHide does not set the result a second time.
 */
#include "screens/cExitScreen.h"

#include "screens/screenConfig.h"
#include "ui/cExpandingButton.h"
#include "ui/cPanel.h"

cExitScreen::cExitScreen(cWidget* parent)
    : cDropScreen(parent),
      m_panel(std::make_unique<cPanel>(this)),
      m_title(std::make_unique<cPicture>(this)),
      m_yes(std::make_unique<cExpandingButton>(this)),
      m_no(std::make_unique<cExpandingButton>(this))
{
    const cIniReader& ini = screenConfig("Config/mm_exit_screen.ini");
    loadVisibleEnabledActive(ini, L"COMMON");
    m_panel->load(ini, L"PANEL_BUTTONS");
    m_yes->load(ini, L"BUTTON_YES");
    m_no->load(ini, L"BUTTON_NO");
    // Escape presses NO.
    setEscapeButton(m_no.get());
    // Asked to quit, the player meant it: Enter says yes.
    setEnterButton(m_yes.get());
    m_title->load(ini, L"TITLE");
    for (cSprite* control :
         {static_cast<cSprite*>(m_yes.get()), static_cast<cSprite*>(m_no.get()), static_cast<cSprite*>(m_title.get())})
        m_panel->arrangeControls(*control);
    m_yes->setPressHandler([this] { answer(eChoice::quit); });
    m_no->setPressHandler([this] { answer(eChoice::stay); });
    placePanel(*m_panel);
    // The page stays inactive until the drop has ended.
    deactivate();
}

cExitScreen::~cExitScreen()
{
    hide();
    disable();
}

void cExitScreen::answer(eChoice choice)
{
    m_choice = choice;
    if (choice == eChoice::quit) {
        // The menu hears of it only once the scene is black.
        setTransition(eTransition::fadeOut);
        setFinished(false);
    } else {
        setTransition(eTransition::leave);
        // Staying is reported at once, while the panel is still rising.
        setFinished(true);
    }
}
