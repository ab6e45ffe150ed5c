/*
 * Reads configured positions and keeps them within the field from fieldLow to fieldHigh.
 */
#include "minigame/mgField.h"

#include "engine/config/cConfigSection.h"

namespace {

const cPoint fieldLow(-800.0f, -600.0f);
const cPoint fieldHigh(1600.0f, 1200.0f);

} // namespace

bool getFieldPoint(const cConfigSection& section, const cNarrowString& key, cPoint& out)
{
    // The result tells whether the key was read. The clamp applies either way, so a value kept
    // from before is also bounded: an x of 2000 becomes 1600.
    const bool read = section.get(key, out);
    out = section.clamped(key, out, fieldLow, fieldHigh);
    return read;
}

bool getFieldX(const cConfigSection& section, const cNarrowString& key, float& out)
{
    const bool read = section.get(key, out);
    out = section.clamped(key, out, fieldLow.x, fieldHigh.x);
    return read;
}

bool getFieldY(const cConfigSection& section, const cNarrowString& key, float& out)
{
    const bool read = section.get(key, out);
    out = section.clamped(key, out, fieldLow.y, fieldHigh.y);
    return read;
}
