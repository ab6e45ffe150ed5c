/*
 * Shows, with a board picture behind it, one of three configured texts for the level's closing
 * wait. setWait maps the wait code to the guests, money or hands-full text. Any other code, or an
 * empty text, hides both the line and the board. The board hangs on the line's parent rather than
 * on the line, so it is shown and hidden next to the line by hand.
 */
#include "screens/cClosingLine.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "restaurant/level/cLevel.h"
#include "screens/screenConfig.h"
#include "ui/cPicture.h"

namespace {

const wchar_t* const section = L"CLOSING_TEXT";

} // namespace

// m_board takes the line's parent, not the line, so showing the line does not show the board.
cClosingLine::cClosingLine(cWidget* parent) : cText(parent), m_board(std::make_unique<cPicture>(parent))
{
    const cIniReader& ini = screenConfig("Config/gm_status_panel.ini");
    m_board->load(ini, cWideString(L"CLOSING_BOARD"));
    m_board->hide();
    m_board->disable();
    load(ini, cWideString(section));
    const cConfigSection config(ini, cWideString(section));
    config.get("guests", m_lines[0]);
    config.get("money", m_lines[1]);
    config.get("hands_full", m_lines[2]);
    hide();
    disable();
}

cClosingLine::~cClosingLine()
{
    hide();
    disable();
}

void cClosingLine::setWait(int32_t wait)
{
    // The same wait is passed every frame, so the text is set only when the wait changes. m_wait
    // starts at -1, so the first real wait always goes through.
    if (wait == m_wait)
        return;
    m_wait = wait;
    const cWideString* line = wait == cLevel::closingGuests      ? &m_lines[0]
                              : wait == cLevel::closingMoney     ? &m_lines[1]
                              : wait == cLevel::closingHandsFull ? &m_lines[2]
                                                                 : nullptr;
    // A key missing from the section leaves its text empty, which hides the line as an unknown
    // wait does.
    if (line && !line->empty()) {
        setString(*line);
        show();
        m_board->show();
    } else {
        hide();
        m_board->hide();
    }
}
