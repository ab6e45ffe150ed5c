#pragma once
// The engine's single audio object: short samples played by path on a few voices each,
// streamed sounds kept open by path, and one music stream with looping, start position and fade.
// Every sound is read whole through the file manager, so it may lie in a pack file.
// Volumes are whole numbers 0 to 100.
#include "engine/base/cSingleton.h"
#include "engine/base/cString.h"
#include "platform/audio/cAudioDevice.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class cSoundManager : public cSingleton<cSoundManager> {
public:
    // Playbacks of one sample at a time; a list asking more or fewer gets the bound.
    static constexpr uint32_t maxSampleChannels = 10;

    // Opens the output device; tests install one of their own (a loopback device, or one
    // that fails so the silent fallback runs). An empty function restores the system output.
    using DeviceOpener = std::function<bool(platform::cAudioDevice& device, uint32_t frequency)>;
    static void setDeviceOpener(DeviceOpener opener);

    // The window is the graphics manager's; the audio device does not need it.
    explicit cSoundManager(const void* window);
    ~cSoundManager() override;

    // The music fade step; runs last in every frame.
    virtual void update();
    virtual bool isFadeDone();

    virtual void loadSample(const cNarrowString& path, uint32_t maxChannels, int32_t volume);
    // Volume -1 plays at the sample's stored volume; another value is stored for later plays.
    virtual void playSample(const cNarrowString& path, int32_t volume);
    virtual int32_t setSampleVolume(const cNarrowString& path, int32_t volume);
    // -1 when the path is not loaded.
    virtual int32_t getSampleVolume(const cNarrowString& path);
    // Affects sounds started afterwards.
    virtual void setSoundVolume(int32_t volume);
    virtual int32_t getSoundVolume();

    virtual void loadStream(const cNarrowString& path, int32_t volume);
    virtual bool isStreamPlaying(const cNarrowString& path);
    // Pan -100 (left) to 100 (right); 0 leaves the pan as it is. Volume -1 keeps the stored one.
    virtual void playStream(const cNarrowString& path, bool loop, int32_t pan, bool restart, int32_t volume);
    virtual void setStreamAttributes(const cNarrowString& path, int32_t pan, int32_t volume);
    virtual void pauseStream(const cNarrowString& path);
    virtual void stopStream(const cNarrowString& path);

    // True while the music plays or is paused.
    virtual bool isMusicPlaying();
    virtual void playMusic(const cNarrowString& path, bool loop, bool restart, bool fadeIn, float startSeconds);
    virtual void pauseMusic();
    virtual void resumeMusic();
    // A fade-out stops the music when it ends; otherwise it stops at once.
    virtual void stopMusic(bool fadeOut);
    virtual void setMusicVolume(int32_t volume);
    virtual int32_t getMusicVolume();
    virtual void musicVolumeDown();
    virtual void musicVolumeUp();

    // Samples and streamed sounds only; the music has its own calls.
    virtual void pauseAll();
    virtual void stopAll();
    virtual void resumeAll();

    // The path of the music that plays (or last played); empty when none.
    const cNarrowString& getMusicPath() const { return m_musicPath; }
    // Sample channels kept for pausing, resuming and stopping.
    size_t getPlayedChannelCount() const { return m_playedChannels.size(); }
    platform::cAudioDevice& getDevice() { return m_device; }

private:
    // Drops the channels that have finished, so the list holds only what may still sound.
    void pruneChannels();
    // Sound volume x volume / 100, truncated.
    int32_t effectiveVolume(int32_t volume) const;
    void setLoop(platform::AudioHandle channel, bool loop);
    void releaseMusic();
    static std::vector<uint8_t> readWholeFile(const cNarrowString& path);

    platform::cAudioDevice m_device;
    platform::AudioHandle m_music = 0;
    std::vector<uint8_t> m_musicData; // the music stream reads from it while it plays
    bool m_musicStarted = false;
    float m_fadePosition = 0.0f; // 0 full music volume, 1 silent
    float m_fadeSpeed = 0.0f; // 0 none, +1 fading out, -1 fading in
    cNarrowString m_musicPath;
    int32_t m_musicVolume = 100;
    int32_t m_soundVolume = 100;
    std::map<cNarrowString, platform::AudioHandle> m_samples;
    std::vector<platform::AudioHandle> m_playedChannels;
    std::map<cNarrowString, int32_t> m_sampleVolumes;
    std::map<cNarrowString, platform::AudioHandle> m_streams;
    std::map<cNarrowString, std::vector<uint8_t>> m_streamData; // each stream reads from its own bytes
    std::map<cNarrowString, int32_t> m_streamVolumes;
};

cSoundManager* getSoundManager();
