/*
 * Plays the pending take sounds one at a time, each followed by its delay.
 */
#include "restaurant/stations/cSoundQueue.h"

#include "engine/sound/cSoundManager.h"

void cSoundQueue::step(float dt)
{
    if (m_pending <= 0)
        return;
    // A pending sound starts on the first step that finds nothing playing, and that step does not
    // count down its delay.
    if (!m_playing) {
        playOnce(m_path);
        m_timer = m_delay;
        m_playing = true;
        return;
    }
    m_timer -= dt;
    // Example: with a 0.5 s delay and 2 pending, the first sound plays, and about 0.5 s later
    // pending drops to 1. The following step plays the second sound.
    if (m_timer <= 0.0f) {
        if (m_pending > 0)
            --m_pending;
        m_playing = false;
    }
}

void cSoundQueue::playOnce(const char* path)
{
    if (cSoundManager* sound = getSoundManager())
        sound->playSample(cNarrowString(path), -1);
}
