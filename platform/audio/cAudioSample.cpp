/*
 * Plays one decoded sound on several voices at once. The sample owns one OpenAL buffer filled from
 * the PCM data and a fixed set of voices; each voice makes its own source, bound to that buffer,
 * the first time it is reset. A caller takes a voice from chooseVoice, resets it and then plays
 * it. releaseStoppedSource hands the source of a stopped voice back, and reset makes a new one
 * when that voice is next used.
 */
#include "platform/audio/cAudioSample.h"

#include <algorithm>

namespace platform {

cSampleVoice::~cSampleVoice()
{
    if (m_source) {
        alSourceStop(m_source);
        alDeleteSources(1, &m_source);
    }
}

bool cSampleVoice::releaseSource()
{
    // Fails while the voice is playing or paused, so a sounding voice is never cut off.
    if (!m_source || activity() != ChannelActivity::stopped)
        return false;
    alDeleteSources(1, &m_source);
    m_source = 0;
    return true;
}

uint32_t cSampleVoice::rate() const
{
    return m_sample.rate();
}
uint32_t cSampleVoice::channels() const
{
    return m_sample.channels();
}

void cSampleVoice::reset()
{
    if (!m_source) {
        // Sources are made on first use: most samples never sound on all their voices.
        alGenSources(1, &m_source);
        // alGenSources can fail and leave m_source at 0; every later call checks for that, so such
        // a voice stays silent.
        if (m_source) {
            prepareSource(m_source);
            alSourcei(m_source, AL_BUFFER, static_cast<ALint>(m_sample.buffer()));
        }
    }
    if (m_source)
        alSourceStop(m_source);
    // Each play starts from default attributes, with the frequency set to the sample's own rate;
    // apply then pushes them, looping included, to the source.
    m_attributes = ChannelAttributes{};
    m_attributes.frequency = rate();
    apply();
}

void cSampleVoice::apply()
{
    cAudioChannel::apply();
    if (m_source)
        alSourcei(m_source, AL_LOOPING, m_attributes.loop ? AL_TRUE : AL_FALSE);
}

ALint cSampleVoice::offset() const
{
    ALint offset = 0;
    if (m_source)
        alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
    return offset;
}

bool cSampleVoice::play(bool restart)
{
    // Playing a playing source starts it over; a paused one resumes, a stopped one starts.
    if (m_source && (restart || activity() != ChannelActivity::playing))
        alSourcePlay(m_source);
    // Reports success even with no source, so a voice that could not get a source fails quietly.
    return true;
}

bool cSampleVoice::pause()
{
    if (activity() != ChannelActivity::playing)
        return false;
    alSourcePause(m_source);
    return true;
}

bool cSampleVoice::stop()
{
    if (m_source)
        alSourceStop(m_source);
    return true;
}

ChannelActivity cSampleVoice::activity() const
{
    return sourceActivity(m_source);
}

bool cSampleVoice::setPosition(uint64_t frame)
{
    // Only frames inside the sample are accepted: with 1000 frames, 999 is taken and 1000 is
    // refused. The check still runs when there is no source.
    if (frame >= m_sample.frames())
        return false;
    if (m_source)
        alSourcei(m_source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
    return true;
}

cAudioSample::cAudioSample(const PcmSound& pcm, uint32_t voices)
    : m_rate(pcm.rate),
      m_channels(pcm.channels),
      m_frames(pcm.frames())
{
    alGenBuffers(1, &m_buffer);
    // The size is in bytes, two per sample: 1000 stereo frames are 2000 samples, so 4000 bytes.
    if (m_buffer)
        alBufferData(m_buffer, pcmFormat(pcm.channels), pcm.samples.data(),
                     static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), static_cast<ALsizei>(pcm.rate));
    // The voices are made without sources; reset creates them later.
    for (uint32_t i = 0; i < voices; ++i)
        m_voices.push_back(std::make_unique<cSampleVoice>(*this));
}

cAudioSample::~cAudioSample()
{
    m_voices.clear(); // the sources let go of the buffer first
    if (m_buffer)
        alDeleteBuffers(1, &m_buffer);
}

cSampleVoice* cAudioSample::chooseVoice() const
{
    cSampleVoice* chosen = nullptr;
    cSampleVoice* stoppedWithout = nullptr;
    ALint furthest = -1;
    // The first stopped voice that holds a source wins at once. Otherwise the first stopped voice
    // without one is taken, and failing that the sounding voice with the largest offset. Example:
    // A playing at 500, B paused at 1200 and C stopped gives C; without C it gives B. The result
    // is null only when there are no voices.
    for (const auto& voice : m_voices) {
        if (voice->activity() == ChannelActivity::stopped) {
            if (voice->hasSource())
                return voice.get();
            if (!stoppedWithout)
                stoppedWithout = voice.get();
            continue;
        }
        const ALint offset = voice->offset();
        if (offset > furthest) {
            furthest = offset;
            chosen = voice.get();
        }
    }
    return stoppedWithout ? stoppedWithout : chosen;
}

size_t cAudioSample::sources() const
{
    return static_cast<size_t>(
        std::count_if(m_voices.begin(), m_voices.end(), [](const auto& voice) { return voice->hasSource(); }));
}

bool cAudioSample::releaseStoppedSource()
{
    // Frees at most one source per call, from the first stopped voice that holds one.
    for (const auto& voice : m_voices)
        if (voice->releaseSource())
            return true;
    return false;
}

} // namespace platform
