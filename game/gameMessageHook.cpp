#include "game/gameMessageHook.h"

#include "engine/devices/cSoundManager.h"
#include "game/cGame.h"
#include "platform/window/messages.h"

namespace {

void pauseOnFocusLoss()
{
    // A running level or minigame pauses itself here once those screens exist.
    if (cSoundManager* sound = getSoundManager()) {
        sound->pauseAll();
        sound->pauseMusic();
    }
}

} // namespace

int64_t gameMessageHook(uint32_t message, uint64_t wParam, int64_t, bool&)
{
    cSoundManager* sound = getSoundManager();
    switch (message) {
    case platform::msgDestroy:
        if (sound) {
            sound->stopAll();
            sound->stopMusic(true);
        }
        break;
    case platform::msgActivate:
        if (wParam == platform::activeInactive)
            pauseOnFocusLoss();
        else if ((wParam == platform::activeActive || wParam == platform::activeClick) && sound) {
            sound->resumeAll();
            sound->resumeMusic();
        }
        break;
    case platform::msgActivateApp:
        if (wParam == 0)
            pauseOnFocusLoss();
        break;
    case platform::msgKeyDown:
        if (cGame* game = getGame())
            game->onKey(static_cast<uint32_t>(wParam & 0xFF));
        break;
    case platform::msgSysKeyDown:
        if (wParam == platform::vkReturn)
            if (cGame* game = getGame())
                game->toggleFullscreen();
        break;
    default:
        break;
    }
    return 0;
}
