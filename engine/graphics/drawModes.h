#pragma once
// Named ways of drawing a sprite apart from the standard states. The graphics
// manager sets a mode's states before the sprite's quad and the standard ones
// again after it, so nothing above the engine touches the device for them.
#include "engine/records/cDrawRecord.h"

#include <cstdint>

enum class eDrawMode : uint8_t {
    standard,
    // The picture's shape filled with the vertex colour at the vertex alpha.
    vertexColorShape,
    // Texels of alpha 128 or less are cut (the alpha test's reference).
    halfAlphaCutout,
};

// What runs before a sprite of that mode is drawn; null for the standard mode.
cDeviceCallback drawModeCallback(eDrawMode mode);
