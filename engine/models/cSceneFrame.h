#pragma once
// What reading a model file hands back before the scene resource builds its nodes: the frame
// hierarchy with each frame's meshes. Freed when loading ends.
#include "engine/base/cString.h"
#include "platform/gpu/gpuTypes.h"
#include "platform/gpu/meshData.h"

#include <memory>
#include <vector>

namespace platform {
class cMesh;
class cSkinInfo;
} // namespace platform

// One mesh of a frame: the mesh, its bones (none for a rigid mesh) and its materials.
struct cMeshRecord {
    cNarrowString name;
    std::shared_ptr<platform::cMesh> mesh;
    std::unique_ptr<platform::cSkinInfo> skin;
    std::vector<platform::MeshMaterial> materials;
};

struct cSceneFrame {
    cNarrowString name;
    platform::Matrix matrix;
    std::vector<cMeshRecord> meshes;
    std::vector<std::unique_ptr<cSceneFrame>> children;
};
