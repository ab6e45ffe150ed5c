#pragma once
// The take sounds of a station: each take adds one, a sound starts when none
// is playing and holds the queue for its delay, so quick takes are heard one
// after another instead of on top of each other.
#include <cstdint>

class cSoundQueue {
public:
    explicit cSoundQueue(const char* path) : m_path(path) {}

    void setDelay(float seconds) { m_delay = seconds; }
    float getDelay() const { return m_delay; }
    void add() { ++m_pending; }
    // Once a frame.
    void step(float dt);
    int32_t getPending() const { return m_pending; }
    bool isPlaying() const { return m_playing; }

    // Plays a sound once through the sound manager, when there is one.
    static void playOnce(const char* path);

private:
    const char* m_path;
    int32_t m_pending = 0;
    float m_delay = 0.0f;
    float m_timer = 0.0f;
    bool m_playing = false;
};
