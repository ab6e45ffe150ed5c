#include "ui/cCursor.h"

#include "engine/core/cConfigSection.h"
#include "engine/core/cResourceManager.h"
#include "engine/devices/cInputManager.h"
#include "ui/cCheckButton.h"
#include "ui/cExpandingButton.h"
#include "ui/cTextButton.h"

cCursor::cCursor() : cPicture(nullptr)
{
    readConfig();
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
        if (m_pressed)
            setState(cursorPressed);
        else if (m_widgetHover || m_levelHover) {
            if (m_state != cursorActive)
                setState(cursorActive);
        } else if (m_state != cursorNormal) {
            setState(cursorNormal);
        }
    }
    cPicture::update();
}

void cCursor::onEnable()
{
    bindKey(cInputManager::kMousePressed, &cCursor::onPress, this);
    bindKey(cInputManager::kMouseReleased, &cCursor::onRelease, this);
    cPicture::onEnable();
}

void cCursor::onDisable()
{
    unbindKey(cInputManager::kMousePressed, &cCursor::onPress, this);
    unbindKey(cInputManager::kMouseReleased, &cCursor::onRelease, this);
    cPicture::onDisable();
}

void cCursor::collectHover(cWidget* widget)
{
    if (!widget)
        return;
    const auto usable = [widget] { return widget->isEnabled() && widget->isVisible() && widget->isActive(); };
    switch (widget->getType()) {
    case widgetTextButton:
        if (auto* button = dynamic_cast<cTextButton*>(widget); button && button->isHovered() && usable())
            m_widgetHover = true;
        break;
    case widgetExpandingButton:
        if (auto* button = dynamic_cast<cExpandingButton*>(widget); button && button->getHoverState() && usable())
            m_widgetHover = true;
        break;
    case widgetCheckButton:
        if (auto* button = dynamic_cast<cCheckButton*>(widget)) {
            const uint32_t state = button->getState();
            if ((state & checkShown) && (state & checkHovered) && !(state & checkDisabled))
                m_widgetHover = true;
        }
        break;
    default: break;
    }
}

void cCursor::onPress(void* cursor)
{
    static_cast<cCursor*>(cursor)->m_pressed = true;
}

void cCursor::onRelease(void* cursor)
{
    static_cast<cCursor*>(cursor)->m_pressed = false;
}
