/*
 * Plays the game's audio through one device object. The constructor opens an output, through the
 * installed opener when one is set, or falls back to a silent device that takes every later call.
 * Samples, streamed sounds and music are each read whole through the file manager. Streams and
 * music keep their bytes in member buffers that the device reads from while they play, and those
 * buffers are cleared only after their streams are freed. Sample and stream volumes are scaled by
 * the overall sound volume, while the music has its own volume and a fade that update advances
 * each frame from the timer's scaled frame delta.
 */
#include "engine/sound/cSoundManager.h"

#include "engine/log/gameLog.h"
#include "engine/storage/cFileManager.h"
#include "engine/timer/cTimer.h"

#include <algorithm>
#include <cstdio>
#include <string>

using platform::AudioHandle;
using platform::ChannelActivity;

namespace {

constexpr uint32_t kFrequency = 44100;
// With the fade position running from 0 to 1 and a speed of ±1, frames of 1/60 second move the
// position about 0.067 each, so a fade lasts about 15 frames.
constexpr float kFadeRate = 4.0f; // a whole fade takes a quarter of a second of scaled time

// A function-local static, so setDeviceOpener can install an opener before any sound manager
// exists, and the constructor reads it afterwards.
cSoundManager::DeviceOpener& deviceOpener()
{
    static cSoundManager::DeviceOpener opener;
    return opener;
}

// Above 100 becomes 100; so does a negative value, compared as unsigned.
int32_t clampUnsigned(int32_t volume)
{
    // For example, 150 gives 100 and -1 gives 100 (as 4294967295), while 0 to 100 pass unchanged.
    return static_cast<uint32_t>(volume) > 100u ? 100 : volume;
}

} // namespace

cSoundManager* getSoundManager()
{
    return cSoundManager::instance();
}

void cSoundManager::setDeviceOpener(DeviceOpener opener)
{
    deviceOpener() = std::move(opener);
}

cSoundManager::cSoundManager(const void* /*window*/)
{
    gameLog("  initialize BASS");
    const DeviceOpener& opener = deviceOpener();
    const bool opened = opener ? opener(m_device, kFrequency) : m_device.openOutput(kFrequency);
    // The library's messages are logged whether or not the open succeeded.
    if (!m_device.openMessages().empty())
        gameLog(cNarrowString("  sound library: " + m_device.openMessages()));
    if (!opened) {
        // No output: the game runs silent, and every later call goes to the silent device.
        m_device.openSilent(kFrequency);
        gameLog("  no sound device; sound is off");
        std::fprintf(stderr, "No sound device was found: the game runs without sound.\n");
        std::fflush(stderr);
        return;
    }
    gameLog("  start BASS");
    // Only a real output is started; the silent path has already returned.
    m_device.start();
}

cSoundManager::~cSoundManager()
{
    gameLog("  release music");
    // The music and the streams are freed before their byte buffers are cleared, and the device is
    // closed last, after every handle is released.
    releaseMusic();
    gameLog("  release sounds");
    for (const auto& [path, stream] : m_streams)
        m_device.freeStream(stream);
    m_streams.clear();
    m_streamData.clear();
    // No pause first: the close stops the output, within its own limit.
    gameLog("  release BASS");
    if (!m_device.close())
        gameLog("  the sound library is still closing its output; the game ends without waiting");
}

std::vector<uint8_t> cSoundManager::readWholeFile(const cNarrowString& path)
{
    cFileManager* files = getFileManager();
    if (!files)
        throw std::string("File \"" + path.str() + "\" has not found.");
    const std::unique_ptr<cStream> stream = files->openFile(path);
    // The buffer is sized from getSize and then cut to what read returned, so a short read leaves
    // no trailing zero bytes.
    std::vector<uint8_t> bytes(stream->getSize());
    bytes.resize(stream->read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    return bytes;
}

int32_t cSoundManager::effectiveVolume(int32_t volume) const
{
    // Sound volume 80 and volume 50 give 4000 × 0.01 = 40; 80 and 33 give 26.4, which truncates to
    // 26.
    return static_cast<int32_t>(static_cast<float>(m_soundVolume * volume) * 0.01f);
}

void cSoundManager::setLoop(AudioHandle channel, bool loop)
{
    // The current flags are read first, so only the loop bit changes and the other flags are kept.
    platform::ChannelInfo info;
    m_device.info(channel, info);
    if (loop)
        info.flags |= platform::kChannelLoop;
    else
        info.flags &= ~platform::kChannelLoop;
    m_device.setFlags(channel, info.flags);
}

void cSoundManager::releaseMusic()
{
    // Handle 0 means no music, so this can run any number of times; shrink_to_fit also returns the
    // memory of a large music file.
    if (m_music != 0)
        m_device.freeStream(m_music);
    m_music = 0;
    m_musicData.clear();
    m_musicData.shrink_to_fit();
}

// ---- samples

void cSoundManager::loadSample(const cNarrowString& path, uint32_t maxChannels, int32_t volume)
{
    // 0 becomes 1 and 25 becomes 10. A path that is already loaded keeps the channels and volume
    // of its first load.
    maxChannels = std::clamp(maxChannels, 1u, maxSampleChannels);
    if (m_samples.count(path))
        return;
    const std::vector<uint8_t> bytes = readWholeFile(path);
    // The device keeps its own copy of the sound.
    const AudioHandle sample = m_device.loadSample(bytes.data(), bytes.size(), maxChannels);
    // A failed load records nothing, so a later loadSample tries again and playSample ignores the
    // path.
    if (sample == 0)
        return;
    m_samples[path] = sample;
    m_sampleVolumes[path] = volume;
}

void cSoundManager::playSample(const cNarrowString& path, int32_t volume)
{
    const auto it = m_samples.find(path);
    if (it == m_samples.end())
        return;
    const AudioHandle channel = m_device.sampleChannel(it->second);
    if (volume == -1) {
        const auto stored = m_sampleVolumes.find(path);
        // loadSample fills both maps together, so 100 is only a fallback.
        volume = stored == m_sampleVolumes.end() ? 100 : stored->second;
    } else {
        // An explicit volume is stored through setSampleVolume; for example, -3 becomes 100 there.
        volume = setSampleVolume(path, volume);
    }
    volume = std::clamp(volume, 0, 100);
    m_device.setAttributes(channel, platform::kOriginalFrequency, effectiveVolume(volume), platform::kKeepPan);
    m_device.play(channel, true);
    // Pruning before each push keeps finished plays from piling up in the list.
    pruneChannels();
    m_playedChannels.push_back(channel);
}

int32_t cSoundManager::setSampleVolume(const cNarrowString& path, int32_t volume)
{
    volume = clampUnsigned(volume);
    const auto it = m_sampleVolumes.find(path);
    if (it != m_sampleVolumes.end())
        it->second = volume;
    return volume;
}

int32_t cSoundManager::getSampleVolume(const cNarrowString& path)
{
    const auto it = m_sampleVolumes.find(path);
    return it == m_sampleVolumes.end() ? -1 : it->second;
}

void cSoundManager::setSoundVolume(int32_t volume)
{
    m_soundVolume = clampUnsigned(volume);
}

int32_t cSoundManager::getSoundVolume()
{
    return m_soundVolume;
}

void cSoundManager::pruneChannels()
{
    // A channel whose voice was taken over by a later play reports stopped as well.
    std::erase_if(m_playedChannels,
                  [this](AudioHandle channel) { return m_device.activity(channel) == ChannelActivity::stopped; });
}

// ---- streamed sounds

void cSoundManager::loadStream(const cNarrowString& path, int32_t volume)
{
    if (m_streams.count(path))
        return;
    std::vector<uint8_t> bytes = readWholeFile(path);
    const AudioHandle stream = m_device.createStream(bytes.data(), bytes.size());
    // A failed stream keeps no entry, and its bytes are dropped on return.
    if (stream == 0)
        return;
    m_streamData[path] = std::move(bytes); // moving keeps the buffer the stream reads
    m_streams[path] = stream;
    m_streamVolumes[path] = volume;
}

bool cSoundManager::isStreamPlaying(const cNarrowString& path)
{
    const auto it = m_streams.find(path);
    return it != m_streams.end() && m_device.activity(it->second) == ChannelActivity::playing;
}

void cSoundManager::playStream(const cNarrowString& path, bool loop, int32_t pan, bool restart, int32_t volume)
{
    const auto it = m_streams.find(path);
    if (it == m_streams.end())
        return;
    // Loop, pan and volume are set before play, so the first sound already has them.
    setLoop(it->second, loop);
    setStreamAttributes(path, pan, volume);
    m_device.play(it->second, restart);
}

void cSoundManager::setStreamAttributes(const cNarrowString& path, int32_t pan, int32_t volume)
{
    const auto it = m_streams.find(path);
    if (it == m_streams.end())
        return;
    const auto stored = m_streamVolumes.find(path);
    if (volume == -1) {
        // With a stored 70, -1 gives 70. Any other negative value is replaced by the sound volume
        // and stored, and 150 is stored as 100.
        volume = stored == m_streamVolumes.end() ? m_soundVolume : stored->second;
    } else {
        if (volume < 0)
            volume = m_soundVolume;
        volume = std::min(volume, 100);
        if (stored != m_streamVolumes.end())
            stored->second = volume;
    }
    pan = std::clamp(pan, -100, 100);
    // Pan 0 means keep the current pan, so a stream cannot be centred by passing 0; 200 becomes
    // 100.
    if (pan == 0)
        pan = platform::kKeepPan;
    volume = std::clamp(volume, 0, 100);
    m_device.setAttributes(it->second, platform::kOriginalFrequency, effectiveVolume(volume), pan);
}

void cSoundManager::pauseStream(const cNarrowString& path)
{
    const auto it = m_streams.find(path);
    if (it != m_streams.end())
        m_device.pause(it->second);
}

void cSoundManager::stopStream(const cNarrowString& path)
{
    const auto it = m_streams.find(path);
    if (it != m_streams.end())
        m_device.stopChannel(it->second);
}

// ---- music

bool cSoundManager::isMusicPlaying()
{
    const ChannelActivity activity = m_device.activity(m_music);
    // The activity of handle 0 counts for nothing, because m_music must be nonzero.
    return m_music != 0 && (activity == ChannelActivity::playing || activity == ChannelActivity::paused);
}

void cSoundManager::playMusic(const cNarrowString& path, bool loop, bool restart, bool fadeIn, float startSeconds)
{
    // This check runs before the path comparison, so once music has started, fade-in is dropped
    // even for a new path, until a stop without a fade.
    if (m_musicStarted)
        fadeIn = false;
    if (!(path == m_musicPath) || m_music == 0) {
        // The old music ends first; a path becomes current only once its stream exists,
        // so a file that cannot be played is tried again on the next call.
        releaseMusic();
        m_musicPath = cNarrowString();
        m_musicStarted = false;
        m_fadePosition = 0.0f;
        m_fadeSpeed = 0.0f;
        m_musicData = readWholeFile(path);
        m_music = m_device.createStream(m_musicData.data(), m_musicData.size());
        if (m_music == 0) {
            releaseMusic();
            return;
        }
        m_musicPath = path;
        // A new stream always starts from its beginning.
        restart = true;
    }
    setLoop(m_music, loop);
    m_device.setAttributes(m_music, platform::kKeepFrequency, fadeIn ? 0 : m_musicVolume, platform::kKeepPan);
    if (startSeconds > 0.0f) {
        const int64_t bytes = m_device.secondsToBytes(m_music, startSeconds);
        if (bytes > 0) {
            m_device.setPosition(m_music, static_cast<uint64_t>(bytes));
            // Restart must be off after a seek, or play would rewind over the new position;
            // startSeconds of 0 or below seeks nowhere.
            restart = false;
        }
    }
    m_device.play(m_music, restart);
    m_musicStarted = true;
    // A fade-in starts silent at position 1 and moves toward 0.
    m_fadePosition = fadeIn ? 1.0f : 0.0f;
    m_fadeSpeed = fadeIn ? -1.0f : 0.0f;
}

void cSoundManager::pauseMusic()
{
    m_device.pause(m_music);
}

void cSoundManager::resumeMusic()
{
    if (m_musicStarted && m_device.activity(m_music) == ChannelActivity::paused)
        m_device.play(m_music, false);
}

void cSoundManager::stopMusic(bool fadeOut)
{
    if (fadeOut) {
        // Only the speed changes here; update raises the position from where it is and stops the
        // music once it passes 1.
        m_fadeSpeed = 1.0f;
        return;
    }
    m_device.stopChannel(m_music);
    m_musicStarted = false;
    m_fadePosition = 1.0f;
    m_fadeSpeed = 0.0f;
}

void cSoundManager::setMusicVolume(int32_t volume)
{
    // Values out of range become 100 rather than the nearer bound, so -1 and 101 both give 100.
    // The music volume is not scaled by the sound volume.
    if (volume < 0 || volume > 100)
        volume = 100;
    m_musicVolume = volume;
    m_device.setAttributes(m_music, platform::kKeepFrequency, volume, platform::kKeepPan);
}

int32_t cSoundManager::getMusicVolume()
{
    return m_musicVolume;
}

void cSoundManager::musicVolumeDown()
{
    if (m_musicVolume != 0)
        setMusicVolume(m_musicVolume - 1);
}

void cSoundManager::musicVolumeUp()
{
    if (m_musicVolume != 100)
        setMusicVolume(m_musicVolume + 1);
}

bool cSoundManager::isFadeDone()
{
    return m_fadeSpeed == 0.0f;
}

void cSoundManager::update()
{
    // Without a fade, the volume set by setMusicVolume or playMusic stays untouched.
    if (m_fadeSpeed == 0.0f)
        return;
    const cTimer* timer = getTimer();
    const float delta = timer ? timer->getScaledFrameDelta() : 0.0f;
    // For a fade-out from 0 with frames of 0.1 seconds, each step adds 0.4, and the third frame
    // reaches 1.2, which stops the music.
    m_fadePosition += delta * m_fadeSpeed * kFadeRate;
    if (m_fadePosition < 0.0f) {
        m_fadePosition = 0.0f;
        m_fadeSpeed = 0.0f;
    }
    if (m_fadePosition > 1.0f) {
        stopMusic(false);
        m_fadePosition = 1.0f;
        m_fadeSpeed = 0.0f;
    }
    // Position 0.25 with music volume 80 gives (0.75 × 80) = 60.
    m_device.setAttributes(m_music, platform::kKeepFrequency,
                           static_cast<int32_t>((1.0f - m_fadePosition) * static_cast<float>(m_musicVolume)),
                           platform::kKeepPan);
}

// ---- everything at once

void cSoundManager::pauseAll()
{
    // Finished channels are pruned first, so only channels that may still sound are paused or
    // stopped.
    pruneChannels();
    for (const AudioHandle channel : m_playedChannels)
        m_device.pause(channel);
    for (const auto& [path, stream] : m_streams)
        m_device.pause(stream);
}

void cSoundManager::stopAll()
{
    pruneChannels();
    for (const AudioHandle channel : m_playedChannels)
        m_device.stopChannel(channel);
    for (const auto& [path, stream] : m_streams)
        m_device.stopChannel(stream);
}

void cSoundManager::resumeAll()
{
    // resumeAll does not prune; only paused channels and streams restart, and stopped ones are
    // left alone.
    for (const AudioHandle channel : m_playedChannels)
        if (m_device.activity(channel) == ChannelActivity::paused)
            m_device.play(channel, false);
    for (const auto& [path, stream] : m_streams)
        if (m_device.activity(stream) == ChannelActivity::paused)
            m_device.play(stream, false);
}
