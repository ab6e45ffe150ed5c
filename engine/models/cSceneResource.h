#pragma once
// A 3D model loaded from a model file: its frame tree as scene nodes, its meshes and its named
// animations. Sprites play it through model instances.
#include "engine/files/cStream.h"
#include "engine/resources/cResource.h"

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

class cAnimation;
class cModelInstance;
class cSceneMesh;
class cSceneNode;
struct cLoadedModel;

class cSceneResource : public cResource {
public:
    // Reads the file through the file manager and the model services.
    cSceneResource(const cNarrowString& name, int32_t group);
    // Reads the model from a stream, closed once read.
    cSceneResource(const cNarrowString& name, int32_t group, std::unique_ptr<cStream> stream);
    ~cSceneResource() override;

    int32_t getKind() const override;
    void releaseDeviceObjects() override;
    void restoreDeviceObjects() override;

    // A new instance with a skin instance per mesh of the mesh list, playing nothing; the caller owns it.
    cModelInstance* createInstance();
    // The animation stored under the name in lower case (any case finds it), or none.
    cAnimation* findAnimation(const cNarrowString& name) const;
    // The node of that exact name, or none.
    cSceneNode* findNode(const cNarrowString& name) const;

    cSceneNode* getRoot() const { return m_root.get(); }
    const std::vector<cSceneMesh*>& getMeshes() const { return m_meshes; }
    size_t getAnimationCount() const { return m_animations.size(); }
    // Called while the node tree is built.
    void addMesh(cSceneMesh* mesh) { m_meshes.push_back(mesh); }

private:
    void load(cStream& stream);
    void build(cLoadedModel& model);

    std::unique_ptr<cSceneNode> m_root;
    std::vector<cSceneMesh*> m_meshes; // owned by the nodes, in creation order
    std::map<cNarrowString, std::unique_ptr<cAnimation>> m_animations;
};
