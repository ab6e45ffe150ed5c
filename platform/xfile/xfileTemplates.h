#pragma once
// The standard templates of model files, decoded from their data objects. Each reader checks
// every count and index against the object's data and throws cXFileError when they do not fit.
#include "platform/gpu/meshData.h"
#include "platform/xfile/cXObject.h"

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

// FrameTransformMatrix: 16 floats, row by row.
std::array<float, 16> readFrameTransformMatrix(const cXObject& object);

struct XTimedKey {
    uint32_t time = 0;
    std::vector<float> values;
};

struct XAnimationKey {
    uint32_t type = 0; // 0 rotation (w, x, y, z), 1 scale, 2 position, 4 matrix; other types are kept as read
    std::vector<XTimedKey> keys;
};

// AnimationKey: the key type, then the keys, each a time, a value count and the values.
XAnimationKey readAnimationKey(const cXObject& object);

struct XAnimationOptions {
    uint32_t openClosed = 0;
    uint32_t positionQuality = 0;
};

XAnimationOptions readAnimationOptions(const cXObject& object);

// Mesh with its MeshNormals, MeshTextureCoords, MeshVertexColors, MeshMaterialList (Material,
// TextureFilename) and SkinWeights children; polygons become triangle fans. Other children are
// skipped.
MeshData readMesh(const cXObject& object);

} // namespace platform
