/*
 * Reads frame counts and lengths from a config section; unusable values are logged and read as a
 * still picture's, 1 frame or length 0.
 */
#include "engine/devices/animationFrames.h"

#include "engine/core/cConfigSection.h"

#include <algorithm>

bool readFrameCount(const cConfigSection& config, const cNarrowString& key, uint32_t& out)
{
    uint32_t frames = out;
    if (!config.get(key, frames))
        return false;
    if (frames == 0)
        config.reportBadValue(key, config.text(key));
    out = std::max<uint32_t>(frames, 1);
    return true;
}

bool readAnimLength(const cConfigSection& config, const cNarrowString& key, float& out)
{
    float length = out;
    if (!config.get(key, length))
        return false;
    // The negated test also catches not-a-number, which fails every comparison.
    if (!(length >= 0.0f)) {
        config.reportBadValue(key, config.text(key));
        length = 0.0f;
    }
    out = length;
    return true;
}
