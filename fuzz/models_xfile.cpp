/*
 * Fuzzes the X-file reader in two passes over the same input. First, the parsed object tree is
 * walked and each recognised template decoded; a mesh is also turned into a skinned mesh and
 * updated once. Then the input is loaded as a scene resource, instanced and animated by name. A
 * template error skips only that object, and a C-string throw ends the second pass.
 */
#include "engine/models/cModelInstance.h"
#include "engine/models/cSceneResource.h"
#include "platform/gpu/cMesh.h"
#include "platform/gpu/cSkinInfo.h"
#include "platform/xfile/cXFile.h"
#include "platform/xfile/xfileTemplates.h"
#include "tests/engine/files/testByteStream.h"

#include <memory>

#include <vector>

namespace {

void walk(const platform::cXObject& object, int depth)
{
    using namespace platform;
    try {
        const std::string& kind = object.templateName();
        if (kind == "Mesh") {
            const MeshData data = readMesh(object);
            const cMesh mesh(data);
            // The skin takes its vertex count from the built mesh, not from the raw mesh data.
            const cSkinInfo skin(data.bones, mesh.vertexCount());
            auto output = skin.generateSkinnedMesh(mesh);
            // One default-constructed matrix per bone feeds the skinned update.
            const std::vector<Matrix> bones(skin.boneCount());
            skin.updateSkinnedMesh(bones, mesh, *output);
        } else if (kind == "FrameTransformMatrix") {
            readFrameTransformMatrix(object);
        } else if (kind == "AnimationKey") {
            readAnimationKey(object);
        } else if (kind == "AnimationOptions") {
            readAnimationOptions(object);
        }
    } catch (const platform::cXFileError&) {
    }
    // Nested objects only: references point back at objects walked already.
    if (depth < 8)
        for (const auto& child : object.children())
            if (!child.isReference)
                walk(*child.object, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Parsing is not inside a try, so a throw here escapes the run.
    const platform::cXFile file = platform::cXFile::parse(data, size);
    for (const auto& object : file.objects())
        walk(*object, 0);

    // The whole way of a model: scene resource, an instance, a few steps of each animation.
    try {
        cSceneResource scene("fuzz.x", 0,
                             std::make_unique<cTestByteStream>(std::string(reinterpret_cast<const char*>(data), size)));
        // The unique_ptr frees the instance when the try block ends, thrown or not.
        std::unique_ptr<cModelInstance> instance(scene.createInstance());
        for (const char* name : {"unnamed_1", "wave", "a"}) {
            // Each name is tried whether or not the file has such an animation, with a short step
            // and then a long one.
            instance->setAnimation(name, 2.0f, 0.5f);
            instance->advance(0.75f);
            instance->advance(3.0f);
        }
    } catch (const char*) {
    }
    return 0;
}
