#pragma once
// One model instance's play of a mesh: the output mesh that is drawn and one matrix per bone.
#include "engine/models/cSceneMesh.h"
#include "platform/gpu/gpuTypes.h"

#include <memory>
#include <span>
#include <vector>

namespace platform {
class cMesh;
}

class cSkinInstance : public cSceneMesh::cPlayer {
public:
    // A new instance playing the mesh (the caller owns it), or none when no output mesh can be made.
    static cSkinInstance* create(cSceneMesh& mesh);
    // The bone matrices start as the identity, one per bone of the mesh.
    cSkinInstance(cSceneMesh* mesh, std::shared_ptr<platform::cMesh> output);
    virtual ~cSkinInstance();
    cSkinInstance(const cSkinInstance&) = delete;
    cSkinInstance& operator=(const cSkinInstance&) = delete;

    cSceneMesh* getMesh() const { return m_mesh; }
    platform::cMesh* getOutputMesh() const { return m_output.get(); }
    const std::vector<platform::Matrix>& getBoneMatrices() const { return m_boneMatrices; }

    // Copies as many matrices as both sides hold (never reading past the given ones), then rebuilds
    // the output mesh when the mesh is skinned.
    void update(std::span<const platform::Matrix> matrices);
    // The mesh writes the bone matrices from its bones' nodes, then the output mesh is rebuilt.
    void updateFromBones();
    // A new output mesh (none after a device loss), updated at once.
    void setOutputMesh(std::shared_ptr<platform::cMesh> output) override;

private:
    void meshGone() override { m_mesh = nullptr; }
    void rebuild();

    cSceneMesh* m_mesh;
    std::shared_ptr<platform::cMesh> m_output;
    std::vector<platform::Matrix> m_boneMatrices;
};
