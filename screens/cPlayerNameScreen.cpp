/*
 * Builds the first-player page from its ini sections and stacks the prompt, the edit box and OK
 * into one panel. OK, or Enter and Escape which both press it, runs accept, which trims the typed
 * text first. An empty result clears the box, shows the configured "name needed" words if there
 * are any, plays the error sound and leaves the page up. A non-empty name becomes a player, is
 * reported as a save moment and starts the leave transition, and m_accepted stops any repeat.
 */
#include "screens/cPlayerNameScreen.h"

#include "engine/config/cIniReader.h"
#include "engine/sound/cSoundManager.h"
#include "game/cPlayerProfile.h"
#include "game/cSaveOwner.h"
#include "screens/playerNames.h"
#include "screens/screenConfig.h"
#include "ui/cEditBox.h"
#include "ui/cExpandingButton.h"
#include "ui/cPanel.h"
#include "ui/cText.h"

cPlayerNameScreen::cPlayerNameScreen(cWidget* parent)
    : cDropScreen(parent),
      m_logo(std::make_unique<cPicture>(this)),
      m_panel(std::make_unique<cPanel>(this)),
      m_text(std::make_unique<cText>(this)),
      m_editBox(std::make_unique<cEditBox>(this)),
      m_ok(std::make_unique<cExpandingButton>(this))
{
    const cIniReader& ini = screenConfig("Config/mm_player_name_screen.ini");
    loadVisibleEnabledActive(ini, L"COMMON");
    m_logo->load(ini, L"PICTURE_LOGO");
    m_panel->load(ini, L"PANEL_BUTTONS");
    m_text->load(ini, L"TEXT");
    m_panel->arrangeControls(*m_text);
    m_editBox->load(ini, L"EDITBOX");
    m_panel->arrangeControls(*m_editBox);
    m_ok->load(ini, L"BUTTON_OK");
    m_ok->setPressHandler([this] { accept(); });
    // The page's one way on: Escape too asks for the name.
    setKeyButtons(m_ok.get(), m_ok.get());
    ini.value(m_nameNeeded, L"TEXT", L"string_empty");
    m_panel->arrangeControls(*m_ok);
    placePanel(*m_panel);
    deactivate();
}

cPlayerNameScreen::~cPlayerNameScreen()
{
    hide();
    disable();
}

void cPlayerNameScreen::onShown()
{
    m_editBox->takeWaiting();
}

void cPlayerNameScreen::accept()
{
    if (m_accepted)
        return;
    const cWideString name = trimPlayerName(m_editBox->getText());
    // A name that trims to nothing, such as one of only blanks, is cleared from the box and adds
    // no player.
    if (name.str().empty()) {
        m_editBox->setText(cWideString());
        if (!m_nameNeeded.empty())
            m_text->setString(m_nameNeeded);
        if (cSoundManager* sound = getSoundManager())
            sound->playSample(cNarrowString("sounds/menu/error.ogg"), -1);
        return;
    }
    m_accepted = true;
    if (cPlayerProfile* profile = getPlayerProfile())
        profile->addPlayer(name);
    reportSaveMoment(eSaveMoment::playerCreated);
    setTransition(eTransition::leave);
}
