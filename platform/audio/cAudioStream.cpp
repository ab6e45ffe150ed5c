/*
 * Streams an Ogg Vorbis file through four OpenAL buffers of 4096 frames each. open sets up the
 * reader, the source and the buffers. prime decodes into free buffers and queues them, and
 * service, called while playing, unqueues played buffers, refills them and notices when the source
 * has run dry or reached the end. m_free lists the buffers that are not queued, and m_queuedStarts
 * holds each queued buffer's first frame in queue order, which stop uses to work out the frame
 * reached. m_activity is kept here rather than read from the source, because the source stops on
 * its own whenever its queue empties.
 */
#include "platform/audio/cAudioStream.h"

namespace platform {
namespace {

// At 44100 Hz, four buffers of 4096 frames hold about 0.37 s of sound ahead of the source.
constexpr size_t kBufferCount = 4;
constexpr size_t kBufferFrames = 4096;

} // namespace

cAudioStream::~cAudioStream()
{
    if (m_source) {
        alSourceStop(m_source);
        // Detaching the buffers first means none is still attached to a source when the buffers
        // are deleted below.
        alSourcei(m_source, AL_BUFFER, 0);
        alDeleteSources(1, &m_source);
    }
    for (ALuint b : m_buffers)
        if (b)
            alDeleteBuffers(1, &b);
}

bool cAudioStream::open(const uint8_t* data, size_t size)
{
    if (!m_reader.open(data, size))
        return false;
    m_attributes.frequency = m_reader.rate();
    // Holds one buffer's worth of interleaved samples: 8192 for stereo.
    m_scratch.resize(kBufferFrames * m_reader.channels());
    alGenSources(1, &m_source);
    m_buffers.assign(kBufferCount, 0);
    alGenBuffers(static_cast<ALsizei>(kBufferCount), m_buffers.data());
    m_free = m_buffers;
    if (m_source)
        prepareSource(m_source);
    apply();
    return true;
}

bool cAudioStream::fillOne(ALuint buffer)
{
    // The reader's position before the read is recorded as this buffer's first frame. When the
    // read hits the end and looping is on, the reader rewinds and reads again, so the loop has no
    // gap and the start becomes 0.
    uint64_t start = m_reader.position();
    size_t frames = m_reader.read(m_scratch.data(), kBufferFrames);
    if (frames == 0 && m_attributes.loop && m_reader.seek(0)) {
        start = 0;
        frames = m_reader.read(m_scratch.data(), kBufferFrames);
    }
    if (frames == 0)
        return false;
    alBufferData(buffer, pcmFormat(channels()), m_scratch.data(),
                 static_cast<ALsizei>(frames * channels() * sizeof(int16_t)), static_cast<ALsizei>(rate()));
    alSourceQueueBuffers(m_source, 1, &buffer);
    m_queuedStarts.push_back(start);
    return true;
}

void cAudioStream::prime()
{
    // Buffers are taken from the back and removed only once filled, so a buffer that got no data
    // stays free.
    while (!m_free.empty() && fillOne(m_free.back()))
        m_free.pop_back();
}

void cAudioStream::clearQueue()
{
    if (m_source) {
        alSourceStop(m_source);
        // Setting AL_BUFFER to 0 on the stopped source unqueues everything, so every buffer
        // becomes free again.
        alSourcei(m_source, AL_BUFFER, 0);
    }
    m_queuedStarts.clear();
    m_free = m_buffers;
}

void cAudioStream::unqueuePlayed()
{
    ALint processed = 0;
    if (m_source)
        alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    // The count is capped by the deque's size, so the start frames and the free list stay in step
    // with the source's queue.
    for (; processed > 0 && !m_queuedStarts.empty(); --processed) {
        ALuint b = 0;
        alSourceUnqueueBuffers(m_source, 1, &b);
        m_queuedStarts.pop_front();
        m_free.push_back(b);
    }
}

void cAudioStream::startSource()
{
    prime();
    if (m_queuedStarts.empty()) {
        // Nothing left to play.
        m_activity = ChannelActivity::stopped;
        m_atEnd = true;
        return;
    }
    if (m_source)
        alSourcePlay(m_source);
    m_activity = ChannelActivity::playing;
}

bool cAudioStream::play(bool restart)
{
    // A restart, or a play after the stream ended on its own, rewinds to frame 0.
    if (restart || (m_activity == ChannelActivity::stopped && m_atEnd)) {
        clearQueue();
        m_reader.seek(0);
        m_atEnd = false;
        startSource();
        return true;
    }
    if (m_activity == ChannelActivity::paused) {
        // The queue can be empty while paused after setPosition found nothing to prime;
        // startSource then refills it or marks the end.
        if (m_queuedStarts.empty()) {
            startSource();
        } else {
            if (m_source)
                alSourcePlay(m_source);
            m_activity = ChannelActivity::playing;
        }
        return true;
    }
    // After stop the reader still points at the frame reached, so the queue refills from there.
    if (m_activity == ChannelActivity::stopped)
        startSource();
    return true;
}

bool cAudioStream::pause()
{
    if (m_activity != ChannelActivity::playing)
        return false;
    if (m_source)
        alSourcePause(m_source);
    m_activity = ChannelActivity::paused;
    return true;
}

bool cAudioStream::stop()
{
    if (m_activity == ChannelActivity::stopped)
        return true;
    // Keep the place that was reached, so a play without restart goes on from there.
    unqueuePlayed();
    uint64_t position = m_reader.position();
    if (!m_queuedStarts.empty()) {
        ALint offset = 0;
        if (m_source)
            alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
        // The offset counts from the first buffer still queued. Example: buffers starting at 8192
        // and 12288 with offset 1000 give frame 9192.
        position = m_queuedStarts.front() + static_cast<uint64_t>(offset > 0 ? offset : 0);
    }
    clearQueue();
    // Clamped to the total, because the reader refuses any seek beyond it.
    m_reader.seek(position < totalFrames() ? position : totalFrames());
    m_activity = ChannelActivity::stopped;
    return true;
}

bool cAudioStream::setPosition(uint64_t frame)
{
    // The total itself is accepted; the next read there simply yields nothing.
    if (frame > totalFrames())
        return false;
    clearQueue();
    if (!m_reader.seek(frame))
        return false;
    m_atEnd = false;
    if (m_activity == ChannelActivity::playing) {
        startSource();
    } else if (m_activity == ChannelActivity::paused) {
        prime(); // waits, queued, for the resume
    }
    return true;
}

void cAudioStream::service()
{
    if (m_activity != ChannelActivity::playing)
        return;
    unqueuePlayed();
    prime();
    ALint queued = 0, state = AL_STOPPED;
    if (m_source) {
        alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    }
    // Still playing: the refill above is all that is needed.
    if (state == AL_PLAYING)
        return;
    if (queued > 0) {
        alSourcePlay(m_source); // ran dry before the refill came
        return;
    }
    // The source is stopped and nothing is queued, so the stream has ended; m_atEnd makes the next
    // play start again from frame 0.
    m_queuedStarts.clear();
    m_activity = ChannelActivity::stopped;
    m_atEnd = true;
}

} // namespace platform
