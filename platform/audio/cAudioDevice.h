#pragma once
// The game's sound output: samples with a few voices each, streams decoded while they play,
// and channels with frequency, volume, pan, looping and position. Handles are 32-bit, 0 for failure.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

using AudioHandle = uint32_t;

enum class ChannelActivity : uint32_t { stopped = 0, playing = 1, paused = 3 };

// Channel flags (info and setFlags).
constexpr uint32_t kChannelLoop = 4;

// setAttributes: values that leave an attribute as it is, and the frequency a channel was made with.
constexpr int32_t kKeepFrequency = -1;
constexpr int32_t kOriginalFrequency = 0;
constexpr int32_t kKeepVolume = -1;
constexpr int32_t kKeepPan = -101;

struct ChannelInfo {
    uint32_t frequency = 0; // the rate the channel was made with
    uint32_t channels = 0;
    uint32_t flags = 0;
};

class cAudioDevice {
public:
    // The sources asked of the library, each costing it a voice's mixing state from the start
    // (and no effect sends, which nothing uses): the sample voices sounding at once, at most
    // (one that is stopped gives its source up when they are all held; a sample played while
    // all of them sound gets no channel), and the streams.
    static constexpr uint32_t sampleSources = 60;
    static constexpr uint32_t streamSources = 4;

    cAudioDevice();
    ~cAudioDevice(); // closes
    cAudioDevice(const cAudioDevice&) = delete;
    cAudioDevice& operator=(const cAudioDevice&) = delete;

    // The system's default output (or the named one). False when it does not open.
    bool openOutput(uint32_t frequency, const char* deviceName = nullptr);
    // What the sound library wrote while the output was opened: it is kept off
    // the terminal and handed to the caller's log instead.
    const std::string& openMessages() const { return m_openMessages; }
    // A device that plays nothing but keeps time like one that does: sounds end, loops go round.
    // Every later call behaves as with an output. It opens whatever the system has.
    bool openSilent(uint32_t frequency);
    // Mixes only when render() asks (stereo, 16 bits); for checking what would be heard.
    bool openLoopback(uint32_t frequency);
    // Frees every sample, stream and channel. An output gets a few seconds to close: false
    // when the library was still stopping it then, and was left to finish on its own.
    bool close();

    bool isOpen() const;
    bool isSilent() const;

    // Pause and resume the whole output (everything keeps its place).
    bool start();
    bool stop();

    // Loopback devices only: mixes the next frames into interleaved stereo.
    void render(int16_t* out, uint32_t frames);

    // A sample from Ogg Vorbis or WAV bytes (copied); maxVoices is clamped to 1-10.
    AudioHandle loadSample(const void* data, size_t size, uint32_t maxVoices);
    // A channel to play the sample on: a free voice, or else the voice that has played furthest
    // (which stops). Each call gives a new handle; the voice's old handle goes dead. 0 when
    // every sample source is sounding.
    AudioHandle sampleChannel(AudioHandle sample);

    // A stream decoded while it plays from Ogg Vorbis bytes that the caller keeps alive until freeStream.
    AudioHandle createStream(const void* data, size_t size);
    bool freeStream(AudioHandle stream);

    // Channels: sample channels and streams.
    bool play(AudioHandle channel, bool restart);
    bool pause(AudioHandle channel);
    bool stopChannel(AudioHandle channel);
    ChannelActivity activity(AudioHandle channel);
    // frequency in Hz (kOriginalFrequency, kKeepFrequency); volume 0-100 (kKeepVolume);
    // pan -100 left to 100 right (kKeepPan). Out-of-range values are clamped.
    bool setAttributes(AudioHandle channel, int32_t frequency, int32_t volume, int32_t pan);
    bool info(AudioHandle channel, ChannelInfo& out);
    bool setFlags(AudioHandle channel, uint32_t flags);
    // Byte positions count decoded 16-bit frames. -1 for an unknown channel.
    int64_t secondsToBytes(AudioHandle channel, double seconds);
    bool setPosition(AudioHandle channel, uint64_t bytes);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_openMessages;
};

} // namespace platform
