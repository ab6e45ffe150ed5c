#include "restaurant/room/roomHelpers.h"

#include "engine/core/cRandom.h"
#include "restaurant/objects/cPlacement.h"
#include "ui/cPicture.h"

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

void setShown(cPicture& picture, bool on)
{
    if (on) {
        picture.show();
        picture.enable();
    } else {
        picture.hide();
        picture.disable();
    }
}

const cIniReader* roomConfig(const char* name)
{
    return cPlacement::findIni(cNarrowString(name));
}

} // namespace room
