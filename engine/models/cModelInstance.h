#pragma once
// One sprite's play of a 3D model: the current animation and its time, a skin instance per mesh,
// and the 2D placement that becomes the world transform when the model is drawn. Every instance
// of a model poses the model's one node tree anew in its own advance.
#include "engine/base/cString.h"
#include "platform/gpu/gpuTypes.h"

#include <memory>
#include <vector>

class cAnimation;
class cSceneResource;
class cSkinInstance;

class cModelInstance {
public:
    // Made by cSceneResource::createInstance; must not outlive the resource.
    cModelInstance(cSceneResource* resource, std::vector<std::unique_ptr<cSkinInstance>> skins);
    ~cModelInstance();
    cModelInstance(const cModelInstance&) = delete;
    cModelInstance& operator=(const cModelInstance&) = delete;

    // The animation of that name (none when the model has none: the bind pose shows), played with
    // that length from that time, posed at once.
    void setAnimation(const cNarrowString& name, float length, float startTime);
    // Empty when no animation is current.
    cNarrowString getAnimationName() const;
    // Moves the play time on, wrapped into the length, and poses the model and its skins.
    void advance(float step);
    float getPlayTime() const { return m_playTime; }
    float getLength() const { return m_length; }

    // Entries stay empty for meshes that could not make one.
    size_t getSkinCount() const { return m_skins.size(); }
    cSkinInstance* getSkin(size_t index) const { return index < m_skins.size() ? m_skins[index].get() : nullptr; }

    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_depth = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    bool m_changed = true;

    // Scaling by (scale x, scale y, 1), then translation by (x, y, depth); clears the changed flag.
    void makeTransform2D();
    const platform::Matrix& getTransform() const { return m_transform; }

private:
    cSceneResource* m_resource;
    cAnimation* m_animation = nullptr;
    float m_playTime = 0.0f;
    float m_length = 0.0f;
    std::vector<std::unique_ptr<cSkinInstance>> m_skins;
    platform::Matrix m_transform;
};
