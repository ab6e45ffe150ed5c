#pragma once
// A mesh as a model file describes it, before it becomes a cMesh: triangles over indexed vertices,
// a material per triangle, and the bones that move the vertices.
#include "platform/gpu/gpuTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Color color = 0xFFFFFFFFu;
    float u = 0.0f, v = 0.0f;
};

struct MeshMaterial {
    Material material;
    std::string textureFile; // empty: none
};

// One bone: the node it follows, the matrix from mesh space into the bone's space,
// and the vertices it moves with their weights.
struct MeshBone {
    std::string name;
    Matrix offset;
    std::vector<uint32_t> vertices;
    std::vector<float> weights;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices; // three per triangle
    std::vector<uint32_t> attributes; // the material of each triangle
    std::vector<MeshMaterial> materials;
    std::vector<MeshBone> bones;
    bool hasNormals = false;
    bool hasColors = false;
    bool hasTexCoords = false;
};

} // namespace platform
