#pragma once
// The engine's one graphics manager: the device on the game window, the
// "Graphics" settings, the frame (begin, batched drawing, end, present at the
// next begin), device loss and reset, the fade and the statistics overlay.
#include "engine/core/cSingleton.h"
#include "engine/core/cString.h"

#include <cstdint>

namespace platform {
class cWindow;
}

class cGraphics : public cSingleton<cGraphics> {
public:
    // The window stays owned by the caller and must outlive the manager.
    explicit cGraphics(platform::cWindow* window);
    ~cGraphics() override;

    virtual uint32_t getHeight() const { return m_height; }
    virtual uint32_t getWidth() const { return m_width; }
    virtual void requestReset(bool flag) { m_resetRequested = flag; }
    virtual bool isResetRequested() const { return m_resetRequested; }
    virtual uint32_t getSpriteCapacity() const { return m_spriteCapacity; }
    virtual void addCustomInfo(const cWideString& text);
    // Desktop coordinates in, client coordinates of the game window out.
    // Throws "GetWindowInfo operation failure." when the window has no place.
    virtual void screenToClient(int32_t& x, int32_t& y) const;
    virtual float getFade() const { return m_fade; }
    // Clamped to 0 (black) .. 255 (clear).
    virtual void setFade(float value);
    virtual bool getAuxFlag() const { return false; }
    virtual bool isFullscreen() const { return m_fullscreen; }
    virtual platform::cWindow* getWindow() const { return m_window; }

    void readParams();
    void writeParams();

private:
    platform::cWindow* m_window = nullptr;

    uint32_t m_width = 800;
    uint32_t m_height = 600;
    uint32_t m_refreshRate = 0;
    uint32_t m_vSync = 0;
    int32_t m_colorIndex = 1;
    bool m_resetRequested = false;
    bool m_fullscreen = false;

    float m_fade = 255.0f;
    bool m_fadeDirty = true;
    uint32_t m_spriteCapacity = 1024;

    cWideString m_customInfo;
    bool m_showTriangles = false;
    bool m_showFps = false;
    bool m_showCursorPos = false;
    bool m_showCustomInfo = false;
};

cGraphics* getGraphics();
