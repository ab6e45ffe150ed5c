/*
 * Holds the parts the level result panels share: a title, three number texts and one button. A
 * derived panel builds on them through loadShared and arrangeAndPlace. Pressing the button, or
 * Enter and Escape which both press it, makes the panel leave and then calls the level owner's
 * follow-up member. Showing a placed panel deactivates the level's status panel first.
 */
#include "screens/cResultPanel.h"

#include "screens/cLevelPanelOwner.h"
#include "screens/cStatusPanel.h"
#include "screens/panelNumbers.h"
#include "ui/cExpandingButton.h"
#include "ui/cText.h"

cResultPanel::cResultPanel(cWidget* parent, cLevelPanelOwner& level, void (cLevelPanelOwner::*followUp)())
    : cGamePanel(parent, &level),
      m_title(std::make_unique<cPicture>(this)),
      m_coming(std::make_unique<cText>(this)),
      m_unserved(std::make_unique<cText>(this)),
      m_levelScore(std::make_unique<cText>(this)),
      m_button(std::make_unique<cExpandingButton>(this))
{
    // level is captured by reference, so it must outlive the panel; the follow-up runs inside
    // leave's callback, once the slide is done.
    const cHandler moveOn = [this, &level, followUp] { leave([&level, followUp] { (level.*followUp)(); }); };
    m_button->setPressHandler(moveOn);
    setKeyButtons(m_button.get(), m_button.get());
}

cResultPanel::~cResultPanel()
{
    hide();
    disable();
}

void cResultPanel::loadShared(const cIniReader& ini)
{
    load(ini, L"COMMON");
    m_title->load(ini, L"TITLE");
    m_coming->load(ini, L"COMING_PEOPLES");
    m_unserved->load(ini, L"UNSERVED_PEOPLES");
    m_levelScore->load(ini, L"LEVEL_SCORE");
    m_button->load(ini, L"BUTTON");
}

void cResultPanel::arrangeAndPlace(std::initializer_list<cSprite*> more)
{
    for (cSprite* control : {static_cast<cSprite*>(m_title.get()), static_cast<cSprite*>(m_coming.get()),
                             static_cast<cSprite*>(m_unserved.get()), static_cast<cSprite*>(m_levelScore.get()),
                             static_cast<cSprite*>(m_button.get())})
        arrangeControls(*control);
    for (cSprite* control : more)
        arrangeControls(*control);
    placeAndHide();
}

void cResultPanel::onShow()
{
    // The status panel is deactivated only once this panel is placed.
    if (isPlaced())
        if (cStatusPanel* status = level()->getStatusPanel())
            status->deactivate();
    cGamePanel::onShow();
}

void cResultPanel::setComingPeoples(int32_t value)
{
    setPanelNumber(*m_coming, value);
}

void cResultPanel::setUnservedPeoples(int32_t value)
{
    setPanelNumber(*m_unserved, value);
}

void cResultPanel::setLevelScore(int32_t value)
{
    setPanelNumber(*m_levelScore, value);
}
