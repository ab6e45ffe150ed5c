#pragma once
// The coffee machine: started empty, it brews a batch of one cup (two from
// upgrade level 2) when the waiter switches it on, then offers coffee until
// the batch is taken. Steam rises over every ready cup and a glow pulses.
#include "engine/sprites/cAnimationDescription.h"
#include "restaurant/objects/cGameObject.h"
#include "restaurant/stations/cSoundQueue.h"

#include <array>
#include <memory>

class cCoffeeStation : public cGameObject {
public:
    explicit cCoffeeStation(cWidget* parent);
    ~cCoffeeStation() override;

    eObjectKind getKind() const override;
    // 0: switch on when empty, or one cup taken when ready; refused while brewing.
    eReply onEvent(const cEvent& event) override;
    void setHighlighted(bool on) override;
    void update() override;
    void loadConfig();
    void loadPlacement(const cNarrowString& name) override;

    // 0 at rest, 1 brewing.
    int32_t getWorkState() const { return m_animationState; }
    void setGenerationTime(float seconds) { m_generationTime = seconds; }
    float getGenerationTime() const { return m_generationTime; }
    bool isBrewing() const { return m_brewing; }
    int32_t getReadyCount() const { return m_readyCount; }
    int32_t getCapacity() const { return m_capacity; }
    cPicture* getSteam(int i) const { return m_steam[i ? 1 : 0].get(); }
    cPicture* getGlow() const { return m_glow.get(); }
    float getGlowAlpha() const { return m_glowAlpha; }
    const cSoundQueue& getSoundQueue() const { return m_sounds; }

private:
    void setAnimationState(int32_t state);
    void buildSteam(int i, const cPoint& offset, float depth, const cAnimationDescription& steam, const cPoint& scale);
    void stepSteam(float dt);
    void stepGlow(float dt);

    cAnimationDescription m_standAnimation;
    cAnimationDescription m_workAnimation;
    bool m_brewing = false;
    float m_generationTime = 0.0f;
    float m_brewTime = 0.0f;
    std::array<std::unique_ptr<cPicture>, 2> m_steam;
    std::unique_ptr<cPicture> m_glow;
    int32_t m_readyCount = 0;
    int32_t m_capacity = 0;
    float m_decGenerationTime = 0.0f;
    float m_glowAlpha = 0.0f;
    float m_glowPause = 0.0f;
    int32_t m_glowDirection = 1;
    std::array<int32_t, 2> m_steamFade{};
    std::array<float, 2> m_steamAlpha{};
    int32_t m_animationState = 0;
    cSoundQueue m_sounds;
};
