#pragma once
// The castle restaurant of world 1: picture layers chosen by the interior
// upgrades the player bought, and seven wall lamps whose flames burn and
// whose glow flickers. It takes no clicks.
#include "engine/scene/cObject.h"
#include "ui/cPicture.h"

#include <array>
#include <memory>

class cRoom1 : public cObject {
public:
    enum eLayer : size_t {
        layerFloor,
        layerWall,
        layerDoor,
        layerPillar,
        layerArch,
        layerTableUpper,
        layerTableLower1,
        layerTableLower2,
        layerArchs,
        layerFlags,
        layerShields,
        layerKnights,
        layerLamps,
        layerCount
    };
    static constexpr size_t lampCount = 7;

    explicit cRoom1(cWidget* parent);
    ~cRoom1() override;

    void update() override;
    // One flicker step of lamp i (0..6).
    void flickerLamp(size_t i);

    cPicture& getLayer(size_t i) const { return *m_layers[i]; }
    cPicture& getLight(size_t i) const { return *m_lights[i]; }
    cPicture& getFlame(size_t i) const { return *m_flames[i]; }
    float getPhase(size_t i) const { return m_phase[i]; }
    float getFlickerSpeed(size_t i) const { return m_flickerSpeed[i]; }

private:
    void loadConfig();
    void loadPlacement();
    void applyUpgrades();

    std::array<std::unique_ptr<cPicture>, layerCount> m_layers;
    std::array<std::unique_ptr<cPicture>, lampCount> m_lights;
    std::array<std::unique_ptr<cPicture>, lampCount> m_flames;
    std::array<float, lampCount> m_phase{};
    std::array<float, lampCount> m_flickerSpeed{};
};
