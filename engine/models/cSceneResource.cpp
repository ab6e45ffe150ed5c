/*
 * Loads a scene resource: reads the whole stream into memory, lets the model services or the file
 * loader turn it into a loaded model, then builds the node tree, resolves the bones and keys the
 * animation sets. Instances are made with one skin instance per listed mesh. Device resets are
 * passed on to every mesh, and each mesh tells its players.
 */
#include "engine/models/cSceneResource.h"

#include "engine/base/textHelpers.h"
#include "engine/files/cStream.h"
#include "engine/files/resourceFiles.h"
#include "engine/log/gameLog.h"
#include "engine/models/cAnimation.h"
#include "engine/models/cLoadedModel.h"
#include "engine/models/cModelInstance.h"
#include "engine/models/cModelServices.h"
#include "engine/models/cSceneMesh.h"
#include "engine/models/cSceneNode.h"
#include "engine/models/cSkinInstance.h"
#include "engine/models/modelFileLoader.h"
#include "platform/gpu/cMesh.h"
#include "platform/gpu/cSkinInfo.h"

#include <string>
#include <vector>

cSceneResource::cSceneResource(const cNarrowString& name, int32_t group) : cResource(name, group)
{
    load(*openResourceFile(name));
}

cSceneResource::cSceneResource(const cNarrowString& name, int32_t group, std::unique_ptr<cStream> stream)
    : cResource(name, group)
{
    load(*stream);
}

cSceneResource::~cSceneResource()
{
    // The node tree, and with it every mesh, goes before the animations.
    m_root.reset();
    m_animations.clear();
}

int32_t cSceneResource::getKind() const
{
    return resourceScene;
}

void cSceneResource::load(cStream& stream)
{
    const uint32_t size = stream.getSize();
    // The whole file is read at once. If the stream yields fewer bytes than its size, the buffer
    // shrinks to what was read; for an empty stream, the read is skipped.
    std::vector<char> bytes(size);
    stream.seek(0, cStream::fromStart);
    const uint32_t got = size ? stream.read(bytes.data(), size) : 0;
    bytes.resize(got);

    cLoadedModel model;
    // A damaged file is only logged. The part read before the fault is still built below.
    if (cModelServices* services = getModelServices())
        services->loadXFile(bytes.data(), bytes.size(), model);
    else
        loadModelFile(bytes.data(), bytes.size(), model); // the file needs no device to be read
    if (!model.damage.empty())
        gameLog("The model file '" + getName().str() +
                "' is damaged; only what comes before the fault is loaded: " + model.damage.str());
    build(model);
}

void cSceneResource::build(cLoadedModel& model)
{
    // The node constructors fill m_meshes through addMesh. Bones are resolved only after the whole
    // tree exists, because a bone may name a frame built after its mesh.
    m_root = std::make_unique<cSceneNode>(model.root, *this);
    for (cSceneMesh* mesh : m_meshes)
        mesh->resolveBones(*m_root);

    // Keys are lower case. Sets without a name are numbered from 1 in file order; a key already
    // taken keeps its first set. Example: sets "Walk", "", "WALK", "" are stored as walk,
    // unnamed_1 and unnamed_2, and "WALK" is skipped.
    uint32_t unnamed = 0;
    for (const cAnimationSetRecord& set : model.sets) {
        cNarrowString key = toLowerAscii(set.name);
        if (key.empty())
            key = "unnamed_" + std::to_string(++unnamed);
        if (m_animations.count(key))
            continue;
        m_animations.emplace(key, std::make_unique<cAnimation>(key, set, *this));
    }
}

cModelInstance* cSceneResource::createInstance()
{
    std::vector<std::unique_ptr<cSkinInstance>> skins;
    // create returns null when no output mesh can be made; such a null is still pushed, so
    // skins[i] stays matched to m_meshes[i].
    for (cSceneMesh* mesh : m_meshes)
        skins.emplace_back(cSkinInstance::create(*mesh));
    return new cModelInstance(this, std::move(skins));
}

cAnimation* cSceneResource::findAnimation(const cNarrowString& name) const
{
    // Lower-casing the query matches build's lower-cased keys, so "RUN" and "run" find the same
    // set.
    const auto it = m_animations.find(toLowerAscii(name));
    return it == m_animations.end() ? nullptr : it->second.get();
}

cSceneNode* cSceneResource::findNode(const cNarrowString& name) const
{
    return m_root ? m_root->find(name) : nullptr;
}

void cSceneResource::releaseDeviceObjects()
{
    for (cSceneMesh* mesh : m_meshes)
        mesh->releaseDeviceData();
}

void cSceneResource::restoreDeviceObjects()
{
    for (cSceneMesh* mesh : m_meshes)
        mesh->restoreDeviceData();
}
