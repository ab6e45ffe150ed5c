#pragma once
// The bones of a skinned mesh: their names, offset matrices and vertex weights, and the CPU skinning
// that rebuilds a drawable copy of the mesh from one matrix per bone.
#include "platform/gpu/cMesh.h"
#include "platform/gpu/meshData.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class cSkinInfo {
public:
    // Weights that name a vertex beyond vertexCount are dropped.
    cSkinInfo(std::vector<MeshBone> bones, uint32_t vertexCount);

    size_t boneCount() const { return m_bones.size(); }
    // Empty text and the identity beyond the last bone.
    const std::string& boneName(size_t bone) const;
    const Matrix& boneOffset(size_t bone) const;

    // The mesh that is drawn: a copy of the source, rebuilt by updateSkinnedMesh.
    std::unique_ptr<cMesh> generateSkinnedMesh(const cMesh& source) const;
    // Every weighted vertex becomes the weighted sum of its source position (and normal) through its
    // bones' matrices; vertices without weights keep the source's. Refused (false, nothing read or
    // written) with fewer matrices than bones or a mesh of another vertex count.
    bool updateSkinnedMesh(std::span<const Matrix> boneTransforms, const cMesh& source, cMesh& output) const;

private:
    struct Influence {
        uint32_t bone;
        float weight;
    };
    std::vector<MeshBone> m_bones;
    std::vector<std::vector<Influence>> m_influences; // per vertex
};

} // namespace platform
