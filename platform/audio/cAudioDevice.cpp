/*
 * Implements the sound device on OpenAL Soft, with three kinds of device: a real output, a
 * loopback mixed into scratch memory to keep time silently, and a loopback rendered on request.
 * Samples and streams are owned by maps in Impl, and a channel map points into them by handle.
 * Every public call takes Impl's mutex through Scope with the context made current, then looks the
 * handle up. For output and silent devices, a worker thread services streams each period; when
 * silent, it also renders and discards audio. Each open calls close first.
 */
#include "platform/audio/cAudioDevice.h"

#include "platform/audio/boundedCall.h"
#include "platform/audio/cAudioSample.h"
#include "platform/audio/cAudioStream.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

constexpr uint32_t kMaxVoices = 10;
constexpr uint32_t kSampleSources = cAudioDevice::sampleSources;
constexpr uint32_t kStreamSources = cAudioDevice::streamSources;

// A context's attributes: these first, then the sources the game uses and no effect sends
// (each send costs every voice its buffers), ended by the 0 the library looks for.
std::vector<ALCint> contextAttributes(std::initializer_list<ALCint> leading)
{
    std::vector<ALCint> all(leading);
    all.insert(all.end(), {ALC_MONO_SOURCES, static_cast<ALCint>(kSampleSources), ALC_STEREO_SOURCES,
                           static_cast<ALCint>(kStreamSources), ALC_MAX_AUXILIARY_SENDS, 0, 0});
    return all;
}
// Streams are serviced between 512-frame chunks, so their queued buffers are refilled before each
// piece is mixed.
constexpr uint32_t kRenderChunk = 512;
constexpr auto kServicePeriod = std::chrono::milliseconds(10);
// How long a close waits for the library to stop an output's mixer.
constexpr auto kCloseLimit = std::chrono::milliseconds(2000);

} // namespace

struct cAudioDevice::Impl {
    enum class Kind { none, output, silent, loopback };
    std::mutex mutex;
    Kind kind = Kind::none;
    uint32_t frequency = 44100;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // A fresh or closed device counts as started, so a new open plays without a start call.
    bool started = true;
    AudioHandle nextHandle = 1;

    std::map<AudioHandle, std::unique_ptr<cAudioSample>> samples;
    std::map<AudioHandle, std::unique_ptr<cAudioStream>> streams;
    // Every live channel handle: streams, and the voices of samples under their latest handle.
    std::unordered_map<AudioHandle, cAudioChannel*> channels;

    std::thread worker;
    std::condition_variable wake;
    bool quit = false;
    // Reused between worker passes to hold the silent mix that is thrown away.
    std::vector<int16_t> scratch;

    // Every entry point holds the lock with the device's context current on its thread.
    struct Scope {
        std::unique_lock<std::mutex> lock;
        explicit Scope(Impl& impl) : lock(impl.mutex) { alcSetThreadContext(impl.context); }
        ~Scope() { alcSetThreadContext(nullptr); }
    };

    // After the counter wraps to 0, the next call skips to 1, keeping 0 free for failure.
    AudioHandle newHandle()
    {
        if (nextHandle == 0)
            nextHandle = 1;
        return nextHandle++;
    }

    // A device whose context fails is closed here, so a failed open leaves nothing held. A null
    // device means alcOpenDevice itself failed.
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

    // Before a sample voice makes a source: one held by a stopped voice is given back when
    // the samples hold their whole budget. False when every one of them is sounding.
    bool makeRoomForSource()
    {
        // With 60 sources held, the first sample that gives up a stopped voice's source makes
        // room. If none can, the new voice gets no channel.
        size_t held = 0;
        for (const auto& [handle, sample] : samples)
            held += sample->sources();
        if (held < kSampleSources)
            return true;
        for (const auto& [handle, sample] : samples)
            if (sample->releaseStoppedSource())
                return true;
        return false;
    }

    // A loopback device's context: 16-bit stereo at the frequency, without HRTF or the
    // output limiter, so the mix comes out as the voices sum.
    bool createLoopbackContext(uint32_t frequency);

    cAudioChannel* channelOf(AudioHandle handle)
    {
        auto it = channels.find(handle);
        return it == channels.end() ? nullptr : it->second;
    }

    void serviceStreams()
    {
        for (auto& [handle, stream] : streams)
            stream->service();
    }

    void renderLocked(int16_t* out, uint32_t frames)
    {
        // 1000 frames are mixed as 512 then 488. The pointer steps two samples per frame, because
        // output is interleaved stereo.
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
            // Wakes every 10 ms, or at once when close signals quit. The lock is held everywhere
            // but inside the wait.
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
                // If no whole frame has passed, last stays put, so short passes add up instead of
                // being lost. While stopped, last follows the clock, so paused time is never
                // rendered on resume.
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
        // quit is reset so a device reopened after close gets a running worker.
        quit = false;
        worker = std::thread([this] { run(); });
    }

    void freeAll()
    {
        channels.clear();
        streams.clear();
        samples.clear();
    }
};

cAudioDevice::cAudioDevice() : m_impl(std::make_unique<Impl>()) {}

cAudioDevice::~cAudioDevice()
{
    close();
}

namespace {

// Standard error goes to a scratch file while it lives: the library and the
// sound system below it print a screenful on a machine without a device.
class cCapturedErrors {
public:
    cCapturedErrors()
    {
        // Flushing first sends earlier buffered output to the real standard error, not to the
        // file.
        std::fflush(stderr);
        m_sink = std::tmpfile();
        m_saved = m_sink ? ::dup(2) : -1;
        // If the redirect fails, the saved descriptor is closed and nothing is captured or
        // restored.
        if (m_saved >= 0 && ::dup2(::fileno(m_sink), 2) < 0) {
            ::close(m_saved);
            m_saved = -1;
        }
    }
    ~cCapturedErrors()
    {
        restore();
        if (m_sink)
            std::fclose(m_sink);
    }
    cCapturedErrors(const cCapturedErrors&) = delete;
    cCapturedErrors& operator=(const cCapturedErrors&) = delete;

    std::string finish()
    {
        restore();
        std::string text;
        if (!m_sink)
            return text;
        std::rewind(m_sink);
        char chunk[4096];
        size_t n = 0;
        // Reading stops once 64 KiB are collected, so the text exceeds that by at most one 4 KiB
        // chunk.
        while (text.size() < 65536 && (n = std::fread(chunk, 1, sizeof(chunk), m_sink)) > 0)
            text.append(chunk, n);
        return text;
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }

    std::FILE* m_sink = nullptr;
    int m_saved = -1;
};

} // namespace

bool cAudioDevice::openOutput(uint32_t frequency, const char* deviceName)
{
    close();
    Impl& m = *m_impl;
    const std::vector<ALCint> attributes = contextAttributes({ALC_FREQUENCY, static_cast<ALCint>(frequency)});
    cCapturedErrors errors;
    // Only the device and context opening is captured. The worker starts only after it succeeds.
    const bool opened = m.createContext(alcOpenDevice(deviceName), attributes.data());
    m_openMessages = errors.finish();
    if (!opened)
        return false;
    m.kind = Impl::Kind::output;
    m.frequency = frequency;
    m.startWorker();
    return true;
}

namespace {

ALCdevice* openLoopbackDevice(uint32_t frequency)
{
    ALCdevice* d = alcLoopbackOpenDeviceSOFT(nullptr);
    // The device is dropped unless it can render 16-bit stereo at this frequency.
    if (d && !alcIsRenderFormatSupportedSOFT(d, static_cast<ALCsizei>(frequency), ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
        alcCloseDevice(d);
        return nullptr;
    }
    return d;
}

} // namespace

bool cAudioDevice::Impl::createLoopbackContext(uint32_t frequency)
{
    const std::vector<ALCint> attributes = contextAttributes(
        {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY,
         static_cast<ALCint>(frequency), ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    return createContext(openLoopbackDevice(frequency), attributes.data());
}

bool cAudioDevice::openSilent(uint32_t frequency)
{
    close();
    Impl& m = *m_impl;
    if (frequency == 0)
        frequency = 44100;
    // Without even a mixer the calls still answer; sounds then end at once.
    m.createLoopbackContext(frequency);
    m.kind = Impl::Kind::silent;
    m.frequency = frequency;
    m.startWorker();
    return true;
}

bool cAudioDevice::openLoopback(uint32_t frequency)
{
    close();
    Impl& m = *m_impl;
    // No worker is started, so streams are serviced only inside render.
    if (!m.createLoopbackContext(frequency))
        return false;
    m.kind = Impl::Kind::loopback;
    m.frequency = frequency;
    return true;
}

bool cAudioDevice::close()
{
    Impl& m = *m_impl;
    // Quit is set under the lock and signalled outside it; the join then ends the worker before
    // anything it touches is freed.
    if (m.worker.joinable()) {
        {
            std::lock_guard<std::mutex> guard(m.mutex);
            m.quit = true;
        }
        m.wake.notify_all();
        m.worker.join();
    }
    {
        // Sources are freed with the context current and under the lock.
        Impl::Scope scope(m);
        m.freeAll();
    }
    ALCcontext* const context = m.context;
    ALCdevice* const device = m.device;
    // Context and device are captured by value, so a release left running still has them after the
    // members are cleared.
    const auto release = [context, device] {
        if (context)
            alcDestroyContext(context);
        if (device)
            alcCloseDevice(device);
    };
    // Only an output has a mixer thread of the library's own to wait for.
    const bool closed = m.kind != Impl::Kind::output || !device ? (release(), true) : callWithin(release, kCloseLimit);
    m.context = nullptr;
    m.device = nullptr;
    m.kind = Impl::Kind::none;
    // started returns to true, ready for the next open.
    m.started = true;
    return closed;
}

bool cAudioDevice::isOpen() const
{
    return m_impl->kind != Impl::Kind::none;
}

bool cAudioDevice::isSilent() const
{
    return m_impl->kind == Impl::Kind::silent;
}

bool cAudioDevice::start()
{
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    if (m.kind == Impl::Kind::none)
        return false;
    // Only an output pauses the library's device. For the other kinds the flag alone stops the
    // silent render or makes render give zeros.
    if (m.kind == Impl::Kind::output && !m.started)
        alcDeviceResumeSOFT(m.device);
    m.started = true;
    return true;
}

bool cAudioDevice::stop()
{
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    if (m.kind == Impl::Kind::none)
        return false;
    if (m.kind == Impl::Kind::output && m.started)
        alcDevicePauseSOFT(m.device);
    m.started = false;
    return true;
}

void cAudioDevice::render(int16_t* out, uint32_t frames)
{
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    // Anything but a started loopback gets frames times two zero samples.
    if (m.kind != Impl::Kind::loopback || !m.started) {
        std::fill(out, out + static_cast<size_t>(frames) * 2, int16_t(0));
        return;
    }
    m.renderLocked(out, frames);
}

AudioHandle cAudioDevice::loadSample(const void* data, size_t size, uint32_t maxVoices)
{
    PcmSound pcm;
    // Decoding runs before the lock is taken, so a long decode does not hold up the worker or
    // other calls.
    if (!decodeSound(static_cast<const uint8_t*>(data), size, pcm))
        return 0;
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    if (m.kind == Impl::Kind::none)
        return 0;
    const AudioHandle handle = m.newHandle();
    // maxVoices 0 becomes 1, and 25 becomes 10.
    m.samples.emplace(handle, std::make_unique<cAudioSample>(pcm, std::clamp(maxVoices, 1u, kMaxVoices)));
    return handle;
}

AudioHandle cAudioDevice::sampleChannel(AudioHandle sample)
{
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    auto it = m.samples.find(sample);
    if (it == m.samples.end())
        return 0;
    cSampleVoice* voice = it->second->chooseVoice();
    if (!voice)
        return 0;
    // The library may give more sources than asked for: the budget holds all the same.
    if (!voice->hasSource() && !m.makeRoomForSource())
        return 0;
    voice->reset();
    // The voice's previous handle is removed, so later calls with it find no channel.
    m.channels.erase(voice->handle);
    voice->handle = m.newHandle();
    m.channels[voice->handle] = voice;
    return voice->handle;
}

AudioHandle cAudioDevice::createStream(const void* data, size_t size)
{
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    if (m.kind == Impl::Kind::none)
        return 0;
    auto stream = std::make_unique<cAudioStream>();
    if (!stream->open(static_cast<const uint8_t*>(data), size))
        return 0;
    const AudioHandle handle = m.newHandle();
    // The raw pointer goes into the channel map before ownership moves into the streams map.
    m.channels[handle] = stream.get();
    m.streams.emplace(handle, std::move(stream));
    return handle;
}

bool cAudioDevice::freeStream(AudioHandle stream)
{
    Impl::Scope scope(*m_impl);
    Impl& m = *m_impl;
    // Only streams are freed here; a sample channel's handle answers false.
    if (m.streams.erase(stream) == 0)
        return false;
    m.channels.erase(stream);
    return true;
}

bool cAudioDevice::play(AudioHandle channel, bool restart)
{
    Impl::Scope scope(*m_impl);
    cAudioChannel* c = m_impl->channelOf(channel);
    return c && c->play(restart);
}

bool cAudioDevice::pause(AudioHandle channel)
{
    Impl::Scope scope(*m_impl);
    cAudioChannel* c = m_impl->channelOf(channel);
    return c && c->pause();
}

bool cAudioDevice::stopChannel(AudioHandle channel)
{
    Impl::Scope scope(*m_impl);
    cAudioChannel* c = m_impl->channelOf(channel);
    return c && c->stop();
}

ChannelActivity cAudioDevice::activity(AudioHandle channel)
{
    Impl::Scope scope(*m_impl);
    cAudioChannel* c = m_impl->channelOf(channel);
    return c ? c->activity() : ChannelActivity::stopped;
}

bool cAudioDevice::setAttributes(AudioHandle channel, int32_t frequency, int32_t volume, int32_t pan)
{
    Impl::Scope scope(*m_impl);
    cAudioChannel* c = m_impl->channelOf(channel);
    return c && c->setAttributes(frequency, volume, pan);
}

bool cAudioDevice::info(AudioHandle channel, ChannelInfo& out)
{
    Impl::Scope scope(*m_impl);
    cAudioChannel* c = m_impl->channelOf(channel);
    if (!c)
        return false;
    // The only flag reported is the loop flag.
    out = {c->rate(), c->channels(), c->loops() ? kChannelLoop : 0u};
    return true;
}

bool cAudioDevice::setFlags(AudioHandle channel, uint32_t flags)
{
    Impl::Scope scope(*m_impl);
    cAudioChannel* c = m_impl->channelOf(channel);
    if (!c)
        return false;
    c->setLoop((flags & kChannelLoop) != 0);
    return true;
}

int64_t cAudioDevice::secondsToBytes(AudioHandle channel, double seconds)
{
    Impl::Scope scope(*m_impl);
    cAudioChannel* c = m_impl->channelOf(channel);
    if (!c)
        return -1;
    // This also turns NaN into 0. A channel at 44100 Hz in stereo turns 1.5 s into 66150 frames,
    // times 2 channels and 2 bytes, which is 264600 bytes.
    if (!(seconds > 0))
        return 0;
    const double frames = std::floor(std::min(seconds, 1e9) * c->rate());
    return static_cast<int64_t>(frames) * c->channels() * static_cast<int64_t>(sizeof(int16_t));
}

bool cAudioDevice::setPosition(AudioHandle channel, uint64_t bytes)
{
    Impl::Scope scope(*m_impl);
    cAudioChannel* c = m_impl->channelOf(channel);
    // Bytes are converted back to frames by the frame size, so 264600 bytes in stereo is frame
    // 66150; any bytes left over are dropped.
    return c && c->setPosition(bytes / (c->channels() * sizeof(int16_t)));
}

} // namespace platform
