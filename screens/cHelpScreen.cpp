/*
 * Builds the help screen from its ini file. OK leaves through the leave transition. FORWARD and
 * BACKWARD move the page index by one through showPage, which is the one place that swaps the
 * picture texture and re-enables the page buttons. The page list comes from numbered picture_ keys
 * in the PANEL section, so the constructor calls showPage(0) once to set the first picture and the
 * buttons together. The screen starts deactivated.
 */
#include "screens/cHelpScreen.h"

#include "engine/config/cConfigSection.h"
#include "screens/pageButtons.h"
#include "screens/screenConfig.h"
#include "ui/cExpandingButton.h"
#include "ui/cPanel.h"

cHelpScreen::cHelpScreen(cWidget* parent)
    : cDropScreen(parent),
      m_panel(std::make_unique<cPanel>(this)),
      m_title(std::make_unique<cPicture>(this)),
      m_picture(std::make_unique<cPicture>(this)),
      m_ok(std::make_unique<cExpandingButton>(this)),
      m_forward(std::make_unique<cExpandingButton>(this)),
      m_backward(std::make_unique<cExpandingButton>(this))
{
    const cIniReader& ini = screenConfig("Config/mm_help_screen.ini");
    loadVisibleEnabledActive(ini, L"COMMON");
    m_panel->load(ini, L"PANEL_BUTTONS");
    m_ok->load(ini, L"BUTTON_OK");
    setEscapeButton(m_ok.get());
    setEnterButton(m_ok.get());
    m_forward->load(ini, L"BUTTON_FORWARD");
    m_backward->load(ini, L"BUTTON_BACKWARD");
    m_title->load(ini, L"TITLE");
    m_picture->load(ini, L"PANEL");
    m_ok->setPressHandler([this] { setTransition(eTransition::leave); });
    m_forward->setPressHandler([this] { showPage(m_page + 1); });
    m_backward->setPressHandler([this] { showPage(m_page - 1); });
    for (cExpandingButton* button : {m_ok.get(), m_forward.get(), m_backward.get()})
        m_panel->arrangeControls(*button);
    m_panel->arrangeControls(*m_title);
    m_panel->arrangeControls(*m_picture);

    const cConfigSection pages(ini, L"PANEL");
    // Reads picture_1, picture_2, and so on, and stops at the first key whose name is empty, so a
    // gap ends the list: picture_1 and picture_3 alone give one page.
    for (int32_t k = 1;; ++k) {
        const cNarrowString name = pages.name(numberedKey("picture_", k));
        if (name.str().empty())
            break;
        m_pages.push_back(name);
    }
    placePanel(*m_panel);
    // With no pages this changes no texture, but it still sets the buttons for a count of 0.
    showPage(0);
    deactivate();
}

cHelpScreen::~cHelpScreen()
{
    hide();
    disable();
}

void cHelpScreen::showPage(int32_t page)
{
    // On page 2 of 3, FORWARD asks for 3, which fails this check; the page stays 2 and the buttons
    // are set again for 2 of 3.
    if (page >= 0 && page < getPageCount()) {
        m_page = page;
        m_picture->setTexture(0, m_pages[static_cast<size_t>(page)]);
    }
    enablePageButtons(*m_forward, *m_backward, m_page, getPageCount());
}
