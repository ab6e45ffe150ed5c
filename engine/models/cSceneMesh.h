#pragma once
// One mesh of a 3D model, shared by every instance of the model: the mesh, its bones with their
// nodes and offset matrices, and the skin instances that play it.
#include "engine/base/cString.h"
#include "platform/gpu/gpuTypes.h"

#include <memory>
#include <set>
#include <span>
#include <vector>

namespace platform {
class cMesh;
class cSkinInfo;
} // namespace platform
struct cMeshRecord;
class cSceneNode;

class cSceneMesh {
public:
    // What plays the mesh (a skin instance): told when the device's meshes go
    // and come back, and when the mesh itself goes first.
    class cPlayer {
    public:
        // None after a device loss.
        virtual void setOutputMesh(std::shared_ptr<platform::cMesh> output) = 0;
        virtual void meshGone() = 0;

    protected:
        ~cPlayer() = default;
    };

    // Takes over the record's mesh and skin information.
    explicit cSceneMesh(cMeshRecord& record);
    virtual ~cSceneMesh();
    cSceneMesh(const cSceneMesh&) = delete;
    cSceneMesh& operator=(const cSceneMesh&) = delete;

    // Before a device reset: every skin instance drops its output mesh.
    virtual void releaseDeviceData();
    // After it: each gets a new one, updated at once with its bone matrices.
    virtual void restoreDeviceData();

    const cNarrowString& getName() const { return m_name; }
    size_t getBoneCount() const { return m_boneNames.size(); }
    // Empty text / identity beyond the last bone.
    const cNarrowString& getBoneName(size_t bone) const;
    const platform::Matrix& getBoneOffset(size_t bone) const;
    const cSceneNode* getBoneNode(size_t bone) const;
    bool isSkinned() const { return m_skin != nullptr; }
    const platform::cMesh* getMesh() const { return m_mesh.get(); }

    // Finds each bone's node by exact name in the finished tree; none when absent.
    void resolveBones(cSceneNode& root);
    // The mesh a new player draws: the shared one, or a copy of its own when
    // skinned; none without a mesh.
    std::shared_ptr<platform::cMesh> makeOutputMesh() const;
    // A player is told of device resets and of the mesh's end until it leaves.
    void addPlayer(cPlayer& player) { m_players.insert(&player); }
    void removePlayer(cPlayer& player) { m_players.erase(&player); }
    // output[i] = offset[i] x world of bone i's node; bones without a node are left as they were.
    void computeBoneMatrices(std::vector<platform::Matrix>& output) const;
    // Rebuilds a skinned output mesh from the bone matrices; nothing without skin information.
    void updateSkin(std::span<const platform::Matrix> matrices, platform::cMesh& output) const;

private:
    cNarrowString m_name;
    std::unique_ptr<platform::cSkinInfo> m_skin;
    std::shared_ptr<platform::cMesh> m_mesh;
    std::vector<cNarrowString> m_boneNames;
    std::vector<cSceneNode*> m_boneNodes;
    std::vector<platform::Matrix> m_boneOffsets;
    std::set<cPlayer*> m_players;
};
