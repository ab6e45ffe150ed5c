#pragma once
// The underwater restaurant of world 2: picture layers chosen by the
// interior upgrades, four porthole waters, and the generators that keep the
// portholes alive with fish, bubbles, a dripping leak and the diver.
#include "engine/scene/cObject.h"
#include "restaurant/room/cRoomGenerators.h"
#include "ui/cPicture.h"

#include <array>
#include <memory>
#include <vector>

class cRoomDiver;

class cRoom2 : public cObject {
public:
    enum eLayer : size_t {
        layerFloor,
        layerWall,
        layerTableUpper,
        layerTableLower1,
        layerTableLower2,
        layerBullEyes,
        layerNearDoor,
        layerStairs,
        layerTubes,
        layerBlinds,
        layerFish,
        layerMermaids,
        layerPillars,
        layerCount
    };
    static constexpr size_t portholeCount = 4;
    // A school never holds more fish than this, whatever the file says.
    static constexpr uint32_t largestSchool = 64;

    explicit cRoom2(cWidget* parent);
    // Also destroys every live fish, bubble, drop and diver.
    ~cRoom2() override;

    void update() override;

    // The fish of one school: how many, and the step between their rows.
    static uint32_t schoolSize(const cFishGenerator& g, int r);
    static float rowStep(const cFishGenerator& g, uint32_t count);
    // The tilt of a new bubble's path, in radians, from two fresh shares.
    static float bubbleTilt(const cBubbleEmitter& e, float signShare, float share);

    cPicture& getLayer(size_t i) const { return *m_layers[i]; }
    cPicture& getWater(size_t k) const { return *m_waters[k]; }
    const cBubbleEmitter& getBubbleEmitter(size_t k) const { return *m_bubbleEmitters[k]; }
    const cDropEmitter* getDropEmitter() const { return m_dropEmitter.get(); }
    const cFishGenerator& getLeftFish() const { return *m_leftFish; }
    const cDiverAppearance& getDiverAppearance() const { return *m_diverAppearance; }
    cRoomDiver& getDiver() const { return *m_diver; }

private:
    void loadConfig();
    void loadPlacement();
    void loadFishConfig(const cIniReader& ini);
    void loadBubbleConfig(const cIniReader& ini);
    void loadDropConfig(const cIniReader& ini);
    void loadDiverConfig(const cIniReader& ini);
    void updateFish(float dt);
    void generateFish(cFishGenerator& g, int32_t direction);
    void updateBubbles(float dt);
    void spawnBubble(cBubbleEmitter& e);
    void updateDiver(float dt);
    void updateDrops(float dt);

    std::array<std::unique_ptr<cPicture>, layerCount> m_layers;
    std::vector<std::unique_ptr<cPicture>> m_waters;
    std::vector<std::unique_ptr<cBubbleEmitter>> m_bubbleEmitters;
    std::unique_ptr<cDropEmitter> m_dropEmitter;
    std::unique_ptr<cFishGenerator> m_leftFish;
    std::unique_ptr<cFishGenerator> m_rightFish;
    std::unique_ptr<cRoomDiver> m_diver;
    std::unique_ptr<cDiverAppearance> m_diverAppearance;
};
