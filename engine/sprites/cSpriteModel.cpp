// The sprite's 3D model: fetched by name, played by one instance that follows the sprite.
#include "engine/models/cModelInstance.h"
#include "engine/models/cSceneMesh.h"
#include "engine/models/cSceneResource.h"
#include "engine/models/cSkinInstance.h"
#include "engine/resources/cResourceManager.h"
#include "engine/sprites/cSprite.h"

namespace {

// Null when there is no instance, or when the instance gives no skin for that index; the skin
// queries below turn that null into an empty name or a zero count.
const cSceneMesh* skinMesh(const cModelInstance* instance, uint32_t skin)
{
    const cSkinInstance* s = instance ? instance->getSkin(skin) : nullptr;
    return s ? s->getMesh() : nullptr;
}

} // namespace

// Keeps the held scene resource while its name still matches, so only a changed name costs a
// fetch. An empty name, or a missing resource manager, leaves the sprite with no resource and no
// instance.
void cSprite::rebuildModel()
{
    // Every rebuild starts a new instance, even of the same model.
    m_modelInstance.reset();
    const cNarrowString name = getModelName();
    if (name.empty()) {
        m_modelResource = nullptr;
    } else if (!m_modelResource || !(m_modelResource->getName() == name)) {
        cResourceManager* resources = getResourceManager();
        m_modelResource = resources ? resources->getScene(name) : nullptr;
    }
    // Cleared before placeModel runs, because placeModel rebuilds whenever this flag is set;
    // clearing it afterwards would send the two methods back into each other without end.
    m_modelDirty = false;
    if (m_modelResource) {
        m_modelInstance.reset(m_modelResource->createInstance());
        placeModel(modelAll);
    }
}

// parts is a mask of eModelPart bits. For example, modelPosition | modelScale (5) copies the place
// and the scale and leaves the instance's depth as it was.
void cSprite::placeModel(uint32_t parts)
{
    if (m_modelDirty)
        rebuildModel();
    if (!m_modelInstance)
        return;
    if (parts & modelPosition) {
        m_modelInstance->m_x = m_position.x;
        m_modelInstance->m_y = m_position.y;
    }
    if (parts & modelDepth)
        m_modelInstance->m_depth = m_depth;
    if (parts & modelScale) {
        m_modelInstance->m_scaleX = m_scale.x;
        m_modelInstance->m_scaleY = m_scale.y;
    }
    // Set even when parts is 0, so a call with no bits still flags the instance as changed.
    m_modelInstance->m_changed = true;
}

cNarrowString cSprite::getModelAnimationName()
{
    if (m_modelDirty)
        rebuildModel();
    return m_modelInstance ? m_modelInstance->getAnimationName() : cNarrowString();
}

void cSprite::setModelAnimation(const cNarrowString& name, float length, float position)
{
    if (m_modelDirty)
        rebuildModel();
    if (m_modelInstance)
        m_modelInstance->setAnimation(name, length, position);
}

void cSprite::advanceModel(float step)
{
    if (m_modelDirty)
        rebuildModel();
    if (m_modelInstance)
        m_modelInstance->advance(step);
}

uint32_t cSprite::getSkinCount()
{
    if (m_modelDirty)
        rebuildModel();
    return m_modelInstance ? static_cast<uint32_t>(m_modelInstance->getSkinCount()) : 0;
}

cNarrowString cSprite::getSkinName(uint32_t skin)
{
    if (m_modelDirty)
        rebuildModel();
    const cSceneMesh* mesh = skinMesh(m_modelInstance.get(), skin);
    return mesh ? mesh->getName() : cNarrowString();
}

uint32_t cSprite::getSkinBoneCount(uint32_t skin)
{
    if (m_modelDirty)
        rebuildModel();
    const cSceneMesh* mesh = skinMesh(m_modelInstance.get(), skin);
    return mesh ? static_cast<uint32_t>(mesh->getBoneCount()) : 0;
}

cNarrowString cSprite::getSkinBoneName(uint32_t skin, uint32_t bone)
{
    if (m_modelDirty)
        rebuildModel();
    const cSceneMesh* mesh = skinMesh(m_modelInstance.get(), skin);
    return mesh && bone < mesh->getBoneCount() ? mesh->getBoneName(bone) : cNarrowString();
}

platform::Matrix cSprite::getSkinBoneOffset(uint32_t skin, uint32_t bone)
{
    if (m_modelDirty)
        rebuildModel();
    const cSceneMesh* mesh = skinMesh(m_modelInstance.get(), skin);
    // The error is thrown as a string literal, so a handler must catch const char*, unlike the
    // std::string that openFile throws.
    if (!mesh || bone >= mesh->getBoneCount())
        throw "The index has exceed the bound.";
    return mesh->getBoneOffset(bone);
}

void cSprite::updateSkin(uint32_t skin, std::span<const platform::Matrix> matrices)
{
    if (m_modelDirty)
        rebuildModel();
    // A skin index that yields no skin is ignored. The span goes to the skin as it stands.
    if (cSkinInstance* s = m_modelInstance ? m_modelInstance->getSkin(skin) : nullptr)
        s->update(matrices);
}

// The sprite's own position is left alone. A rebuild places the new instance at the sprite's
// position again, so this place lasts only until the model is next rebuilt.
void cSprite::setModelPosition(const cPoint& position)
{
    if (m_modelDirty)
        rebuildModel();
    if (!m_modelInstance)
        return;
    m_modelInstance->m_x = position.x;
    m_modelInstance->m_y = position.y;
    m_modelInstance->m_changed = true;
}

// Being const, it does not rebuild a dirty model. It reads whichever instance is current, which
// after a name change is still the old one.
cPoint cSprite::getModelPosition() const
{
    return m_modelInstance ? cPoint{m_modelInstance->m_x, m_modelInstance->m_y} : cPoint{};
}
