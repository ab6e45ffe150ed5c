/*
 * Skins a mesh on the CPU. The constructor turns each bone's vertex and weight lists into one list
 * of bone-weight pairs per vertex. generateSkinnedMesh makes the copy that is drawn, and
 * updateSkinnedMesh refills that copy's positions and normals from the source whenever it is given
 * one matrix per bone.
 */
#include "platform/gpu/cSkinInfo.h"

#include <cmath>

namespace platform {

namespace {

Vector3 transformPoint(const Vector3& v, const Matrix& m)
{
    // The point multiplies the matrix from the left as a row vector, and row 3 adds the
    // translation.
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2]};
}

Vector3 transformNormal(const Vector3& v, const Matrix& m)
{
    // Only the upper 3x3 part is used, so translation leaves directions unchanged.
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0], v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

} // namespace

cSkinInfo::cSkinInfo(std::vector<MeshBone> bones, uint32_t vertexCount)
    : m_bones(std::move(bones)),
      m_influences(vertexCount)
{
    for (uint32_t b = 0; b < m_bones.size(); ++b) {
        const MeshBone& bone = m_bones[b];
        // Pairs beyond the shorter of the two lists are ignored, as are zero weights; a bone that
        // names a vertex twice adds two entries.
        const size_t n = std::min(bone.vertices.size(), bone.weights.size());
        for (size_t i = 0; i < n; ++i)
            if (bone.vertices[i] < vertexCount && bone.weights[i] != 0.0f)
                m_influences[bone.vertices[i]].push_back({b, bone.weights[i]});
    }
}

const std::string& cSkinInfo::boneName(size_t bone) const
{
    // A function-local static, so the reference returned for an unknown bone stays valid.
    static const std::string none;
    return bone < m_bones.size() ? m_bones[bone].name : none;
}

const Matrix& cSkinInfo::boneOffset(size_t bone) const
{
    static const Matrix identity;
    return bone < m_bones.size() ? m_bones[bone].offset : identity;
}

std::unique_ptr<cMesh> cSkinInfo::generateSkinnedMesh(const cMesh& source) const
{
    return std::make_unique<cMesh>(source);
}

bool cSkinInfo::updateSkinnedMesh(std::span<const Matrix> boneTransforms, const cMesh& source, cMesh& output) const
{
    // These checks keep every stored bone index below boneTransforms.size() and every vertex index
    // valid in both meshes.
    if (boneTransforms.size() < m_bones.size() || source.vertexCount() != output.vertexCount() ||
        source.vertexCount() != m_influences.size() || source.format() != output.format())
        return false;
    const bool normals = (source.format() & vfNormal) != 0;
    for (uint32_t v = 0; v < source.vertexCount(); ++v) {
        const auto& influences = m_influences[v];
        if (influences.empty()) {
            output.setPosition(v, source.position(v));
            if (normals)
                output.setNormal(v, source.normal(v));
            continue;
        }
        const Vector3 p = source.position(v);
        const Vector3 n = source.normal(v);
        Vector3 sumP, sumN;
        // Weights are not normalised: weights 0.25 and 0.75 on bones that move the point to (4, 0,
        // 0) and (0, 4, 0) give (1, 3, 0), while weights totalling 0.5 would halve the result.
        for (const Influence& in : influences) {
            const Matrix& m = boneTransforms[in.bone];
            const Vector3 tp = transformPoint(p, m);
            sumP.x += tp.x * in.weight;
            sumP.y += tp.y * in.weight;
            sumP.z += tp.z * in.weight;
            if (normals) {
                const Vector3 tn = transformNormal(n, m);
                sumN.x += tn.x * in.weight;
                sumN.y += tn.y * in.weight;
                sumN.z += tn.z * in.weight;
            }
        }
        output.setPosition(v, sumP);
        if (normals) {
            const float length = std::sqrt(sumN.x * sumN.x + sumN.y * sumN.y + sumN.z * sumN.z);
            // A zero-length sum, as when the bones' directions cancel, is stored as it is rather
            // than divided by zero.
            if (length > 0.0f)
                sumN = {sumN.x / length, sumN.y / length, sumN.z / length};
            output.setNormal(v, sumN);
        }
    }
    return true;
}

} // namespace platform
