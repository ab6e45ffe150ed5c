#include "platform/audio/cAudioDevice.h"

#include "platform/audio/alChannel.h"
#include "platform/audio/cAudioStream.h"
#include "platform/audio/pcmSound.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

enum class Kind { none, output, silent, loopback };

constexpr uint32_t kMaxVoices = 10;
constexpr uint32_t kRenderChunk = 512;
constexpr auto kServicePeriod = std::chrono::milliseconds(10);

struct Voice {
    ALuint source = 0;
    AudioHandle handle = 0;
    ChannelAttributes attributes;
};

struct Sample {
    ALuint buffer = 0;
    uint32_t rate = 0;
    uint32_t channels = 0;
    std::vector<Voice> voices;
};

} // namespace

struct cAudioDevice::Impl {
    std::mutex mutex;
    Kind kind = Kind::none;
    uint32_t frequency = 44100;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool started = true;
    AudioHandle nextHandle = 1;

    std::map<AudioHandle, Sample> samples;
    std::map<AudioHandle, std::unique_ptr<cAudioStream>> streams;
    // Live sample channels: the sample and the voice that each handle plays on.
    std::unordered_map<AudioHandle, std::pair<AudioHandle, size_t>> voices;

    std::thread worker;
    std::condition_variable wake;
    bool quit = false;
    std::vector<int16_t> scratch;

    // Every entry point holds the lock with the device's context current on its thread.
    struct Scope {
        std::unique_lock<std::mutex> lock;
        explicit Scope(Impl& impl) : lock(impl.mutex) { alcSetThreadContext(impl.context); }
        ~Scope() { alcSetThreadContext(nullptr); }
    };

    AudioHandle newHandle()
    {
        if (nextHandle == 0)
            nextHandle = 1;
        return nextHandle++;
    }

    bool createContext(ALCdevice* d, const ALCint* attributes)
    {
        if (!d)
            return false;
        ALCcontext* c = alcCreateContext(d, attributes);
        if (!c) {
            alcCloseDevice(d);
            return false;
        }
        device = d;
        context = c;
        return true;
    }

    Voice* voiceOf(AudioHandle channel, Sample** sampleOut = nullptr)
    {
        auto it = voices.find(channel);
        if (it == voices.end())
            return nullptr;
        Sample& s = samples.at(it->second.first);
        if (sampleOut)
            *sampleOut = &s;
        return &s.voices[it->second.second];
    }

    cAudioStream* streamOf(AudioHandle channel)
    {
        auto it = streams.find(channel);
        return it == streams.end() ? nullptr : it->second.get();
    }

    void serviceStreams()
    {
        for (auto& [handle, stream] : streams)
            stream->service();
    }

    void renderLocked(int16_t* out, uint32_t frames)
    {
        while (frames > 0) {
            const uint32_t n = std::min(frames, kRenderChunk);
            serviceStreams();
            alcRenderSamplesSOFT(device, out, static_cast<ALCsizei>(n));
            out += n * 2;
            frames -= n;
        }
        serviceStreams();
    }

    void run()
    {
        auto last = std::chrono::steady_clock::now();
        std::unique_lock<std::mutex> lock(mutex);
        while (!quit) {
            wake.wait_for(lock, kServicePeriod);
            if (quit)
                break;
            alcSetThreadContext(context);
            const auto now = std::chrono::steady_clock::now();
            if (kind == Kind::silent && context) {
                // Keep the silent mix in step with the clock, so sounds take as long as they would.
                const double seconds = std::min(std::chrono::duration<double>(now - last).count(), 0.5);
                const auto frames = static_cast<uint32_t>(seconds * frequency);
                if (started && frames > 0) {
                    scratch.resize(static_cast<size_t>(frames) * 2);
                    renderLocked(scratch.data(), frames);
                }
                if (frames > 0 || !started)
                    last = now;
            } else {
                serviceStreams();
            }
            alcSetThreadContext(nullptr);
        }
    }

    void startWorker()
    {
        quit = false;
        worker = std::thread([this] { run(); });
    }

    void freeAll()
    {
        streams.clear();
        for (auto& [handle, sample] : samples) {
            for (Voice& v : sample.voices)
                if (v.source) {
                    alSourceStop(v.source);
                    alDeleteSources(1, &v.source);
                }
            if (sample.buffer)
                alDeleteBuffers(1, &sample.buffer);
        }
        samples.clear();
        voices.clear();
    }
};

cAudioDevice::cAudioDevice() : m_impl(std::make_unique<Impl>()) {}

cAudioDevice::~cAudioDevice()
{
    close();
}

bool cAudioDevice::openOutput(uint32_t frequency, const char* deviceName)
{
    close();
    Impl& m = *m_impl;
    const ALCint attributes[] = {ALC_FREQUENCY, static_cast<ALCint>(frequency), 0};
    if (!m.createContext(alcOpenDevice(deviceName), attributes))
        return false;
    m.kind = Kind::output;
    m.frequency = frequency;
    m.startWorker();
    return true;
}

namespace {

ALCdevice* openLoopbackDevice(uint32_t frequency)
{
    ALCdevice* d = alcLoopbackOpenDeviceSOFT(nullptr);
    if (d && !alcIsRenderFormatSupportedSOFT(d, static_cast<ALCsizei>(frequency), ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
        alcCloseDevice(d);
        return nullptr;
    }
    return d;
}

} // namespace

bool cAudioDevice::openSilent(uint32_t frequency)
{
    close();
    Impl& m = *m_impl;
    if (frequency == 0)
        frequency = 44100;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, static_cast<ALCint>(frequency), ALC_HRTF_SOFT, ALC_FALSE, 0};
    // Without even a mixer the calls still answer; sounds then end at once.
    m.createContext(openLoopbackDevice(frequency), attributes);
    m.kind = Kind::silent;
    m.frequency = frequency;
    m.startWorker();
    return true;
}

bool cAudioDevice::openLoopback(uint32_t frequency)
{
    close();
    Impl& m = *m_impl;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,   ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,           ALC_FREQUENCY,     static_cast<ALCint>(frequency),
                                 ALC_HRTF_SOFT,            ALC_FALSE,         ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,                0};
    if (!m.createContext(openLoopbackDevice(frequency), attributes))
        return false;
    m.kind = Kind::loopback;
    m.frequency = frequency;
    return true;
}

void cAudioDevice::close()
{
    Impl& m = *m_impl;
    if (m.worker.joinable()) {
        {
            std::lock_guard<std::mutex> guard(m.mutex);
            m.quit = true;
        }
        m.wake.notify_all();
        m.worker.join();
    }
    {
        Impl::Scope scope(m);
        m.freeAll();
    }
    if (m.context)
        alcDestroyContext(m.context);
    if (m.device)
        alcCloseDevice(m.device);
    m.context = nullptr;
    m.device = nullptr;
    m.kind = Kind::none;
    m.started = true;
}

bool cAudioDevice::isOpen() const
{
    return m_impl->kind != Kind::none;
}

bool cAudioDevice::isSilent() const
{
    return m_impl->kind == Kind::silent;
}

bool cAudioDevice::start()
{
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    if (m.kind == Kind::none)
        return false;
    if (m.kind == Kind::output && !m.started)
        alcDeviceResumeSOFT(m.device);
    m.started = true;
    return true;
}

bool cAudioDevice::stop()
{
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    if (m.kind == Kind::none)
        return false;
    if (m.kind == Kind::output && m.started)
        alcDevicePauseSOFT(m.device);
    m.started = false;
    return true;
}

void cAudioDevice::render(int16_t* out, uint32_t frames)
{
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    if (m.kind != Kind::loopback || !m.started) {
        std::fill(out, out + static_cast<size_t>(frames) * 2, int16_t(0));
        return;
    }
    m.renderLocked(out, frames);
}

AudioHandle cAudioDevice::loadSample(const void* data, size_t size, uint32_t maxVoices)
{
    PcmSound pcm;
    if (!decodeSound(static_cast<const uint8_t*>(data), size, pcm))
        return 0;
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    if (m.kind == Kind::none)
        return 0;
    Sample sample;
    sample.rate = pcm.rate;
    sample.channels = pcm.channels;
    sample.voices.resize(std::clamp(maxVoices, 1u, kMaxVoices));
    alGenBuffers(1, &sample.buffer);
    if (sample.buffer)
        alBufferData(sample.buffer, pcmFormat(pcm.channels), pcm.samples.data(),
                     static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), static_cast<ALsizei>(pcm.rate));
    const AudioHandle handle = m.newHandle();
    m.samples.emplace(handle, std::move(sample));
    return handle;
}

AudioHandle cAudioDevice::sampleChannel(AudioHandle sampleHandle)
{
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    auto it = m.samples.find(sampleHandle);
    if (it == m.samples.end())
        return 0;
    Sample& sample = it->second;
    // A voice that is not sounding, else the one that has played furthest.
    size_t chosen = sample.voices.size();
    ALint furthest = -1;
    for (size_t i = 0; i < sample.voices.size(); ++i) {
        const Voice& v = sample.voices[i];
        if (sourceActivity(v.source) == ChannelActivity::stopped) {
            chosen = i;
            break;
        }
        ALint offset = 0;
        alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
        if (offset > furthest) {
            furthest = offset;
            chosen = i;
        }
    }
    Voice& voice = sample.voices[chosen];
    if (!voice.source) {
        alGenSources(1, &voice.source);
        if (voice.source) {
            prepareSource(voice.source);
            alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(sample.buffer));
        }
    }
    if (voice.source)
        alSourceStop(voice.source);
    voice.attributes = ChannelAttributes{};
    voice.attributes.frequency = sample.rate;
    if (voice.source) {
        applyAttributes(voice.source, voice.attributes, sample.rate, sample.channels);
        alSourcei(voice.source, AL_LOOPING, AL_FALSE);
    }
    m.voices.erase(voice.handle);
    voice.handle = m.newHandle();
    m.voices[voice.handle] = {sampleHandle, chosen};
    return voice.handle;
}

AudioHandle cAudioDevice::createStream(const void* data, size_t size)
{
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    if (m.kind == Kind::none)
        return 0;
    auto stream = std::make_unique<cAudioStream>();
    if (!stream->open(static_cast<const uint8_t*>(data), size))
        return 0;
    const AudioHandle handle = m.newHandle();
    m.streams.emplace(handle, std::move(stream));
    return handle;
}

bool cAudioDevice::freeStream(AudioHandle stream)
{
    Impl::Scope scope(*m_impl);
    return m_impl->streams.erase(stream) > 0;
}

bool cAudioDevice::play(AudioHandle channel, bool restart)
{
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    if (cAudioStream* s = m.streamOf(channel))
        return s->play(restart);
    Voice* v = m.voiceOf(channel);
    if (!v)
        return false;
    if (v->source && (restart || sourceActivity(v->source) != ChannelActivity::playing))
        alSourcePlay(v->source);
    return true;
}

bool cAudioDevice::pause(AudioHandle channel)
{
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    if (cAudioStream* s = m.streamOf(channel))
        return s->pause();
    Voice* v = m.voiceOf(channel);
    if (!v || sourceActivity(v->source) != ChannelActivity::playing)
        return false;
    alSourcePause(v->source);
    return true;
}

bool cAudioDevice::stopChannel(AudioHandle channel)
{
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    if (cAudioStream* s = m.streamOf(channel))
        return s->stop();
    Voice* v = m.voiceOf(channel);
    if (!v)
        return false;
    if (v->source)
        alSourceStop(v->source);
    return true;
}

ChannelActivity cAudioDevice::activity(AudioHandle channel)
{
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    if (cAudioStream* s = m.streamOf(channel))
        return s->activity();
    Voice* v = m.voiceOf(channel);
    return v ? sourceActivity(v->source) : ChannelActivity::stopped;
}

bool cAudioDevice::setAttributes(AudioHandle channel, int32_t frequency, int32_t volume, int32_t pan)
{
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    if (cAudioStream* s = m.streamOf(channel)) {
        if (!updateAttributes(s->attributes(), s->rate(), frequency, volume, pan))
            return false;
        s->applyAttributes();
        return true;
    }
    Sample* sample = nullptr;
    Voice* v = m.voiceOf(channel, &sample);
    if (!v || !updateAttributes(v->attributes, sample->rate, frequency, volume, pan))
        return false;
    if (v->source)
        applyAttributes(v->source, v->attributes, sample->rate, sample->channels);
    return true;
}

bool cAudioDevice::info(AudioHandle channel, ChannelInfo& out)
{
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    if (cAudioStream* s = m.streamOf(channel)) {
        out = {s->rate(), s->channels(), s->attributes().loop ? kChannelLoop : 0u};
        return true;
    }
    Sample* sample = nullptr;
    Voice* v = m.voiceOf(channel, &sample);
    if (!v)
        return false;
    out = {sample->rate, sample->channels, v->attributes.loop ? kChannelLoop : 0u};
    return true;
}

bool cAudioDevice::setFlags(AudioHandle channel, uint32_t flags)
{
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    const bool loop = (flags & kChannelLoop) != 0;
    if (cAudioStream* s = m.streamOf(channel)) {
        s->attributes().loop = loop;
        return true;
    }
    Voice* v = m.voiceOf(channel);
    if (!v)
        return false;
    v->attributes.loop = loop;
    if (v->source)
        alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    return true;
}

int64_t cAudioDevice::secondsToBytes(AudioHandle channel, double seconds)
{
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    uint32_t rate = 0, channels = 0;
    if (cAudioStream* s = m.streamOf(channel)) {
        rate = s->rate();
        channels = s->channels();
    } else {
        Sample* sample = nullptr;
        if (!m.voiceOf(channel, &sample))
            return -1;
        rate = sample->rate;
        channels = sample->channels;
    }
    if (!(seconds > 0))
        return 0;
    const double frames = std::floor(std::min(seconds, 1e9) * rate);
    return static_cast<int64_t>(frames) * channels * static_cast<int64_t>(sizeof(int16_t));
}

bool cAudioDevice::setPosition(AudioHandle channel, uint64_t bytes)
{
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    if (cAudioStream* s = m.streamOf(channel))
        return s->setPosition(bytes / (s->channels() * sizeof(int16_t)));
    Sample* sample = nullptr;
    Voice* v = m.voiceOf(channel, &sample);
    if (!v)
        return false;
    ALint size = 0;
    if (sample->buffer)
        alGetBufferi(sample->buffer, AL_SIZE, &size);
    const uint64_t frame = bytes / (sample->channels * sizeof(int16_t));
    if (frame * sample->channels * sizeof(int16_t) >= static_cast<uint64_t>(size))
        return false;
    if (v->source)
        alSourcei(v->source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
    return true;
}

} // namespace platform
