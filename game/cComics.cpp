/*
 * Shows one comic as a series of pages. The constructor makes the picture and the button, then
 * loadPage reads numbered picture and position keys into two parallel lists and shows the first
 * page. nextPage advances m_page and starts the fade-out after the last page. Escape and Enter
 * reach nextPage only while takesEscape holds.
 */
#include "game/cComics.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "engine/resources/cResourceManager.h"
#include "ui/cExpandingButton.h"
#include "ui/cPicture.h"

cComics::cComics(cWidget* owner, int32_t number) : cMenuScreen(owner), m_number(number)
{
    m_picture = std::make_unique<cPicture>(this);
    m_nextButton = std::make_unique<cExpandingButton>(this);
    cResourceManager* resources = getResourceManager();
    // The ini document is dereferenced straight away, so "Config/comics.ini" must already be
    // loaded.
    if (!resources)
        throw "Resource manager is not created.";
    loadPage(*resources->getIniFile(cNarrowString("Config/comics.ini")),
             cWideString(L"COMICS_" + std::to_wstring(number)));
    setTransition(eTransition::fadeIn);
    // No input until the fade-in has ended; the base activates the screen then.
    deactivate();
}

cComics::~cComics()
{
    hide();
    disable();
    m_picture.reset();
    m_nextButton.reset();
}

void cComics::loadPage(const cIniReader& ini, const cWideString& section)
{
    const cConfigSection config(ini, section);
    readKeys(config);
    m_picture->load(ini, cWideString(L"COMMON"));
    // Keys are read as picture_1, picture_2 … up to the first empty name; a gap ends the list, so
    // with picture_1 and picture_3 only one page loads.
    for (int32_t k = 1;; ++k) {
        const cNarrowString path = config.name(numberedKey("picture_", k));
        if (path.str().empty())
            break;
        cPoint position;
        config.get(numberedKey("position_", k), position);
        m_pagePictures.push_back(path);
        m_pagePositions.push_back(position);
        if (k == 1) {
            m_picture->setPicture(path);
            m_picture->setPosition(position);
        }
    }
    // With no pictures the count is 0 and the first press goes straight to the fade-out.
    m_pageCount = static_cast<int32_t>(m_pagePictures.size());
    m_nextButton->load(ini, cWideString(L"BUTTON_NEXT"));
    m_nextButton->setClickHandler([this] { nextPage(); });
}

bool cComics::takesEscape() const
{
    return isVisible() && isEnabled() && isActive() && getTransition() != eTransition::fadeOut && !isFinished();
}

void cComics::onEscape()
{
    if (takesEscape())
        nextPage();
}

void cComics::nextPage()
{
    // Further presses during the fade-out change nothing.
    if (m_page >= m_pageCount) {
        if (getTransition() != eTransition::fadeOut && !isFinished())
            setTransition(eTransition::fadeOut);
        return;
    }
    // Three pages: m_page goes 0 to 1 to 2, showing each page; the next press makes it 3, equal to
    // the count, and starts the fade-out.
    ++m_page;
    if (m_page < m_pageCount) {
        const size_t page = static_cast<size_t>(m_page);
        m_picture->setPicture(m_pagePictures[page]);
        m_picture->setPosition(m_pagePositions[page]);
    } else {
        setTransition(eTransition::fadeOut);
    }
}
