/*
 * The random helpers scale cRandom::rand by 32767, so a draw of 32767 gives b exactly:
 * randomBetween(2, 4) with draw 16384 gives about 3. roomConfig looks the file up through
 * cPlacement.
 */
#include "restaurant/room/roomHelpers.h"

#include "engine/base/cRandom.h"
#include "restaurant/objects/cPlacement.h"

namespace room {

float randomBetween(float a, float b)
{
    const float r = static_cast<float>(cRandom::rand());
    return a + r * (b - a) / 32767.0f;
}

float randomShare()
{
    return static_cast<float>(cRandom::rand()) / 32767.0f;
}

const cIniReader* roomConfig(const char* name)
{
    return cPlacement::findIni(cNarrowString(name));
}

} // namespace room
