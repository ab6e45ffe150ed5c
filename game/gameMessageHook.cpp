#include "game/gameMessageHook.h"

#include "engine/sound/cSoundManager.h"
#include "game/cGame.h"
#include "game/developerCodes.h"
#include "platform/window/messages.h"

namespace {

void pauseOnFocusLoss()
{
    if (cGame* game = getGame())
        game->onFocusLost();
    if (cSoundManager* sound = getSoundManager()) {
        sound->pauseAll();
        sound->pauseMusic();
    }
}

// Bit 30 of a key message: the key was down already (auto-repeat).
bool isRepeat(int64_t lParam)
{
    return (lParam & (int64_t(1) << 30)) != 0;
}

} // namespace

int64_t gameMessageHook(uint32_t message, uint64_t wParam, int64_t lParam, bool&)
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
        // A held key types its code once; repeats would fire the codes again.
        if (isRepeat(lParam))
            break;
        // Shift and Control are held, not typed: a code typed in capitals matches too.
        if (const uint32_t key = static_cast<uint32_t>(wParam & 0xFF);
            key != platform::vkShift && key != platform::vkControl)
            recordCheatKey(static_cast<char>(key));
        if (cGame* game = getGame())
            game->onKey(static_cast<uint32_t>(wParam & 0xFF));
        break;
    case platform::msgSysKeyDown:
        if (wParam == platform::vkReturn && !isRepeat(lParam))
            if (cGame* game = getGame())
                game->toggleFullscreen();
        break;
    default: break;
    }
    return 0;
}
