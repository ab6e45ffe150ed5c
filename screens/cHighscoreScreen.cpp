/*
 * Builds the high-score table. OK starts the leave transition and marks the screen finished.
 * Title, note and every row are arranged on the panel. fillRows makes one name text and one score
 * text per row and fills them from the player profile. Row placement comes from the start_position
 * and offset_y keys of the NAME and SCORE sections, so those four fields are read before fillRows
 * runs.
 */
#include "screens/cHighscoreScreen.h"

#include "engine/config/cConfigSection.h"
#include "game/cPlayerProfile.h"
#include "screens/screenConfig.h"
#include "ui/cExpandingButton.h"
#include "ui/cPanel.h"
#include "ui/cText.h"

cHighscoreScreen::cHighscoreScreen(cWidget* parent)
    : cDropScreen(parent),
      m_panel(std::make_unique<cPanel>(this)),
      m_title(std::make_unique<cPicture>(this)),
      m_ok(std::make_unique<cExpandingButton>(this)),
      m_note(std::make_unique<cText>(this))
{
    const cIniReader& ini = screenConfig("Config/mm_highscore_screen.ini");
    loadVisibleEnabledActive(ini, L"COMMON");
    m_panel->load(ini, L"PANEL_BUTTONS");
    m_ok->load(ini, L"BUTTON_OK");
    setEscapeButton(m_ok.get());
    setEnterButton(m_ok.get());
    m_ok->setPressHandler([this] {
        setTransition(eTransition::leave);
        setFinished(true);
    });
    m_panel->arrangeControls(*m_ok);
    m_title->load(ini, L"TITLE");
    m_panel->arrangeControls(*m_title);
    m_note->load(ini, L"NOTE");
    m_panel->arrangeControls(*m_note);
    const cConfigSection name(ini, L"NAME"), score(ini, L"SCORE");
    name.get("start_position", m_nameStart);
    score.get("start_position", m_scoreStart);
    name.get("offset_y", m_nameOffset);
    score.get("offset_y", m_scoreOffset);
    // Must follow the four reads above, because fillRows places each row from m_nameStart,
    // m_scoreStart and the two offsets.
    fillRows(ini);
    placePanel(*m_panel);
    deactivate();
}

cHighscoreScreen::~cHighscoreScreen()
{
    hide();
    disable();
}

void cHighscoreScreen::fillRows(const cIniReader& ini)
{
    const cPlayerProfile* profile = getPlayerProfile();
    for (int32_t r = 0; r < rowCount; ++r) {
        auto name = std::make_unique<cText>(this);
        auto score = std::make_unique<cText>(this);
        // Each row text takes its style from the same section, and setPosition then overrides the
        // loaded position.
        name->load(ini, L"NAME");
        score->load(ini, L"SCORE");
        const float row = static_cast<float>(r);
        // Row r sits r offsets below the start. With a start y of 100 and an offset of 30, row 2
        // lands at y 160.
        name->setPosition(m_nameStart + cPoint(0.0f, row * m_nameOffset));
        score->setPosition(m_scoreStart + cPoint(0.0f, row * m_scoreOffset));
        m_panel->arrangeControls(*name);
        m_panel->arrangeControls(*score);
        // These defaults stay when there is no profile.
        cWideString nameText(L"Empty"), scoreText(L"0");
        if (profile)
            profile->fillHighScoreScreen(r, nameText, scoreText);
        name->setString(nameText);
        score->setString(scoreText);
        m_names.push_back(std::move(name));
        m_scores.push_back(std::move(score));
    }
}
