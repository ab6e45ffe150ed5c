/*
 * Checks cSkinInfo's software skinning. generateSkinnedMesh copies a small mesh with two weighted
 * bones into an output mesh, and updateSkinnedMesh then rewrites its positions and normals from
 * one matrix per bone, each combined with that bone's offset. Also checks that cMesh sorts
 * triangles by attribute and drops a triangle that names a vertex out of range.
 */
#include "platform/gpu/cMesh.h"
#include "platform/gpu/cSkinInfo.h"
#include "platform/gpu/matrixMath.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// Three vertices: one moved by bone A only, one shared half and half, one without weights.
MeshData threeVertices()
{
    MeshData data;
    data.vertices.resize(3);
    data.vertices[0].position = {1, 0, 0};
    data.vertices[1].position = {0, 1, 0};
    data.vertices[2].position = {0, 0, 1};
    for (auto& v : data.vertices)
        v.normal = {1, 0, 0};
    data.hasNormals = true;
    data.indices = {0, 1, 2};
    data.attributes = {0};
    // Each bone holds its name, its offset matrix, the vertices it moves and their weights, in
    // matching order: A moves vertex 0 fully and vertex 1 by half, and B moves vertex 1 by the
    // other half.
    MeshBone a{"A", matrixIdentity(), {0, 1}, {1.0f, 0.5f}};
    MeshBone b{"B", matrixTranslation(0, 0, -5), {1}, {0.5f}};
    data.bones = {a, b};
    return data;
}

TEST(SkinMesh, VerticesFollowTheirWeightedBones)
{
    const MeshData data = threeVertices();
    const cMesh source(data);
    const cSkinInfo skin(data.bones, source.vertexCount());
    ASSERT_EQ(skin.boneCount(), 2u);
    EXPECT_EQ(skin.boneName(1), "B");
    EXPECT_EQ(skin.boneOffset(1).m[3][2], -5.0f);
    // An index past the two bones gives an empty name.
    EXPECT_EQ(skin.boneName(2), "");

    auto output = skin.generateSkinnedMesh(source);
    // B's offset is applied before its matrix, so (0, 1, 0) becomes (0, 1, -5), then (-1, 0, -5)
    // after the turn and (-1, 20, -5) after the move; blended with A's (10, 1, 0), that gives
    // (4.5, 10.5, -2.5).
    const Matrix bones[2] = {matrixTranslation(10, 0, 0),
                             matrixMultiply(matrixRotationZ(3.14159265f / 2), matrixTranslation(0, 20, 0))};
    ASSERT_TRUE(skin.updateSkinnedMesh(bones, source, *output));
    const Vector3 p0 = output->position(0);
    EXPECT_NEAR(p0.x, 11.0f, 1e-4f);
    EXPECT_NEAR(p0.y, 0.0f, 1e-4f);
    // Half of (10, 1, 0) and half of (0, 1, 0) turned a quarter and moved to (-1, 20, 0).
    const Vector3 p1 = output->position(1);
    EXPECT_NEAR(p1.x, 4.5f, 1e-4f);
    EXPECT_NEAR(p1.y, 10.5f, 1e-4f);
    const Vector3 p2 = output->position(2);
    // Vertex 2 has no weights and keeps its source z of 1.
    EXPECT_EQ(p2.z, 1.0f);
    // The normal of the shared vertex is the normalised blend of (1, 0, 0) and (0, 1, 0).
    EXPECT_NEAR(output->normal(1).x, 0.70710678f, 1e-4f);
    EXPECT_NEAR(output->normal(1).y, 0.70710678f, 1e-4f);
}

TEST(SkinMesh, FewerMatricesThanBonesAreRefused)
{
    const MeshData data = threeVertices();
    const cMesh source(data);
    const cSkinInfo skin(data.bones, source.vertexCount());
    auto output = skin.generateSkinnedMesh(source);
    const Matrix one[1] = {matrixTranslation(10, 0, 0)};
    // One matrix for two bones is refused, and vertex 0 keeps its source x of 1.
    EXPECT_FALSE(skin.updateSkinnedMesh(std::span<const Matrix>(one, 1), source, *output));
    EXPECT_EQ(output->position(0).x, 1.0f);
}

TEST(SkinMesh, TrianglesAreGroupedByMaterial)
{
    MeshData data;
    data.vertices.resize(4);
    // Four triangles with attributes 1, 0, 1, 0; the last names vertex 9 of four, so attribute 0
    // keeps only (1, 2, 3), and attribute 1 keeps (0, 1, 2) and (0, 2, 3) in their order, starting
    // at triangle 1.
    data.indices = {0, 1, 2, 1, 2, 3, 0, 2, 3, 0, 1, 9};
    data.attributes = {1, 0, 1, 0};
    data.materials.resize(2);
    const cMesh mesh(data);
    ASSERT_EQ(mesh.attributeTable().size(), 2u);
    EXPECT_EQ(mesh.attributeTable()[0].attribute, 0u);
    EXPECT_EQ(mesh.attributeTable()[0].triangleCount, 1u); // the triangle naming vertex 9 is dropped
    EXPECT_EQ(mesh.attributeTable()[1].firstTriangle, 1u);
    EXPECT_EQ(mesh.attributeTable()[1].triangleCount, 2u);
    EXPECT_EQ(mesh.indices(), (std::vector<uint16_t>{1, 2, 3, 0, 1, 2, 0, 2, 3}));
}

} // namespace
