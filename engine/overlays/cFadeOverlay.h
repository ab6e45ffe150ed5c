#pragma once
// Black over the whole picture, as opaque as the fade is far from 255.
#include "engine/overlays/cOverlay.h"

#include <memory>

namespace platform {
class cVertexBuffer;
}

class cFadeOverlay final : public cOverlay {
public:
    cFadeOverlay();
    ~cFadeOverlay() override;

    float value() const { return m_fade; }
    // Clamped to 0 (black) .. 255 (clear).
    void set(float value);
    // The quad's buffer, made with a device current and let go before it goes.
    void createBuffer();
    void releaseBuffer();

    cRedraw::cOverlayLook look(const cOverlayCanvas& canvas) const override;
    bool shown(const cOverlayCanvas& canvas) const override;
    void draw(const cOverlayCanvas& canvas) override;

private:
    void rebuildQuad(uint32_t width, uint32_t height);

    float m_fade = 255.0f;
    bool m_dirty = true;
    std::unique_ptr<platform::cVertexBuffer> m_buffer;
};
