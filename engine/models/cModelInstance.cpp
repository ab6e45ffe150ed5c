/*
 * Plays one animation over the resource's shared node tree. advance wraps the play time into the
 * length, resets the pose, applies the animation, recomputes world matrices from the root, and
 * refreshes each skin from the bones. The tree is shared, so the pose left in it belongs to
 * whichever instance advanced last.
 */
#include "engine/models/cModelInstance.h"

#include "engine/models/cAnimation.h"
#include "engine/models/cSceneNode.h"
#include "engine/models/cSceneResource.h"
#include "engine/models/cSkinInstance.h"
#include "platform/gpu/matrixMath.h"

#include <cmath>

cModelInstance::cModelInstance(cSceneResource* resource, std::vector<std::unique_ptr<cSkinInstance>> skins)
    : m_resource(resource),
      m_skins(std::move(skins))
{
}

cModelInstance::~cModelInstance() = default;

void cModelInstance::setAnimation(const cNarrowString& name, float length, float startTime)
{
    m_animation = m_resource ? m_resource->findAnimation(name) : nullptr;
    m_length = length;
    m_playTime = startTime;
    // A step of 0 poses the new animation at its start time at once.
    advance(0.0f);
}

cNarrowString cModelInstance::getAnimationName() const
{
    return m_animation ? m_animation->getName() : cNarrowString();
}

void cModelInstance::advance(float step)
{
    float fraction = 0.0f;
    // A zero length leaves the play time alone and poses at fraction 0, which avoids dividing by
    // zero.
    if (m_length != 0.0f) {
        m_playTime += step;
        // This wraps into [0, length) for negative times too. With length 2, time 5 becomes 1 and
        // time -0.5 becomes 1.5.
        m_playTime -= std::floor(m_playTime / m_length) * m_length;
        fraction = m_playTime / m_length;
    }
    cSceneNode* root = m_resource ? m_resource->getRoot() : nullptr;
    if (!root)
        return;
    root->resetPose();
    if (m_animation)
        m_animation->apply(fraction);
    root->updateWorld(root->getLocalMatrix());
    for (auto& skin : m_skins)
        if (skin)
            skin->updateFromBones();
}

void cModelInstance::makeTransform2D()
{
    m_transform = platform::matrixMultiply(platform::matrixScaling(m_scaleX, m_scaleY, 1.0f),
                                           platform::matrixTranslation(m_x, m_y, m_depth));
    m_changed = false;
}
