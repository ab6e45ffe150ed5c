/*
 * Holds one mesh of a model for every instance: the shared mesh, the skin information moved out of
 * its record, and one name, offset matrix and node per bone. After the node tree is built,
 * resolveBones links bone names to nodes. Each skin instance registers as a player, asks for an
 * output mesh, and has it rebuilt from bone matrices through computeBoneMatrices and updateSkin.
 * Device resets and the mesh's own end go out to every registered player through the player set.
 */
#include "engine/models/cSceneMesh.h"

#include "engine/models/cSceneFrame.h"
#include "engine/models/cSceneNode.h"
#include "platform/gpu/cMesh.h"
#include "platform/gpu/cSkinInfo.h"
#include "platform/gpu/matrixMath.h"

// The mesh pointer is shared with the record, but the skin information is moved out, so the
// record's skin is empty afterwards.
cSceneMesh::cSceneMesh(cMeshRecord& record) : m_name(record.name), m_skin(std::move(record.skin)), m_mesh(record.mesh)
{
    if (m_skin) {
        for (size_t i = 0; i < m_skin->boneCount(); ++i) {
            m_boneNames.emplace_back(m_skin->boneName(i));
            m_boneOffsets.push_back(m_skin->boneOffset(i));
        }
    }
    // Every bone starts without a node until resolveBones runs; meanwhile getBoneNode returns null
    // and computeBoneMatrices skips the bone.
    m_boneNodes.assign(m_boneNames.size(), nullptr);
}

// Each player's meshGone clears its own mesh pointer, so a skin instance destroyed later does not
// call removePlayer on this freed mesh.
cSceneMesh::~cSceneMesh()
{
    // Players outliving their mesh must not reach back into it.
    for (cPlayer* player : m_players)
        player->meshGone();
}

const cNarrowString& cSceneMesh::getBoneName(size_t bone) const
{
    // Static, so the returned reference stays valid after the call for any out-of-range bone.
    static const cNarrowString none;
    return bone < m_boneNames.size() ? m_boneNames[bone] : none;
}

const platform::Matrix& cSceneMesh::getBoneOffset(size_t bone) const
{
    static const platform::Matrix identity;
    return bone < m_boneOffsets.size() ? m_boneOffsets[bone] : identity;
}

const cSceneNode* cSceneMesh::getBoneNode(size_t bone) const
{
    return bone < m_boneNodes.size() ? m_boneNodes[bone] : nullptr;
}

void cSceneMesh::resolveBones(cSceneNode& root)
{
    for (size_t i = 0; i < m_boneNames.size(); ++i)
        m_boneNodes[i] = root.find(m_boneNames[i]);
}

// A rigid mesh's instances all draw the one shared mesh; a skinned mesh gives each instance a
// separate mesh made by the skin information from the shared one, since each is deformed with its
// own bone matrices.
std::shared_ptr<platform::cMesh> cSceneMesh::makeOutputMesh() const
{
    if (!m_mesh)
        return nullptr;
    if (!m_skin)
        return m_mesh;
    return std::shared_ptr<platform::cMesh>(m_skin->generateSkinnedMesh(*m_mesh));
}

void cSceneMesh::computeBoneMatrices(std::vector<platform::Matrix>& output) const
{
    // Stops at the shorter of the two lists: with 5 bones and an output of 3 matrices, only the
    // first 3 are written.
    for (size_t i = 0; i < m_boneNodes.size() && i < output.size(); ++i)
        if (m_boneNodes[i])
            output[i] = platform::matrixMultiply(m_boneOffsets[i], m_boneNodes[i]->getWorldMatrix());
}

void cSceneMesh::updateSkin(std::span<const platform::Matrix> matrices, platform::cMesh& output) const
{
    // The shared mesh is the bind-pose source that every instance reads, so it is never used as
    // the output.
    if (m_skin && m_mesh && &output != m_mesh.get())
        m_skin->updateSkinnedMesh(matrices, *m_mesh, output);
}

// A skin instance given null keeps no mesh, and its rebuild then does nothing.
void cSceneMesh::releaseDeviceData()
{
    for (cPlayer* player : m_players)
        player->setOutputMesh(nullptr);
}

// Each player gets a fresh output mesh and rebuilds it at once from the bone matrices it still
// holds; without a mesh, the player receives null.
void cSceneMesh::restoreDeviceData()
{
    for (cPlayer* player : m_players)
        player->setOutputMesh(makeOutputMesh());
}
