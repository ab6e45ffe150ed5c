#pragma once
// A layer drawn over the records, not from them (the fade, the statistics, the developer mark):
// what it shows, for the comparison with the last frame drawn, and its drawing. A new layer is
// one more entry in cOverlays' list.
#include "engine/redraw/cRedraw.h"

#include <cstdint>

namespace platform {
class cDevice;
class cOverlayFont;
} // namespace platform

// What a layer draws with: the device, the overlay font (null when none could be made), the
// picture's size and the device's state block the records' chunks start from.
struct cOverlayCanvas {
    platform::cDevice& device;
    platform::cOverlayFont* font = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t standardStates = 0;
};

class cOverlay {
public:
    virtual ~cOverlay() = default;
    // Alike bytes draw alike pixels, within where it shows.
    virtual cRedraw::cOverlayLook look(const cOverlayCanvas& canvas) const = 0;
    // Something of it is drawn this frame.
    virtual bool shown(const cOverlayCanvas& canvas) const = 0;
    // Over the picture, within the device's scissor; nothing when it is not shown.
    virtual void draw(const cOverlayCanvas& canvas) = 0;
};
