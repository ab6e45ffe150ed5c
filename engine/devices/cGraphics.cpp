/*
 * Keeps the manager's "Graphics" settings: the constructor reads them and the destructor writes
 * them back, both through the settings manager and skipped when there is none. It also clamps the
 * fade, collects custom overlay text and maps desktop coordinates into the game window.
 */
#include "engine/devices/cGraphics.h"

#include "engine/core/cSettingsManager.h"
#include "engine/core/gameLog.h"
#include "platform/window/cWindow.h"

#include <algorithm>

namespace {
const cWideString section = L"Graphics";
}

cGraphics* getGraphics()
{
    return cGraphics::instance();
}

cGraphics::cGraphics(platform::cWindow* window) : m_window(window)
{
    gameLog("  read graphics parameters");
    // Runs after the member initialisers, so each read starts from its field's default, such as
    // 800 by 600.
    readParams();
}

cGraphics::~cGraphics()
{
    gameLog("  save graphics parameters");
    writeParams();
}

void cGraphics::readParams()
{
    cSettingsManager* settings = getSettingsManager();
    if (!settings)
        return;
    settings->getULong(section, L"width", m_width);
    settings->getULong(section, L"height", m_height);
    // Only 16 selects index 0; any other stored depth, or none, gives index 1, which is written
    // back as 32.
    uint32_t colorBits = 32;
    settings->getULong(section, L"colorbit", colorBits);
    m_colorIndex = colorBits == 16 ? 0 : 1;
    settings->getULong(section, L"refrashrate", m_refreshRate);
    settings->getULong(section, L"v_sync", m_vSync);
    settings->getBool(section, L"fullscreen", m_fullscreen);
    settings->getULong(section, L"reserve_sprite_count", m_spriteCapacity);
    settings->getBool(section, L"show_triangles", m_showTriangles);
    settings->getBool(section, L"show_fps", m_showFps);
    settings->getBool(section, L"show_cursor_pos", m_showCursorPos);
    settings->getBool(section, L"show_custom_info", m_showCustomInfo);
}

void cGraphics::writeParams()
{
    cSettingsManager* settings = getSettingsManager();
    if (!settings)
        return;
    settings->setULong(section, L"width", m_width);
    settings->setULong(section, L"height", m_height);
    settings->setULong(section, L"colorbit", m_colorIndex == 0 ? 16 : 32);
    settings->setULong(section, L"refrashrate", m_refreshRate);
    settings->setULong(section, L"v_sync", m_vSync);
    settings->setBool(section, L"fullscreen", m_fullscreen);
    settings->setULong(section, L"reserve_sprite_count", m_spriteCapacity);
    settings->setBool(section, L"show_triangles", m_showTriangles);
    settings->setBool(section, L"show_fps", m_showFps);
    settings->setBool(section, L"show_cursor_pos", m_showCursorPos);
    settings->setBool(section, L"show_custom_info", m_showCustomInfo);
}

void cGraphics::addCustomInfo(const cWideString& text)
{
    // Text is dropped unless show_custom_info was set; each piece ends with a newline.
    if (!m_showCustomInfo)
        return;
    m_customInfo.str() += text.str();
    m_customInfo.str() += cWideString("\n").str();
}

void cGraphics::screenToClient(int32_t& x, int32_t& y) const
{
    // Works on int copies, so x and y keep their values when the lookup throws.
    int cx = x, cy = y;
    // Thrown narrow: a wide text would reach only the top level's catch-all.
    if (!m_window || !m_window->screenToClient(cx, cy))
        throw "GetWindowInfo operation failure.";
    x = cx;
    y = cy;
}

void cGraphics::setFade(float value)
{
    // setFade(300) stores 255 and setFade(-5) stores 0; the dirty mark is set even when the value
    // is unchanged.
    m_fade = std::clamp(value, 0.0f, 255.0f);
    m_fadeDirty = true;
}
