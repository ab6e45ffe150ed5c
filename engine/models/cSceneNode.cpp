/*
 * Builds one scene node per frame of a loaded model, recursively, and keeps its bind, local and
 * world matrices. resetPose and updateWorld walk the tree from a node downward, and find searches
 * it by exact name. Meshes are created while the tree is built and reported to the resource, which
 * lists them.
 */
#include "engine/models/cSceneNode.h"

#include "engine/models/cSceneFrame.h"
#include "engine/models/cSceneMesh.h"
#include "engine/models/cSceneResource.h"
#include "platform/gpu/matrixMath.h"

// All three matrices start as the frame's own matrix, so before the first updateWorld a node's
// world matrix ignores its parents.
cSceneNode::cSceneNode(cSceneFrame& frame, cSceneResource& resource)
    : m_name(frame.name),
      m_bind(frame.matrix),
      m_local(frame.matrix),
      m_world(frame.matrix)
{
    // Children are built before this node's meshes, so the resource lists every descendant's
    // meshes ahead of the node's own.
    for (const auto& child : frame.children)
        m_children.push_back(std::make_unique<cSceneNode>(*child, resource));
    for (cMeshRecord& record : frame.meshes) {
        // The record's skin information is moved into the mesh here.
        m_meshes.push_back(std::make_unique<cSceneMesh>(record));
        resource.addMesh(m_meshes.back().get());
    }
}

cSceneNode::~cSceneNode() = default;

void cSceneNode::resetPose()
{
    m_local = m_bind;
    for (auto& child : m_children)
        child->resetPose();
}

void cSceneNode::updateWorld(const platform::Matrix& parent)
{
    // Called on the root with the model's placement; each child then composes its local matrix
    // with its parent's new world matrix.
    m_world = platform::matrixMultiply(m_local, parent);
    for (auto& child : m_children)
        child->updateWorld(m_world);
}

cSceneNode* cSceneNode::find(const cNarrowString& name)
{
    // With duplicate names, the first match wins, and this node is tested before its children.
    if (m_name == name)
        return this;
    for (auto& child : m_children)
        if (cSceneNode* found = child->find(name))
            return found;
    return nullptr;
}
