#pragma once
// The popcorn machine: switched on by the waiter, it works for its time
// with kernels popping out, then offers one portion while six lamps run a
// chasing light; taking the portion switches it back to idle.
#include "engine/sprites/cAnimationDescription.h"
#include "restaurant/objects/cGameObject.h"

#include <array>
#include <memory>

class cPopcornStation : public cGameObject {
public:
    // The kernel emitters' parameters, in the emitter constructor's order.
    struct cEmitterParams {
        float swayHalfWidth;
        float largestAngle;
        float speed;
        float largestInterval;
        float kernelParameter;
    };
    static constexpr std::array<cEmitterParams, 3> emitterParams{{
        {30.0f, 0.7f, 3.0f, 0.6f, 0.9f},
        {20.0f, 0.52f, 3.0f, 0.8f, 1.1f},
        {10.0f, 0.34f, 3.0f, 1.2f, 1.2f},
    }};
    static constexpr size_t lampCount = 6;

    explicit cPopcornStation(cWidget* parent);
    ~cPopcornStation() override;

    eObjectKind getKind() const override;
    // 0: switch on when idle, or the portion taken when ready; refused while working.
    eReply onEvent(const cEvent& event) override;
    void setHighlighted(bool on) override;
    void update() override;
    void loadConfig();
    void loadPlacement(const cNarrowString& name) override;

    bool isWorking() const { return m_working; }
    bool isReady() const { return m_ready; }
    float getGenerationTime() const { return m_generationTime; }
    // Whether the kernel emitters would spawn now.
    bool areEmittersActive() const { return m_emittersActive; }
    cPicture* getLamp(size_t i) const { return m_lights[i].get(); }
    float getLightPhase() const { return m_lightPhase; }
    // Start and end of the lamp's dimming within the light cycle.
    const std::array<float, 2>& getLightWindow(size_t lamp) const { return m_lightWindows[lamp]; }
    // The lamp's alpha at a phase of the light cycle.
    int32_t lampAlpha(size_t lamp, float phase) const;

private:
    void setState(int32_t state);
    void computeLightWindows();
    void stepLights(float dt);

    cAnimationDescription m_standAnimation;
    cAnimationDescription m_workAnimation;
    bool m_working = false;
    bool m_ready = false;
    float m_generationTime = 0.0f;
    float m_generationTimer = 0.0f;
    float m_decGenerationTime = 0.0f;
    std::array<std::array<float, 2>, lampCount> m_lightWindows{};
    float m_lightPhase = 0.0f;
    float m_lightPeriod = 0.7f;
    bool m_emittersActive = false;
    std::array<std::unique_ptr<cPicture>, lampCount> m_lights;
    // The kernel emitters, when their class is built in.
    std::array<std::unique_ptr<cObject>, emitterParams.size()> m_emitters;
};
