/*
 * Walks the objects of a parsed model file into a loaded model. Frames become a tree under the
 * model's root, meshes are attached to their frame, and animation sets gather per-frame animations
 * with their keys. A shared counter and a depth check stop runaway files. A file error raised
 * while walking, or a parse that did not reach the end, is stored in model.damage instead of being
 * thrown, and what was already added stays.
 */
#include "engine/models/modelFileLoader.h"

#include "engine/models/cModelServices.h"

#include "platform/gpu/cMesh.h"
#include "platform/gpu/cSkinInfo.h"
#include "platform/xfile/cXFile.h"
#include "platform/xfile/xfileTemplates.h"

#include <string>

namespace {

using platform::cXFileError;
using platform::cXObject;

// References let a small file name one object many times; past these limits the file is taken
// as damaged rather than walked for ever or past the stack.
constexpr int maxDepth = 64;
// Equals 262144 visits in total, counted over frames, meshes inside frames, animation sets and
// animations.
constexpr size_t maxVisits = 1u << 18;

// One walker serves a whole file, so its visit count covers every top-level object.
class cWalker {
public:
    explicit cWalker(cLoadedModel& model) : m_model(model) {}

    void topLevel(const cXObject& object)
    {
        // Top-level frames become children of the root, top-level meshes are attached to the root
        // itself, and other templates are ignored.
        const std::string& kind = object.templateName();
        if (kind == "Frame")
            frame(object, m_model.root, 0);
        else if (kind == "Mesh")
            mesh(object, m_model.root);
        else if (kind == "AnimationSet")
            animationSet(object);
    }

private:
    void visit(int depth)
    {
        if (depth > maxDepth)
            throw cXFileError("frames are nested too deeply");
        if (++m_visits > maxVisits)
            throw cXFileError("too many data objects");
    }

    void frame(const cXObject& object, cSceneFrame& parent, int depth)
    {
        visit(depth);
        // The frame is attached to its parent before its children are read, so a throw part-way
        // through keeps it and everything read so far.
        auto record = std::make_unique<cSceneFrame>();
        record->name = object.name();
        // The reference stays valid after the move, because the frame lives on the heap owned by
        // the unique_ptr.
        cSceneFrame& node = *record;
        parent.children.push_back(std::move(record));
        for (const platform::XChild& child : object.children()) {
            const cXObject& c = *child.object;
            if (c.templateName() == "Frame") {
                frame(c, node, depth + 1);
            } else if (c.templateName() == "Mesh") {
                // A mesh inside a frame counts at its frame's depth.
                visit(depth);
                mesh(c, node);
            } else if (c.templateName() == "FrameTransformMatrix") {
                // If several matrices are present, the last one wins; without any, the frame keeps
                // its default matrix.
                const auto m = platform::readFrameTransformMatrix(c);
                // Row-major fill: i/4 is the row and i%4 is the column, so value 6 goes to
                // m[1][2].
                for (int i = 0; i < 16; ++i)
                    node.matrix.m[i / 4][i % 4] = m[i];
            }
        }
    }

    void mesh(const cXObject& object, cSceneFrame& parent)
    {
        platform::MeshData data = platform::readMesh(object);
        cMeshRecord record;
        record.name = object.name();
        record.mesh = std::make_shared<platform::cMesh>(data);
        // Skin information exists only when the mesh has bones. It is sized by the vertex count of
        // the mesh just made.
        if (!data.bones.empty())
            record.skin = std::make_unique<platform::cSkinInfo>(std::move(data.bones), record.mesh->vertexCount());
        record.materials = std::move(data.materials);
        parent.meshes.push_back(std::move(record));
    }

    void animationSet(const cXObject& object)
    {
        visit(0);
        // The set is added before its animations are read, so a damaged animation keeps the set
        // and the animations read before it.
        m_model.sets.push_back({object.name(), {}});
        const size_t set = m_model.sets.size() - 1;
        for (const platform::XChild& child : object.children())
            if (child.object->templateName() == "Animation")
                animation(*child.object, m_model.sets[set]);
    }

    void animation(const cXObject& object, cAnimationSetRecord& set)
    {
        // Depth is fixed at 1, so this call only counts toward the visit limit.
        visit(1);
        set.animations.push_back({});
        cAnimationRecord& record = set.animations.back();
        record.name = object.name();
        for (const platform::XChild& child : object.children()) {
            const cXObject& c = *child.object;
            // Only a reference to a frame names the animated frame; a frame written inline inside
            // an animation is ignored.
            if (c.templateName() == "Frame" && child.isReference) {
                record.frameName = c.name();
            } else if (c.templateName() == "AnimationOptions") {
                const platform::XAnimationOptions options = platform::readAnimationOptions(c);
                record.options[0] = options.openClosed;
                record.options[1] = options.positionQuality;
            } else if (c.templateName() == "AnimationKey") {
                keys(c, record);
            }
        }
        // This is a plain string, not a cXFileError, so loadModelFile does not catch it and it
        // reaches the caller.
        if (record.rotations.empty() && record.scales.empty() && record.positions.empty() && record.matrices.empty())
            throw "No animaton keys are loaded.";
    }

    static void keys(const cXObject& object, cAnimationRecord& record)
    {
        const platform::XAnimationKey key = platform::readAnimationKey(object);
        // Values per key, indexed by key type: rotation 4, scale 3, position 3, matrix 16. Type 3
        // is rejected just below.
        const size_t expected[] = {4, 3, 3, 0, 16};
        if (key.type > 4 || key.type == 3)
            throw "Unknown type of keys was found.";
        for (const platform::XTimedKey& k : key.keys) {
            // A wrong count is a file error: it is caught by loadModelFile and recorded as damage.
            if (k.values.size() != expected[key.type])
                throw cXFileError(object.describe() + ": a key of type " + std::to_string(key.type) + " holds " +
                                  std::to_string(k.values.size()) + " values");
            const std::vector<float>& v = k.values;
            switch (key.type) {
            case 0:
                // The file stores w first.
                record.rotations.push_back({k.time, {v[1], v[2], v[3], v[0]}});
                break;
            case 1: record.scales.push_back({k.time, {v[0], v[1], v[2]}}); break;
            case 2: record.positions.push_back({k.time, {v[0], v[1], v[2]}}); break;
            // Only type 4 reaches here, since types 3 and above 4 were rejected.
            default: {
                cMatrixKey m{k.time, {}};
                for (int i = 0; i < 16; ++i)
                    m.value.m[i / 4][i % 4] = v[i];
                record.matrices.push_back(m);
            }
            }
        }
    }

    cLoadedModel& m_model;
    size_t m_visits = 0;
};

} // namespace

void loadModelFile(const void* data, size_t size, cLoadedModel& model)
{
    const platform::cXFile file = platform::cXFile::parse(data, size);
    cWalker walker(model);
    try {
        for (const auto& object : file.objects())
            walker.topLevel(*object);
    } catch (const cXFileError& e) {
        model.damage = e.what();
        // Returning here keeps the walker's reason instead of the parser's.
        return;
    }
    // The parser stopped before the end of the file; the objects it read before that point have
    // been walked, and its reason is recorded.
    if (!file.complete())
        model.damage = file.error();
}

// The default services read the file in memory without a device.
void cModelServices::loadXFile(const void* data, size_t size, cLoadedModel& model)
{
    loadModelFile(data, size, model);
}
