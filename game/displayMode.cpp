#include "game/displayMode.h"

#include "engine/core/cSettingsManager.h"
#include "engine/devices/cGraphics.h"
#include "engine/devices/cInputManager.h"

void switchFullscreen(bool on)
{
    if (cSettingsManager* settings = getSettingsManager())
        settings->setBool(L"Graphics", L"fullscreen", on);
    if (cGraphics* graphics = getGraphics())
        graphics->requestReset(true);
    if (cInputManager* input = getInputManager())
        input->setMouseExclusive(on);
}

bool readFullscreen()
{
    bool fullscreen = kDefaultFullscreen;
    if (cSettingsManager* settings = getSettingsManager())
        settings->getBool(L"Graphics", L"fullscreen", fullscreen);
    return fullscreen;
}
