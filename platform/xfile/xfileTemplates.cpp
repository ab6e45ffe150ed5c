/*
 * Decodes the standard model-file templates (frame matrices, animation keys and options, meshes)
 * from parsed data objects into plain structures. Each reader opens a cXDataReader over one object
 * and pulls values in the template's field order, so the order of read calls must follow that
 * layout exactly. readMesh is the main path: it reads positions and faces, then walks the object's
 * children for normals, texture coordinates, vertex colors, materials and skin weights, and
 * finally turns each polygon into a triangle fan with one material attribute per triangle. A count
 * or index that does not fit raises cXFileError through fail, naming the offending object.
 */
#include "platform/xfile/xfileTemplates.h"

#include <string>

namespace platform {

namespace {

// The device draws with 16-bit indices.
constexpr uint32_t maxVertices = 65535;

// Prefixes the message with the object's own description so the error says which object failed;
// never returns.
[[noreturn]] void fail(const cXObject& object, const std::string& what)
{
    throw cXFileError(object.describe() + ": " + what);
}

// Faces as lists of indices, each checked against limit.
std::vector<std::vector<uint32_t>> readFaces(cXDataReader& in, const cXObject& object, uint32_t limit)
{
    // Each face is a corner count followed by that many vertex indices. An index must be below
    // limit: with limit 4, indices 0 to 3 pass and 4 fails. require is called with the count
    // before the outer vector is sized from it.
    const uint32_t count = in.readUint();
    in.require(count, 1);
    std::vector<std::vector<uint32_t>> faces(count);
    for (auto& face : faces) {
        const uint32_t corners = in.readUint();
        in.require(corners, 1);
        face.resize(corners);
        for (uint32_t& index : face) {
            index = in.readUint();
            if (index >= limit)
                fail(object, "the index " + std::to_string(index) + " is out of range");
        }
    }
    return faces;
}

Vector3 readVector(cXDataReader& in)
{
    Vector3 v;
    v.x = in.readFloat();
    v.y = in.readFloat();
    v.z = in.readFloat();
    return v;
}

ColorValue readColor(cXDataReader& in, bool alpha)
{
    ColorValue c;
    c.r = in.readFloat();
    c.g = in.readFloat();
    c.b = in.readFloat();
    // Colors read without alpha, such as specular and emissive, come out opaque.
    c.a = alpha ? in.readFloat() : 1.0f;
    return c;
}

uint8_t colorByte(float f)
{
    // Written as a negated test so NaN maps to 0 along with zero and negatives. Values at or above
    // 1 clamp to 255 and the rest round to nearest: 0.5 gives 127.5 + 0.5 = 128.
    if (!(f > 0.0f))
        return 0;
    return f >= 1.0f ? 255 : static_cast<uint8_t>(f * 255.0f + 0.5f);
}

MeshMaterial readMaterial(const cXObject& object)
{
    cXDataReader in(object);
    MeshMaterial m;
    m.material.diffuse = readColor(in, true);
    // Ambient is not read from the data; it copies diffuse.
    m.material.ambient = m.material.diffuse;
    m.material.power = in.readFloat();
    m.material.specular = readColor(in, false);
    m.material.emissive = readColor(in, false);
    for (const XChild& child : object.children())
        if (child.object->templateName() == "TextureFilename" || child.object->templateName() == "TextureFileName") {
            cXDataReader name(*child.object);
            m.textureFile = name.readString();
        }
    return m;
}

void readMaterialList(const cXObject& object, size_t faceCount, std::vector<uint32_t>& faceMaterials,
                      std::vector<MeshMaterial>& materials)
{
    cXDataReader in(object);
    const uint32_t materialCount = in.readUint();
    const uint32_t indexCount = in.readUint();
    in.require(indexCount, 1);
    // Sized from the mesh's face count, not from indexCount; indices past the face count are still
    // range-checked but dropped by the i < faceCount test.
    faceMaterials.assign(faceCount, 0);
    // last carries the final index into the fill below: with 4 faces and indices 1, 2 the faces
    // get 1, 2, 2, 2.
    uint32_t last = 0;
    for (uint32_t i = 0; i < indexCount; ++i) {
        last = in.readUint();
        if (last >= materialCount)
            fail(object, "the material " + std::to_string(last) + " is out of range");
        if (i < faceCount)
            faceMaterials[i] = last;
    }
    // Files often give fewer indices than faces: the last one goes on.
    for (size_t i = indexCount; i < faceCount; ++i)
        faceMaterials[i] = last;
    // Materials are appended to the caller's vector, and its whole size is then compared with
    // materialCount.
    for (const XChild& child : object.children())
        if (child.object->templateName() == "Material")
            materials.push_back(readMaterial(*child.object));
    if (materials.size() != materialCount)
        fail(object, std::to_string(materialCount) + " materials were announced, " + std::to_string(materials.size()) +
                         " were found");
}

} // namespace

std::array<float, 16> readFrameTransformMatrix(const cXObject& object)
{
    cXDataReader in(object);
    std::array<float, 16> m{};
    for (float& f : m)
        f = in.readFloat();
    return m;
}

XAnimationKey readAnimationKey(const cXObject& object)
{
    cXDataReader in(object);
    XAnimationKey key;
    key.type = in.readUint();
    const uint32_t count = in.readUint();
    in.require(count, 2);
    key.keys.resize(count);
    for (XTimedKey& k : key.keys) {
        k.time = in.readUint();
        const uint32_t values = in.readUint();
        in.require(values, 1);
        k.values.resize(values);
        for (float& f : k.values)
            f = in.readFloat();
    }
    return key;
}

XAnimationOptions readAnimationOptions(const cXObject& object)
{
    cXDataReader in(object);
    XAnimationOptions options;
    options.openClosed = in.readUint();
    options.positionQuality = in.readUint();
    return options;
}

MeshData readMesh(const cXObject& object)
{
    cXDataReader in(object);
    MeshData mesh;
    const uint32_t vertexCount = in.readUint();
    // The 16-bit limit is tested before the count reaches require or resize: 65535 vertices pass,
    // 65536 fail.
    if (vertexCount > maxVertices)
        fail(object, "more than " + std::to_string(maxVertices) + " vertices");
    in.require(vertexCount, 3);
    mesh.vertices.resize(vertexCount);
    for (MeshVertex& v : mesh.vertices) {
        v.position = readVector(in);
    }
    // Faces index the vertices, so vertexCount is their limit.
    const auto faces = readFaces(in, object, vertexCount);

    // Faces keep material 0 when no MeshMaterialList child is present.
    std::vector<uint32_t> faceMaterials(faces.size(), 0);
    for (const XChild& child : object.children()) {
        const cXObject& c = *child.object;
        const std::string& kind = c.templateName();
        if (kind == "MeshNormals") {
            cXDataReader n(c);
            const uint32_t normalCount = n.readUint();
            n.require(normalCount, 3);
            std::vector<Vector3> normals(normalCount);
            for (Vector3& v : normals)
                v = readVector(n);
            // Normal faces index the normals array, not the vertices, and must match the mesh face
            // for face and corner for corner.
            const auto normalFaces = readFaces(n, c, normalCount);
            if (normalFaces.size() != faces.size())
                fail(c, "the normals name " + std::to_string(normalFaces.size()) + " faces, the mesh has " +
                            std::to_string(faces.size()));
            for (size_t f = 0; f < faces.size(); ++f) {
                if (normalFaces[f].size() != faces[f].size())
                    fail(c, "face " + std::to_string(f) + " has another corner count than in the mesh");
                // Each corner's normal is written onto the mesh vertex at that corner; a vertex
                // used by several corners keeps the normal written last.
                for (size_t k = 0; k < faces[f].size(); ++k)
                    mesh.vertices[faces[f][k]].normal = normals[normalFaces[f][k]];
            }
            mesh.hasNormals = true;
        } else if (kind == "MeshTextureCoords") {
            cXDataReader t(c);
            const uint32_t count = t.readUint();
            // One (u, v) pair per vertex, in vertex order, so the count must equal vertexCount
            // exactly.
            if (count != vertexCount)
                fail(c, std::to_string(count) + " coordinates for " + std::to_string(vertexCount) + " vertices");
            for (MeshVertex& v : mesh.vertices) {
                v.u = t.readFloat();
                v.v = t.readFloat();
            }
            mesh.hasTexCoords = true;
        } else if (kind == "MeshVertexColors") {
            cXDataReader t(c);
            const uint32_t count = t.readUint();
            t.require(count, 5);
            // Each entry names a vertex and an RGBA color; vertices not named keep their default
            // color, and a later entry for the same vertex overwrites an earlier one.
            for (uint32_t i = 0; i < count; ++i) {
                const uint32_t index = t.readUint();
                if (index >= vertexCount)
                    fail(c, "the vertex " + std::to_string(index) + " is out of range");
                const ColorValue col = readColor(t, true);
                // Packed as alpha, red, green, blue from the top byte down: opaque pure red (1, 0,
                // 0, 1) gives 0xFFFF0000.
                mesh.vertices[index].color = uint32_t(colorByte(col.a)) << 24 | uint32_t(colorByte(col.r)) << 16 |
                                             uint32_t(colorByte(col.g)) << 8 | colorByte(col.b);
            }
            mesh.hasColors = true;
        } else if (kind == "MeshMaterialList") {
            readMaterialList(c, faces.size(), faceMaterials, mesh.materials);
        } else if (kind == "SkinWeights") {
            cXDataReader s(c);
            MeshBone bone;
            // A bone holds its name, then count vertex indices, then count weights in the same
            // order, then the offset matrix row by row.
            bone.name = s.readString();
            const uint32_t count = s.readUint();
            s.require(count, 2);
            bone.vertices.resize(count);
            for (uint32_t& index : bone.vertices) {
                index = s.readUint();
                if (index >= vertexCount)
                    fail(c, "the vertex " + std::to_string(index) + " is out of range");
            }
            bone.weights.resize(count);
            for (float& w : bone.weights)
                w = s.readFloat();
            for (auto& row : bone.offset.m)
                for (float& f : row)
                    f = s.readFloat();
            mesh.bones.push_back(std::move(bone));
        }
    }
    // Keeps a material at index 0, which every face refers to when no list was given.
    if (mesh.materials.empty())
        mesh.materials.push_back(MeshMaterial{});

    for (size_t f = 0; f < faces.size(); ++f) {
        const auto& face = faces[f];
        // Fan triangulation: corners a, b, c, d become (a, b, c) and (a, c, d). A face with fewer
        // than three corners yields no triangle. Each triangle gets its face's material, so
        // attributes holds one entry per three indices.
        for (size_t k = 2; k < face.size(); ++k) {
            mesh.indices.push_back(face[0]);
            mesh.indices.push_back(face[k - 1]);
            mesh.indices.push_back(face[k]);
            mesh.attributes.push_back(faceMaterials[f]);
        }
    }
    return mesh;
}

} // namespace platform
