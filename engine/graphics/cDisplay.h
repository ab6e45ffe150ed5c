#pragma once
// The game window and its "Graphics" settings: the picture's size, colour depth, rate, full
// screen, the statistics switches; and where the window's points lie in the picture.
#include "engine/overlays/cStatisticsOverlay.h"
#include "platform/gpu/gpuTypes.h"

#include <cstdint>

namespace platform {
class cWindow;
}

// The settings section of the display and its full-screen key, spelled here only.
inline constexpr const wchar_t* kGraphicsSection = L"Graphics";
inline constexpr const wchar_t* kFullscreenKey = L"fullscreen";
// The full-screen setting when the key is missing: a window. Every reader of
// the setting starts from this.
inline constexpr bool kDefaultFullscreen = false;

class cDisplay {
public:
    // The window stays owned by the caller; null keeps the settings alone.
    explicit cDisplay(platform::cWindow* window) : m_window(window) {}

    platform::cWindow* window() const { return m_window; }
    uint32_t width() const { return m_width; }
    uint32_t height() const { return m_height; }
    bool fullscreen() const { return m_fullscreen; }
    // The full-screen rate asked for; 0 for the display's own.
    uint32_t refreshRate() const { return m_refreshRate; }
    uint32_t spriteCapacity() const { return m_spriteCapacity; }
    void setSpriteCapacity(uint32_t count) { m_spriteCapacity = count; }
    const cStatisticsSwitches& statistics() const { return m_statistics; }

    // Settles the formats of one colour depth; throws when the device offers no depth buffer.
    void enumModes(platform::BackBufferFormat format, int32_t colorIndex);
    // The settings manager's "Graphics" keys; a missing key keeps the value. Nothing without one.
    void readParams();
    void writeParams() const;
    platform::PresentParams preparePresentParams() const;
    // Full screen was refused: the window mode, told in the log and saved; its parameters.
    platform::PresentParams keepToWindow();

    // Desktop coordinates in, client coordinates of the game window out.
    // Throws "GetWindowInfo operation failure." when the window has no place.
    void screenToClient(int32_t& x, int32_t& y) const;
    // A point of the game window (as the pointer is reported) to the picture's pixels: full
    // screen shows the picture scaled and letterboxed. Unchanged without a window.
    void windowToClient(int32_t& x, int32_t& y) const;
    // False while the game window is minimised or unmapped.
    bool isOnScreen() const;

private:
    platform::cWindow* m_window = nullptr;
    uint32_t m_width = 800;
    uint32_t m_height = 600;
    uint32_t m_refreshRate = 0;
    uint32_t m_vSync = 0;
    int32_t m_colorIndex = 1;
    bool m_fullscreen = kDefaultFullscreen;
    uint32_t m_spriteCapacity = 1024;
    cStatisticsSwitches m_statistics;
    platform::BackBufferFormat m_backBufferFormats[2] = {platform::BackBufferFormat::r5g6b5,
                                                         platform::BackBufferFormat::x8r8g8b8};
    platform::DepthFormat m_depthFormats[2] = {platform::DepthFormat::d32, platform::DepthFormat::d32};
};
