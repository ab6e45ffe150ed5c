#pragma once
// One cover of the ice-cream counter, over one flavour: it takes an empty
// cup from the waiter, plays its cover once and its sound, and the cup in
// that hand becomes its ice cream (its last event, fixed at construction).
#include "restaurant/objects/cGameObject.h"
#include "restaurant/stations/cSoundQueue.h"

class cIniReader;

class cIceCreamDispenser : public cGameObject {
public:
    // parent: the counter; flavour: ice cream 1 or 2.
    cIceCreamDispenser(cWidget* parent, eItemKind flavour);
    ~cIceCreamDispenser() override;

    eObjectKind getKind() const override;
    // An ice cup (10) is accepted; every other code is refused and not stored.
    eReply onEvent(const cEvent& event) override;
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
