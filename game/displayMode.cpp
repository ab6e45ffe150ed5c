#include "game/displayMode.h"

#include "engine/graphics/cGraphics.h"
#include "engine/input/cInputManager.h"
#include "engine/log/gameLog.h"
#include "engine/settings/cSettingsManager.h"
#include "engine/timer/cTimer.h"

namespace {

// About half a second at the display's rate: the switch itself and the frames
// the desktop takes to show the new mode are not play.
constexpr uint32_t switchFrames = 30;

} // namespace

void switchFullscreen(bool on)
{
    // Every change of the saved mode is in the log with its cause; the one the display
    // refuses is logged where it is refused.
    gameLog(on ? "  full screen switched on by the player" : "  full screen switched off by the player");
    if (cTimer* timer = getTimer())
        timer->skipFrames(switchFrames);
    if (cSettingsManager* settings = getSettingsManager())
        settings->setBool(kGraphicsSection, kFullscreenKey, on);
    if (cGraphics* graphics = getGraphics())
        graphics->requestReset(true);
    if (cInputManager* input = getInputManager())
        input->setMouseExclusive(on);
}

bool readFullscreen()
{
    bool fullscreen = kDefaultFullscreen;
    if (cSettingsManager* settings = getSettingsManager())
        settings->getBool(kGraphicsSection, kFullscreenKey, fullscreen);
    return fullscreen;
}
