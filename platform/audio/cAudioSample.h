#pragma once
// A decoded sound in one OpenAL buffer, played on up to ten voices. Internal to the audio module.
#include "platform/audio/cAudioChannel.h"
#include "platform/audio/pcmSound.h"

#include <memory>
#include <vector>

namespace platform {

class cAudioSample;

// One voice of a sample: a source that plays the sample's buffer.
class cSampleVoice : public cAudioChannel {
public:
    explicit cSampleVoice(const cAudioSample& sample) : m_sample(sample) {}
    ~cSampleVoice() override;

    bool play(bool restart) override;
    bool pause() override;
    bool stop() override;
    ChannelActivity activity() const override;
    bool setPosition(uint64_t frame) override;
    uint32_t rate() const override;
    uint32_t channels() const override;

    // Stops the voice and gives it the sample's own attributes. Without a mixer the voice has no
    // source and simply never sounds.
    void reset();
    ALint offset() const;
    bool hasSource() const { return m_source != 0; }
    // Gives the library back the source of a stopped voice; it is made again when the voice
    // next plays. False when the voice has none or is not stopped.
    bool releaseSource();

    AudioHandle handle = 0;

protected:
    void apply() override;

private:
    const cAudioSample& m_sample;
};

class cAudioSample {
public:
    cAudioSample(const PcmSound& pcm, uint32_t voices);
    ~cAudioSample();
    cAudioSample(const cAudioSample&) = delete;
    cAudioSample& operator=(const cAudioSample&) = delete;

    // A voice that is not sounding (one holding a source first), else the one that has played
    // furthest; the caller resets it for a new play.
    cSampleVoice* chooseVoice() const;
    // Voices holding a source.
    size_t sources() const;
    // Gives back the source of one stopped voice; false when none has one.
    bool releaseStoppedSource();

    ALuint buffer() const { return m_buffer; }
    uint32_t rate() const { return m_rate; }
    uint32_t channels() const { return m_channels; }
    size_t frames() const { return m_frames; }

private:
    ALuint m_buffer = 0;
    uint32_t m_rate = 0, m_channels = 0;
    size_t m_frames = 0;
    std::vector<std::unique_ptr<cSampleVoice>> m_voices;
};

} // namespace platform
