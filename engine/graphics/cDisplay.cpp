/*
 * Keeps the display settings and turns them into the device's present parameters. It reads and
 * writes them through the settings manager and picks a depth format for each colour depth. It
 * falls back to a window when full screen is refused, and maps points through the window. Colour
 * depth is kept as index 0 for 16 bits and 1 for 32 bits into the two format arrays. enumModes
 * fills these arrays, and preparePresentParams reads them.
 */
#include "engine/graphics/cDisplay.h"

#include "engine/base/cString.h"
#include "engine/log/gameLog.h"
#include "engine/settings/cSettingsManager.h"
#include "platform/gpu/cDevice.h"
#include "platform/window/cWindow.h"

#include <string>

namespace {

// The section name is built once as a wide string, shared by the reads and the writes.
const cWideString section = kGraphicsSection;

} // namespace

void cDisplay::enumModes(platform::BackBufferFormat format, int32_t colorIndex)
{
    m_backBufferFormats[colorIndex] = format;
    // d32 is preferred and d16 is the fallback; with neither, the game cannot start.
    if (platform::supportsDepthFormat(platform::DepthFormat::d32))
        m_depthFormats[colorIndex] = platform::DepthFormat::d32;
    else if (platform::supportsDepthFormat(platform::DepthFormat::d16))
        m_depthFormats[colorIndex] = platform::DepthFormat::d16;
    else
        throw "Sorry, your video card doesn't meet the game's requirements.\n"
              "The game requires the depth buffer to be supported to run.\n";
}

void cDisplay::readParams()
{
    cSettingsManager* settings = getSettingsManager();
    // Without a settings manager, the defaults set in the class stand.
    if (!settings)
        return;
    settings->getULong(section, L"width", m_width);
    settings->getULong(section, L"height", m_height);
    uint32_t colorBits = 32;
    settings->getULong(section, L"colorbit", colorBits);
    // Any value other than 16 selects the 32-bit index; a stored 24 is written back as 32.
    m_colorIndex = colorBits == 16 ? 0 : 1;
    settings->getULong(section, L"refrashrate", m_refreshRate);
    settings->getULong(section, L"v_sync", m_vSync);
    settings->getBool(section, kFullscreenKey, m_fullscreen);
    settings->getULong(section, L"reserve_sprite_count", m_spriteCapacity);
    settings->getBool(section, L"show_triangles", m_statistics.triangles);
    settings->getBool(section, L"show_fps", m_statistics.fps);
    settings->getBool(section, L"show_cursor_pos", m_statistics.cursorPos);
    settings->getBool(section, L"show_custom_info", m_statistics.customInfo);
}

void cDisplay::writeParams() const
{
    cSettingsManager* settings = getSettingsManager();
    if (!settings)
        return;
    settings->setULong(section, L"width", m_width);
    settings->setULong(section, L"height", m_height);
    // The index is turned back into bits, so only 16 or 32 is ever stored.
    settings->setULong(section, L"colorbit", m_colorIndex == 0 ? 16 : 32);
    settings->setULong(section, L"refrashrate", m_refreshRate);
    settings->setULong(section, L"v_sync", m_vSync);
    settings->setBool(section, kFullscreenKey, m_fullscreen);
    settings->setULong(section, L"reserve_sprite_count", m_spriteCapacity);
    settings->setBool(section, L"show_triangles", m_statistics.triangles);
    settings->setBool(section, L"show_fps", m_statistics.fps);
    settings->setBool(section, L"show_cursor_pos", m_statistics.cursorPos);
    settings->setBool(section, L"show_custom_info", m_statistics.customInfo);
}

platform::PresentParams cDisplay::preparePresentParams() const
{
    platform::PresentParams params;
    params.width = m_width;
    params.height = m_height;
    // The depth format follows the colour index in both modes.
    params.depth = m_depthFormats[m_colorIndex];
    if (m_fullscreen) {
        params.windowed = false;
        params.backBuffer = m_backBufferFormats[m_colorIndex];
        params.vsync = m_vSync != 0;
        return params;
    }
    // In a window the back buffer follows the desktop's current mode: 16 bits gives r5g6b5,
    // anything else x8r8g8b8. A desktop below 16 bits stops the start.
    if (platform::desktopBitsPerPixel() < 16)
        throw "The 256 color mode is not supported.\nPlease, set the display color mode to 16 or 32 bit.\n"
              "(Control Panel -> Display -> Settings tab -> Color quality)\n";
    params.windowed = true;
    params.backBuffer = platform::currentDisplayMode().bitsPerPixel == 16 ? platform::BackBufferFormat::r5g6b5
                                                                          : platform::BackBufferFormat::x8r8g8b8;
    params.vsync = m_vSync != 0;
    return params;
}

platform::PresentParams cDisplay::keepToWindow()
{
    // A start or a switch never ends on full screen: the game shows in a window, and keeps that.
    const std::string why = m_window ? m_window->fullscreenRefusal() : std::string();
    gameLog("Full screen cannot be set up" + (why.empty() ? std::string() : " (" + why + ")") +
            ": the game shows in a window.");
    m_fullscreen = false;
    // Saved, so the next start also opens in a window.
    writeParams();
    return preparePresentParams();
}

void cDisplay::screenToClient(int32_t& x, int32_t& y) const
{
    // Copied into int for the window's calls; x and y change only when the conversion succeeds.
    int cx = x, cy = y;
    // Thrown narrow: a wide text would reach only the top level's catch-all.
    if (!m_window || !m_window->screenToClient(cx, cy))
        throw "GetWindowInfo operation failure.";
    x = cx;
    y = cy;
}

void cDisplay::windowToClient(int32_t& x, int32_t& y) const
{
    if (!m_window)
        return;
    int cx = x, cy = y;
    m_window->windowToPicture(cx, cy);
    x = cx;
    y = cy;
}

bool cDisplay::isOnScreen() const
{
    // With no window, the display counts as on screen.
    return !m_window || m_window->isOnScreen();
}
