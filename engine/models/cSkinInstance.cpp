/*
 * Holds one model instance's play of a scene mesh. create asks the mesh for an output mesh and
 * registers the instance as the mesh's player. update and updateFromBones fill the bone matrices
 * and rebuild the output. The mesh in turn calls setOutputMesh around device resets and meshGone
 * when it is destroyed first, which cuts the link both ways.
 */
#include "engine/models/cSkinInstance.h"

#include "platform/gpu/cMesh.h"

#include <algorithm>

cSkinInstance* cSkinInstance::create(cSceneMesh& mesh)
{
    auto output = mesh.makeOutputMesh();
    // Without an output mesh there is nothing to draw, so no instance is made or registered.
    if (!output)
        return nullptr;
    auto* instance = new cSkinInstance(&mesh, std::move(output));
    mesh.addPlayer(*instance);
    return instance;
}

cSkinInstance::cSkinInstance(cSceneMesh* mesh, std::shared_ptr<platform::cMesh> output)
    : m_mesh(mesh),
      m_output(std::move(output)),
      m_boneMatrices(mesh ? mesh->getBoneCount() : 0)
{
}

cSkinInstance::~cSkinInstance()
{
    // Null once meshGone has run, so a freed mesh is never touched.
    if (m_mesh)
        m_mesh->removePlayer(*this);
}

void cSkinInstance::update(std::span<const platform::Matrix> matrices)
{
    // With 3 given matrices and 5 bones, the first 3 are copied and the last 2 keep their earlier
    // values.
    const size_t count = std::min(matrices.size(), m_boneMatrices.size());
    std::copy_n(matrices.begin(), count, m_boneMatrices.begin());
    rebuild();
}

void cSkinInstance::updateFromBones()
{
    // After the mesh is gone, the bone matrices stay as they were.
    if (!m_mesh)
        return;
    m_mesh->computeBoneMatrices(m_boneMatrices);
    rebuild();
}

void cSkinInstance::setOutputMesh(std::shared_ptr<platform::cMesh> output)
{
    m_output = std::move(output);
    // After a device loss, output is null and the rebuild does nothing.
    rebuild();
}

void cSkinInstance::rebuild()
{
    // For a rigid mesh, updateSkin does nothing, because the mesh has no skin information.
    if (m_mesh && m_output)
        m_mesh->updateSkin(m_boneMatrices, *m_output);
}
