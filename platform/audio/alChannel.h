#pragma once
// OpenAL pieces shared by sample voices and streams. Internal to the audio module.
#ifndef AL_ALEXT_PROTOTYPES
#define AL_ALEXT_PROTOTYPES
#endif
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "platform/audio/cAudioDevice.h"

#include <cstdint>

namespace platform {

struct ChannelAttributes {
    uint32_t frequency = 0; // Hz
    float volume = 1.0f; // 0-1
    float pan = 0.0f; // -1 left to 1 right
    bool loop = false;
};

// Gain, pitch and pan of a source that plays sound made at rate with that many channels.
void applyAttributes(ALuint source, const ChannelAttributes& attributes, uint32_t rate, uint32_t channels);
// Places the source at the listener with no distance effects: the game's sound is flat.
void prepareSource(ALuint source);
ALenum pcmFormat(uint32_t channels);
ChannelActivity sourceActivity(ALuint source);
bool updateAttributes(ChannelAttributes& attributes, uint32_t rate, int32_t frequency, int32_t volume, int32_t pan);

} // namespace platform
