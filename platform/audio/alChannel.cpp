/*
 * Implements the OpenAL calls shared by every channel. These set up a flat source, turn frequency,
 * volume and pan into gain, pitch and position or stereo angles, map channel counts to 16-bit
 * formats, read source state and merge setAttributes arguments into stored attributes.
 */
#include "platform/audio/alChannel.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kHalfPi = 1.57079632679f;
constexpr float kSixthPi = 0.52359877559f;
// OpenAL Soft takes pitches up to this factor.
constexpr float kMaxPitch = 10.0f;

} // namespace

void prepareSource(ALuint source)
{
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
}

void applyAttributes(ALuint source, const ChannelAttributes& a, uint32_t rate, uint32_t channels)
{
    alSourcef(source, AL_GAIN, a.volume);
    // Pitch is the asked frequency over the sound's rate: 22050 Hz on a 44100 Hz sound plays at
    // 0.5. A zero rate plays at 1, and the clamp keeps pitch above zero.
    const float pitch = rate ? static_cast<float>(a.frequency) / static_cast<float>(rate) : 1.0f;
    alSourcef(source, AL_PITCH, std::clamp(pitch, 0.001f, kMaxPitch));
    if (channels == 1) {
        // A mono source goes round the listener: -1 hard left, 0 ahead, 1 hard right.
        const float angle = a.pan * kHalfPi;
        // Pan 1 gives an angle of pi/2 and a position of (1, 0, 0), hard right. Pan 0 gives (0, 0,
        // -1), straight ahead.
        alSource3f(source, AL_POSITION, std::sin(angle), 0.0f, -std::cos(angle));
    } else {
        // A stereo source keeps its near channel and swings the far one over to the near side.
        const float t = std::fabs(a.pan);
        // The channels start at plus and minus 30 degrees. Pan -0.5 moves the right channel from
        // -pi/6 to 0; pan -1 puts it at pi/6, beside the left one.
        float angles[2] = {kSixthPi, -kSixthPi};
        if (a.pan < 0)
            angles[1] = -kSixthPi + t * 2 * kSixthPi;
        else
            angles[0] = kSixthPi - t * 2 * kSixthPi;
        alSourcefv(source, AL_STEREO_ANGLES, angles);
    }
}

ALenum pcmFormat(uint32_t channels)
{
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

ChannelActivity sourceActivity(ALuint source)
{
    ALint state = AL_STOPPED;
    // Source 0 is never queried and reads as stopped.
    if (source)
        alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        return ChannelActivity::playing;
    if (state == AL_PAUSED)
        return ChannelActivity::paused;
    return ChannelActivity::stopped;
}

bool updateAttributes(ChannelAttributes& a, uint32_t rate, int32_t frequency, int32_t volume, int32_t pan)
{
    // A frequency below -1 rejects the whole call and leaves every attribute unchanged. 0 restores
    // the sound's own rate.
    if (frequency < kKeepFrequency)
        return false;
    if (frequency == kOriginalFrequency)
        a.frequency = rate;
    else if (frequency != kKeepFrequency)
        a.frequency = static_cast<uint32_t>(frequency);
    // Values are clamped, then scaled: volume 150 becomes 1.0, and pan -200 becomes -1.0.
    if (volume != kKeepVolume)
        a.volume = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
    if (pan != kKeepPan)
        a.pan = static_cast<float>(std::clamp(pan, -100, 100)) / 100.0f;
    return true;
}

} // namespace platform
