/*
 * Reads three picture names and the common picture keys from the cursor config. Each update then
 * moves the picture to the input cursor and picks a state: pressed while the pointer route reports
 * the button down, active when the hovered drawable asks for it, otherwise normal.
 */
#include "ui/cCursor.h"

#include "engine/config/cConfigSection.h"
#include "engine/resources/cResourceManager.h"
#include "engine/scene/pointerRoute.h"

cCursor::cCursor() : cPicture(nullptr)
{
    readConfig();
    // m_state starts as normal, so this call sets the normal picture.
    setState(getState());
}

cCursor::~cCursor()
{
    hide();
    disable();
}

cCursor* getCursor()
{
    return cCursor::instance();
}

void cCursor::readConfig()
{
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const cIniReader& ini = *resources->getIniFile(cNarrowString("Config/cursor.ini"));
    m_pictures[cursorNormal] = cConfigSection(ini, cWideString(L"NORMAL")).text("picture");
    m_pictures[cursorActive] = cConfigSection(ini, cWideString(L"ACTIVE")).text("picture");
    m_pictures[cursorPressed] = cConfigSection(ini, cWideString(L"PRESSED")).text("picture");
    cPicture::load(ini, cWideString(L"COMMON"));
}

void cCursor::load(const cIniReader&, const cWideString&)
{
    readConfig();
}

void cCursor::setState(int32_t state)
{
    if (state < cursorNormal || state > cursorPressed)
        return;
    setPicture(m_pictures[state].toNarrow());
    m_state = state;
}

void cCursor::update()
{
    if (isVisible() && isEnabled()) {
        setPosition(getCursorPos());
        m_pressed = pointerroute::isDown();
        const cDrawable* hovered = pointerroute::hovered();
        // The pressed state is set again on every frame the button is held; active and normal are
        // set only on a change.
        if (m_pressed)
            setState(cursorPressed);
        else if (hovered && hovered->showsActiveCursor()) {
            if (m_state != cursorActive)
                setState(cursorActive);
        } else if (m_state != cursorNormal) {
            setState(cursorNormal);
        }
    }
    // The picture's own update runs even while the cursor is hidden or disabled.
    cPicture::update();
}
