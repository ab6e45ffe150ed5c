#pragma once
// One frame of a 3D model: its bind pose, the pose of the current animation step, its place in
// the world, its meshes and its child frames.
#include "engine/base/cString.h"
#include "platform/gpu/gpuTypes.h"

#include <memory>
#include <vector>

struct cSceneFrame;
class cSceneMesh;
class cSceneResource;

class cSceneNode {
public:
    // Builds the children first, then one mesh per mesh record, each also listed in the resource.
    cSceneNode(cSceneFrame& frame, cSceneResource& resource);
    ~cSceneNode();
    cSceneNode(const cSceneNode&) = delete;
    cSceneNode& operator=(const cSceneNode&) = delete;

    const cNarrowString& getName() const { return m_name; }
    const platform::Matrix& getBindMatrix() const { return m_bind; }
    const platform::Matrix& getLocalMatrix() const { return m_local; }
    void setLocalMatrix(const platform::Matrix& m) { m_local = m; }
    const platform::Matrix& getWorldMatrix() const { return m_world; }
    const std::vector<std::unique_ptr<cSceneMesh>>& getMeshes() const { return m_meshes; }
    const std::vector<std::unique_ptr<cSceneNode>>& getChildren() const { return m_children; }

    // Local = bind, for this node and every descendant.
    void resetPose();
    // World = local x parent, then the children with this world.
    void updateWorld(const platform::Matrix& parent);
    // This node or the first descendant of that exact name (depth first, child order); none when absent.
    cSceneNode* find(const cNarrowString& name);

private:
    cNarrowString m_name;
    platform::Matrix m_bind;
    platform::Matrix m_local;
    platform::Matrix m_world;
    std::vector<std::unique_ptr<cSceneMesh>> m_meshes;
    std::vector<std::unique_ptr<cSceneNode>> m_children;
};
