/*
 * Reads the frame count, length and frame size keys of an animation from a config section. Values
 * that cannot animate are logged and repaired before they are stored. Each reader returns false
 * only when its key is missing or cannot be read, and returns true otherwise.
 */
#include "engine/sprites/animationFrames.h"

#include "engine/config/cConfigSection.h"

#include <algorithm>

bool readFrameCount(const cConfigSection& config, const cNarrowString& key, uint32_t& out)
{
    // A local copy, so the repair to 1 and the clamp both happen before out is written.
    uint32_t frames = out;
    if (!config.get(key, frames))
        return false;
    if (frames == 0) {
        config.reportBadValue(key, config.text(key));
        frames = 1;
    }
    out = config.clamped(key, frames, 1u, maxFrames);
    return true;
}

bool readFrameSize(const cConfigSection& config, const cNarrowString& key, cPoint& out)
{
    if (!config.get(key, out))
        return false;
    if (!hasArea(out))
        config.reportReplacedValue(key, "the whole picture");
    return true;
}

bool readAnimLength(const cConfigSection& config, const cNarrowString& key, float& out)
{
    float length = out;
    if (!config.get(key, length))
        return false;
    // Written as !(length >= 0) so that NaN is caught too; a plain length < 0 would let it
    // through.
    if (!(length >= 0.0f)) {
        config.reportBadValue(key, config.text(key));
        length = 0.0f;
    }
    out = length;
    return true;
}
