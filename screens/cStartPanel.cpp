/*
 * Builds the panel that opens a level from "Config/gm_start_panel.ini", fills its paragraphs and
 * picture from the current world's level texts, and sends the panel away through its one button.
 * While the panel is placed and shown, the status bar is switched off, and hiding the panel
 * switches the bar back on. When the panel is shown, each text or picture that came out empty is
 * hidden and disabled, so only filled controls appear.
 */
#include "screens/cStartPanel.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "engine/log/gameLog.h"
#include "engine/resources/cResourceManager.h"
#include "game/cGame.h"
#include "game/cPlayerProfile.h"
#include "screens/cLevelPanelOwner.h"
#include "screens/cStatusPanel.h"
#include "screens/panelNumbers.h"
#include "screens/screenConfig.h"
#include "screens/startParagraph.h"
#include "ui/cExpandingButton.h"
#include "ui/cText.h"

#include <optional>
#include <string>

cStartPanel::cStartPanel(cWidget* parent, cLevelPanelOwner& level)
    : cGamePanel(parent, &level),
      m_title(std::make_unique<cPicture>(this)),
      m_description1(std::make_unique<cText>(this)),
      m_picture(std::make_unique<cPicture>(this)),
      m_description2(std::make_unique<cText>(this)),
      m_goal(std::make_unique<cText>(this)),
      m_expert(std::make_unique<cText>(this)),
      m_note(std::make_unique<cText>(this)),
      m_button(std::make_unique<cExpandingButton>(this))
{
    const cIniReader& ini = screenConfig("Config/gm_start_panel.ini");
    load(ini, L"COMMON");
    m_title->load(ini, L"TITLE");
    m_description1->load(ini, L"DESCRIPTION_1");
    m_picture->load(ini, L"PICTURE");
    m_description2->load(ini, L"DESCRIPTION_2");
    m_goal->load(ini, L"GOAL");
    m_expert->load(ini, L"EXPERT");
    m_note->load(ini, L"NOTE");
    m_button->load(ini, L"BUTTON");
    // The level texts are read after the note's own section is loaded, because the note counts as
    // shown only when its loaded string is not empty.
    loadLevelTexts();
    for (cSprite* control : {static_cast<cSprite*>(m_title.get()), static_cast<cSprite*>(m_description1.get()),
                             static_cast<cSprite*>(m_picture.get()), static_cast<cSprite*>(m_description2.get()),
                             static_cast<cSprite*>(m_goal.get()), static_cast<cSprite*>(m_expert.get()),
                             static_cast<cSprite*>(m_note.get()), static_cast<cSprite*>(m_button.get())})
        arrangeControls(*control);
    m_button->setPressHandler([this] { leave(); });
    // The button fills both key slots the panel offers, so either key acts as a press of it.
    setKeyButtons(m_button.get(), m_button.get());
    placeAndHide();
}

cStartPanel::~cStartPanel()
{
    hide();
    disable();
}

void cStartPanel::loadLevelTexts()
{
    // Without a player profile, the texts of world 1, level 1 are used.
    int32_t world = 1, level = 1;
    if (cPlayerProfile* profile = getPlayerProfile()) {
        world = profile->getWorld();
        level = profile->getLevelInWorld();
    }
    // The goals count the prices, and the shop's upgrades raise them.
    m_noteShown = cGame::shopComesBefore(world, level) && !m_note->getString().str().empty();
    const cNarrowString file("Config/world_" + panelNumber(world).toNarrow().str() + ".ini");
    // The section stays empty when the world file is not loaded or has no section for the level.
    // The paragraphs are then filled from no section, and the picture gets an empty texture name
    // and a default-constructed position.
    std::optional<cConfigSection> section;
    cResourceManager* resources = getResourceManager();
    if (resources && resources->isLoaded(file)) {
        const cIniReader& ini = *resources->getIniFile(file);
        const cWideString name(L"LEVEL_" + panelNumber(level).str());
        if (ini.hasSection(name))
            section.emplace(ini, name);
        else
            gameLog("No texts for level " + panelNumber(level).toNarrow().str() + " in \"" + file.str() + "\".");
    } else {
        gameLog("The level texts \"" + file.str() + "\" are not loaded; the start panel shows none.");
    }
    applyStartParagraph(*m_description1, section, 1);
    // The first paragraph is already shown or hidden here, before the panel is shown, based on the
    // text it just received; onShow repeats the same test for both paragraphs.
    const bool first = !m_description1->getString().str().empty();
    first ? m_description1->show() : m_description1->hide();
    first ? m_description1->enable() : m_description1->disable();
    applyStartParagraph(*m_description2, section, 2);
    cNarrowString picture;
    cPoint position;
    if (section) {
        section->getWord("picture", picture);
        section->get("position", position);
    }
    m_picture->setTexture(0, picture);
    m_picture->setPosition(position);
}

void cStartPanel::onShow()
{
    cGamePanel::onShow();
    // For an unplaced panel, only the base handling runs: the status bar and the controls'
    // visibility are left alone.
    if (!isPlaced())
        return;
    if (cStatusPanel* status = level()->getStatusPanel())
        status->deactivate();
    if (m_noteShown) {
        m_note->show();
        m_note->enable();
    } else {
        m_note->hide();
        m_note->disable();
    }
    for (cText* text : {m_description1.get(), m_description2.get()}) {
        if (text->getString().str().empty()) {
            text->hide();
            text->disable();
        } else {
            text->show();
            text->enable();
        }
    }
    // A picture counts as empty when its first texture layer has no name, which is how
    // loadLevelTexts leaves it when there is no section.
    if (m_picture->getTexture(0).str().empty()) {
        m_picture->hide();
        m_picture->disable();
    } else {
        m_picture->show();
        m_picture->enable();
    }
}

void cStartPanel::onHide()
{
    // Only a placed panel switched the bar off in onShow, so only a placed panel switches it back
    // on.
    if (isPlaced())
        if (cStatusPanel* status = level()->getStatusPanel())
            status->activate();
    cPanel::onHide();
}

void cStartPanel::setGoal(int32_t value)
{
    setPanelNumber(*m_goal, value);
}

void cStartPanel::setExpert(int32_t value)
{
    setPanelNumber(*m_expert, value);
}
