#pragma once
// One cover of the ice-cream counter, over one flavour: it takes an empty
// cup from the waiter, plays its cover once and its sound, and the cup in
// that hand becomes its ice cream (its last event, fixed at construction).
#include "restaurant/objects/cGameObject.h"
#include "restaurant/stations/cSoundQueue.h"

class cIniReader;

class cIceCreamDispenser : public cGameObject {
public:
    // parent: the counter; flavour: item kind 12 or 14.
    cIceCreamDispenser(cWidget* parent, int32_t flavour);
    ~cIceCreamDispenser() override;

    int32_t getKind() const override;
    // An ice cup (10) is accepted; every other code is refused and not stored.
    bool onEvent(int32_t code) override;
    void update() override;
    // Pointer arrows follow at + 10.0 and + 10.1.
    void setDepth(const float& depth) override;
    void loadConfig(const cIniReader& ini, const cWideString& section);
    void loadPlacement(const cNarrowString& name) override;

    bool isAnimating() const { return m_animating; }
    const cSoundQueue& getSoundQueue() const { return m_sounds; }

private:
    bool m_animating = false;
    cSoundQueue m_sounds;
};
