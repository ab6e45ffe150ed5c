#pragma once
// A stream: Ogg Vorbis decoded a few buffers ahead of an OpenAL source. Internal to the audio module;
// the device calls it with its lock held and its context current.
#include "platform/audio/cAudioChannel.h"
#include "platform/audio/cOggReader.h"

#include <deque>
#include <vector>

namespace platform {

class cAudioStream : public cAudioChannel {
public:
    cAudioStream() = default;
    ~cAudioStream() override;
    cAudioStream(const cAudioStream&) = delete;
    cAudioStream& operator=(const cAudioStream&) = delete;

    bool open(const uint8_t* data, size_t size);

    uint32_t rate() const override { return m_reader.rate(); }
    uint32_t channels() const override { return m_reader.channels(); }
    uint64_t totalFrames() const { return m_reader.totalFrames(); }

    bool play(bool restart) override;
    bool pause() override;
    bool stop() override;
    ChannelActivity activity() const override { return m_activity; }
    bool setPosition(uint64_t frame) override;
    // Refills played buffers and notices the end; called often while the device runs.
    void service();

private:
    bool fillOne(ALuint buffer);
    void prime();
    void clearQueue();
    void unqueuePlayed();
    void startSource();

    cOggReader m_reader;
    std::vector<ALuint> m_buffers, m_free;
    std::deque<uint64_t> m_queuedStarts; // the first frame of each queued buffer
    std::vector<int16_t> m_scratch;
    ChannelActivity m_activity = ChannelActivity::stopped;
    bool m_atEnd = false;
};

} // namespace platform
