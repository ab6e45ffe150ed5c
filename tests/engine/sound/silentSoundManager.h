#pragma once
// A sound manager on the silent device, for the tests that only note what is
// loaded or played: opening the system's output (even its null driver) costs
// more than most of those tests themselves.
#include "engine/sound/cSoundManager.h"

class cSilentSoundManager : public cSoundManager {
public:
    // The failing opener is in place only while the base opens its device.
    cSilentSoundManager() : cSoundManager(withoutDevice()) { cSoundManager::setDeviceOpener({}); }

private:
    static const void* withoutDevice()
    {
        cSoundManager::setDeviceOpener([](platform::cAudioDevice&, uint32_t) { return false; });
        return nullptr;
    }
};
