#pragma once
// A station that always has an item ready (drinks, cake, cups): a take
// leaves nothing offered, the next update offers the item again, plays the
// take animation once on the station and its overlay and queues the sound.
#include "restaurant/objects/cGameObject.h"
#include "restaurant/stations/cSoundQueue.h"

class cTakeStation : public cGameObject {
public:
    void update() override;

    bool isAnimating() const { return m_animating; }
    const cSoundQueue& getSoundQueue() const { return m_sounds; }

protected:
    // offer: the item kind handed out; sound: played once per take.
    cTakeStation(cWidget* parent, eItemKind offer, const char* sound);
    // The last steps of every constructor: depth, overlay, pointer arrows.
    void finishBuild(float depth);
    void setSoundDelay(float seconds) { m_sounds.setDelay(seconds); }
    // The take animation, started; the common keys; "sound_delay".
    void readTakeKeys(const cConfigSection& config, const char* file);

private:
    eItemKind m_offer;
    bool m_animating = false;
    cSoundQueue m_sounds;
};
